#pragma once

#include "content/stages/track_file.hpp"
#include "engine/render/color.hpp"

namespace content {

/// What the barriers along a road are made of.
enum class BarrierStyle { Sandstone, Tyres, Boards, Hedge };

/// What stands out on a place's horizon, seen from the main straight.
enum class Landmark { RockGate, WaterTower, Windmill, Balloons };

/// How one place looks: its ground, barriers, landmark and far hills. Two places of the same
/// landscape share their lighting, so these are what tells them apart.
struct StageLook {
    Landscape landscape = Landscape::Desert;
    BarrierStyle barrier = BarrierStyle::Sandstone;
    Landmark landmark = Landmark::RockGate;
    /// Open ground, mixed in patches.
    engine::Color groundA, groundB;
    /// Steep ground: two rock bands (desert) or the darker grass of hillsides.
    engine::Color slopeA, slopeB;
    /// The strip beside the road.
    engine::Color shoulder;
    /// Metres from the road's centre line beyond its edge where the ground starts to rise and
    /// where it has risen fully, and how high it rises (1 = the landscape's own hills). The
    /// canyon's and the farm's are their landscape's own: the ground's colliders keep those.
    float riseFrom = 14.0f, riseTo = 75.0f, riseScale = 1.0f;
    /// The far ring of hills and their tops.
    engine::Color skyline, skylineTop;
};

[[nodiscard]] const StageLook& LookOf(Scenery scenery);

}  // namespace content
