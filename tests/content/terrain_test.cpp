#include "content/stages/terrain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/stages/stages.hpp"

namespace content {
namespace {

using engine::Vector3;

/// The race camera's eye above the road (the car's ride height and the rig's 4 m) and the half
/// of its view across a 16:9 screen (55 degrees high), degrees.
constexpr float kEyeHeight = 4.6f;
constexpr float kHalfViewAcross = 44.0f;

/// Whether the straight line from `eye` to `target` passes above the ground all the way.
bool InSight(const Terrain& terrain, const Vector3& eye, const Vector3& target) {
    const float length = glm::length(target - eye);
    for (float t = 2.0f; t < length - 2.0f; t += 2.0f) {
        const Vector3 p = eye + (target - eye) * (t / length);
        if (terrain.HeightAt(p.x, p.z) > p.y)
            return false;
    }
    return true;
}

/// Points of the lake's surface a little inside its shore, and its middle.
std::vector<Vector3> WaterPoints(const Terrain& terrain) {
    std::vector<Vector3> points{terrain.lakeCenter()};
    for (int i = 0; i < 36; ++i) {
        const float a = static_cast<float>(i) / 36.0f * 6.2831853f;
        points.push_back(terrain.lakeCenter() +
                         Vector3(std::sin(a), 0.0f, std::cos(a)) * terrain.lakeRadius() * 0.85f);
    }
    for (Vector3& p : points)
        p.y = -1.0f;
    return points;
}

TEST(TerrainTest, AGrasslandLakeLiesOffEveryRoadAndShowsAheadOnTheMainStraight) {
    for (const StageDescription& stage : StageDescriptions()) {
        if (stage.landscape != Landscape::Grassland)
            continue;
        SCOPED_TRACE(stage.name);
        std::vector<TrackLayout> layouts;
        for (const TrackDescription& round : stage.rounds)
            layouts.push_back(LayOut(round));
        std::vector<const TrackLayout*> rounds;
        for (const TrackLayout& layout : layouts)
            rounds.push_back(&layout);
        const Terrain terrain(LookOf(stage.scenery), rounds, stage.rounds[0].roadWidth);
        ASSERT_TRUE(terrain.hasLake());

        const float kerb = stage.rounds[0].roadWidth * 0.5f;
        for (const TrackLayout& layout : layouts) {
            for (const TrackSample& s : layout.samples) {
                ASSERT_GT(glm::length(s.position - terrain.lakeCenter()) - terrain.lakeRadius(),
                          kerb + 12.0f)
                    << "water near the road at " << s.distance << " m of round "
                    << &layout - layouts.data() + 1;
            }
        }

        // From the grid until the first corner nears (where the lake passes to the side), the
        // camera finds water in its view, unhidden.
        const TrackLayout& main = layouts.front();
        const float straight = main.SegmentEnd(0);
        for (float along = main.description.gridFront; along < straight - 60.0f; along += 20.0f) {
            const TrackSample at = main.At(along);
            const Vector3 eye = at.position + Vector3(0.0f, kEyeHeight, 0.0f);
            const auto seen = [&](const Vector3& water) {
                const Vector3 to = glm::normalize(Vector3(water.x - eye.x, 0.0f, water.z - eye.z));
                const float off = std::acos(std::clamp(glm::dot(to, at.forward), -1.0f, 1.0f));
                return off < kHalfViewAcross * 0.01745329f && InSight(terrain, eye, water);
            };
            const std::vector<Vector3> water = WaterPoints(terrain);
            EXPECT_TRUE(std::any_of(water.begin(), water.end(), seen))
                << "no water in sight " << along << " m along the main straight";
        }
    }
}

}  // namespace
}  // namespace content
