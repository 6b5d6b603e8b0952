// The stages drawn by the real renderer: the ground is textured and busy, never one flat colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_map>

#include "content/demo/demo_show.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/engine/render/gl_fixture.hpp"
#include "tests/support/memory_save.hpp"

namespace content {
namespace {

struct Shot {
    const char* stage;
    LightTimeZone zone;
};

class StageRenderTest : public engine::testing::GlRenderTest,
                        public ::testing::WithParamInterface<Shot> {};

/// The largest share of the pixels in rows [from, to) that one colour (at 6 bits a channel)
/// covers.
float LargestFlatShare(const engine::Texture& frame, int from, int to) {
    std::unordered_map<std::uint32_t, int> counts;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < frame.width(); ++x)
            ++counts[frame.GetPixel(x, y) & 0xFCFCFC00u];
    }
    int largest = 0;
    for (const auto& [colour, count] : counts)
        largest = std::max(largest, count);
    return static_cast<float>(largest) / static_cast<float>((to - from) * frame.width());
}

TEST_P(StageRenderTest, BelowTheHorizonNoFlatColourCoversAThirdOfTheFrame) {
    if (IsSkipped())
        return;
    engine::InstallPhysics(*runtime);
    engine::InstallMemorySave(*runtime);
    const auto race = ShowDemoRace(*runtime, GetParam().zone, GetParam().stage);
    ASSERT_NE(race, nullptr);
    for (int frame = 0; frame < 90; ++frame)
        runtime->Frame(1.0 / 30.0);
    const auto picture = Draw();
    ASSERT_NE(picture, nullptr);
    // The follow camera looks slightly down: the horizon lies above the middle of the frame.
    const float share = LargestFlatShare(*picture, picture->height() / 2, picture->height());
    EXPECT_LT(share, 1.0f / 3.0f) << GetParam().stage << " " << MemberName(GetParam().zone);
}

INSTANTIATE_TEST_SUITE_P(Stages, StageRenderTest,
                         ::testing::Values(Shot{"Stage06", LightTimeZone::DESERT_DAY},
                                           Shot{"Stage07", LightTimeZone::GRASSLAND_DAY},
                                           Shot{"Stage08", LightTimeZone::DESERT_NIGHT},
                                           Shot{"Stage09", LightTimeZone::GRASSLAND_SUNSET}));

}  // namespace
}  // namespace content
