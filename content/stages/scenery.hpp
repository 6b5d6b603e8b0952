#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "content/stages/terrain.hpp"

namespace content {

/// Scenery batched by ground cell: each mesh holds every prop standing in one cell, in
/// vertex colours, so a cell draws in one call and is culled as a whole.
struct SceneryBatches {
    std::vector<std::shared_ptr<engine::Mesh>> cells;
};

/// The place's props beside and away from the roads: rocks, cacti and dry bushes (desert);
/// woods, bushes, fences, hay and a farm (grassland); the grandstands with their crowd beside
/// the main straight, and the place's landmark. Nothing stands on or near any round's road or in
/// the lake.
[[nodiscard]] SceneryBatches BuildScenery(const Terrain& terrain,
                                          const std::vector<const TrackLayout*>& rounds,
                                          std::uint32_t seed);

/// Far mountains (grassland) or mesas and buttes (desert) in the place's colours, lower where its
/// ground rises less, in a ring around the origin, `radius` metres out; kept around the camera
/// so they always stand on the horizon.
[[nodiscard]] std::shared_ptr<engine::Mesh> BuildSkyline(const StageLook& look, float radius,
                                                         std::uint32_t seed);

/// What belongs to one round beside its road: the start/finish gantry over its lap line,
/// chevron signs before its corners and the sides of its jump ramps.
[[nodiscard]] std::shared_ptr<engine::Mesh> BuildTrackside(const TrackLayout& layout);

}  // namespace content
