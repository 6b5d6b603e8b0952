#pragma once

#include <functional>

#include "content/stages/prop_kit.hpp"
#include "content/stages/terrain.hpp"

namespace content {

/// The kit of the scenery batch that holds a point.
using KitAt = std::function<PropKit(const engine::Vector3&)>;

/// The place's landmark, ahead of the grid beside (or over) the main straight so that it shows
/// from the start and on every lap: the rock gate over the road (canyon), the water tower
/// (flats), the windmill (farm) or hot-air balloons (meadows).
void AddLandmark(const KitAt& kitAt, const Terrain& terrain, const TrackLayout& main);

}  // namespace content
