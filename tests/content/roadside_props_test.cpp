/*
 * Builds the props for each round of each stage and checks that every mesh vertex keeps more than
 * a metre from the road's edge.
 */
#include "content/stages/roadside_props.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "content/stages/stages.hpp"

namespace content {
namespace {

TEST(RoadsidePropsTest, EveryPlaceLinesItsRoadsWithPropsThatStayOffTheRoad) {
    for (const StageDescription& stage : StageDescriptions()) {
        for (const TrackDescription& round : stage.rounds) {
            SCOPED_TRACE(stage.name);
            const TrackLayout layout = LayOut(round);
            const auto mesh = BuildRoadsideProps(layout, LookOf(stage.scenery));
            ASSERT_FALSE(mesh->positions.empty());
            const float kerb = layout.description.roadWidth * 0.5f;
            for (const engine::Vector3& p : mesh->positions) {
                float nearest = 1e30f;
                // Searching all samples also catches a prop beside one stretch that lands on
                // another. Height is ignored; on a 20 m road the nearest sample must be over 11 m
                // away.
                for (const TrackSample& s : layout.samples)
                    nearest = std::min(nearest, std::hypot(s.position.x - p.x, s.position.z - p.z));
                ASSERT_GT(nearest, kerb + 1.0f) << "a prop on the road";
            }
        }
    }
}

}  // namespace
}  // namespace content
