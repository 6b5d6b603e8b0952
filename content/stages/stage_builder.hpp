#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "content/stages/track_file.hpp"
#include "content/stages/track_layout.hpp"

namespace engine {
class Node;
class Resources;
}  // namespace engine

namespace content {

/// The node layer of the stage's barriers: wheels need not look for ground on it.
inline constexpr int kBarrierLayer = 8;

/// Gives a trigger volume its behaviour: adds the race's trigger component for `trigger` to
/// `node`, which already carries its trigger BoxCollider. Called while the stage is being built
/// (nothing has woken yet).
using TriggerFactory = std::function<void(engine::Node& node, const TrackTrigger& trigger)>;

/// Whether stages get what only the eye uses: the scenery, the far hills, the barriers' look and
/// the meshes of the road and the ground (their colliders always come, and their nodes and
/// renderers too, without meshes). A run that draws nothing builds its stages Bare.
enum class StageDressing { Dressed, Bare };

/// The meshes and layouts of the stages made last. The `capacity` stages instantiated most
/// recently keep theirs (the next round, a retry and the lobby behind every fade reuse them);
/// a stage pushed out by others makes its again, the same, when it comes back.
class StageCache;
[[nodiscard]] std::shared_ptr<StageCache> MakeStageCache(
    std::size_t capacity, StageDressing dressing = StageDressing::Dressed);

/// Registers the prefab "Stage/<stage.name>":
///   Track/Ground/Ground_<n> (tagged "Terrain"), Track/Lake (grassland), Scenery/Scenery_<n>,
///   Skyline (kept on the horizon around the main camera);
///   Step_1 .. Step_4, inactive until the lobby picks the round, each with its own
///   Track/Road ("Terrain"), Track/Kerbs, Track/Markings, Track/Trackside (gantry, signs, ramp
///   sides), Track/Walls/Walls_<n> (on kBarrierLayer), StartPositionRoot/1..8, Waypoint (the
///   WaypointCircuit over its children), Triggers/<kind>_<n> and FinishCamera;
///   Lights/<LightTimeZone name>, one inactive sun per lighting zone.
/// The layouts and meshes are made on the first Instantiate and kept in `cache` (by default a
/// cache of this stage alone) for later ones.
void RegisterStage(engine::Resources& resources, StageDescription stage, TriggerFactory attach,
                   std::shared_ptr<StageCache> cache = MakeStageCache(1));

/// The same for a single layout raced in all four rounds (the test stage).
void RegisterStage(engine::Resources& resources, const TrackDescription& description,
                   TriggerFactory attach);

}  // namespace content
