#pragma once

#include <functional>
#include <string>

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

/// Builds a stage under `root`:
///   Track/Road (tagged "Terrain"), Track/Walls/Walls_<n> (on kBarrierLayer), Track/Ground
///   ("Terrain"), Track/Markings;
///   Step_1 .. Step_4, inactive until the lobby picks the round, each with StartPositionRoot/1..N,
///   Waypoint (the WaypointCircuit over its children), Triggers/<kind>_<n> and FinishCamera;
///   Lights/<LightTimeZone name>, one inactive sun per lighting zone.
/// All four rounds race the same layout on this kind of stage.
void BuildStage(engine::Node& root, const TrackLayout& layout, const TriggerFactory& attach);

/// Registers the prefab "Stage/<description.name>". The layout and meshes are made on the first
/// Instantiate and shared by later ones.
void RegisterStage(engine::Resources& resources, const TrackDescription& description,
                   TriggerFactory attach);

}  // namespace content
