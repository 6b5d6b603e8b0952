#include "content/stages/barriers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "content/stages/test_stage.hpp"

namespace content {
namespace {

using engine::Vector3;

/// The sample of the centre line nearest to `p` across the ground.
const TrackSample& Nearest(const TrackLayout& layout, const Vector3& p) {
    const auto across = [&](const TrackSample& s) {
        return std::hypot(s.position.x - p.x, s.position.z - p.z);
    };
    return *std::ranges::min_element(layout.samples, {}, across);
}

TEST(BarriersTest, EveryStyleIsOneUnbrokenLowBandBesideTheRoad) {
    const TrackLayout layout = LayOut(TestTrack());
    const float half = layout.description.roadWidth * 0.5f;
    for (BarrierStyle style : {BarrierStyle::Sandstone, BarrierStyle::Tyres, BarrierStyle::Boards,
                               BarrierStyle::Hedge}) {
        SCOPED_TRACE(static_cast<int>(style));
        const auto chunks = BuildBarrierMeshes(layout, style, 400.0f);
        ASSERT_GT(chunks.size(), 1u);
        // Each point where two pieces meet, and how often it is used: a joint whose two sides
        // do not share their corners opens a crack.
        std::map<std::tuple<long, long, long>, int> corners;  // by the millimetre
        const auto key = [](const Vector3& p) {
            return std::tuple{std::lround(p.x * 1000.0f), std::lround(p.y * 1000.0f),
                              std::lround(p.z * 1000.0f)};
        };
        float top = -1e30f;
        for (const auto& chunk : chunks) {
            for (const Vector3& p : chunk->positions) {
                ++corners[key(p)];
                const TrackSample& near = Nearest(layout, p);
                top = std::max(top, p.y - near.position.y);
                ASSERT_GE(std::hypot(near.position.x - p.x, near.position.z - p.z), half - 0.05f)
                    << "the barrier stands on the road";
            }
        }
        EXPECT_LT(top, 1.3f) << "lower than the 4 m the colliders stop cars at";
        int loose = 0;
        for (std::size_t i = 1; i + 1 < layout.samples.size(); ++i) {
            const TrackSample& s = layout.samples[i];
            if (s.lip || layout.samples[i - 1].lip)
                continue;
            const Vector3 edge = s.position - s.right * half + Vector3(0.0f, top, 0.0f);
            // Its top corner at the inner face: the trim of both pieces and both top faces.
            if (corners[key(edge)] < 4)
                ++loose;
        }
        EXPECT_EQ(loose, 0) << "joints whose neighbouring pieces do not meet";
    }
}

}  // namespace
}  // namespace content
