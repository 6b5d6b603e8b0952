#pragma once

#include <functional>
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

/// Registers the prefab "Stage/<stage.name>":
///   Track/Ground/Ground_<n> (tagged "Terrain"), Track/Lake (grassland), Scenery/Scenery_<n>,
///   Skyline (kept on the horizon around the main camera);
///   Step_1 .. Step_4, inactive until the lobby picks the round, each with its own
///   Track/Road ("Terrain"), Track/Kerbs, Track/Markings, Track/Trackside (gantry, signs, ramp
///   sides), Track/Walls/Walls_<n> (on kBarrierLayer), StartPositionRoot/1..8, Waypoint (the
///   WaypointCircuit over its children), Triggers/<kind>_<n> and FinishCamera;
///   Lights/<LightTimeZone name>, one inactive sun per lighting zone.
/// The layouts and meshes are made on the first Instantiate and shared by later ones.
void RegisterStage(engine::Resources& resources, StageDescription stage, TriggerFactory attach);

/// The same for a single layout raced in all four rounds (the test stage).
void RegisterStage(engine::Resources& resources, const TrackDescription& description,
                   TriggerFactory attach);

}  // namespace content
