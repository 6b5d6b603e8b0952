// The race's panels drawn by the real renderer: the countdown, the reset, retire and finish
// panels over a running race. With APEX_RACE_PICTURES=<folder> the pictures are kept there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/renderer.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"

namespace race_test {
namespace {

/// The share of a box's pixels (top-left origin) brighter than `level` in every channel.
float BrightShare(const engine::Texture& frame, int x0, int y0, int w, int h, std::uint32_t level) {
    int bright = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = frame.GetPixel(x, y);
            bright += (p >> 24) > level && ((p >> 16) & 0xFF) > level && ((p >> 8) & 0xFF) > level;
        }
    }
    return static_cast<float>(bright) / static_cast<float>(w * h);
}

/// The share of a box's pixels that are the countdown's yellow.
float YellowShare(const engine::Texture& frame, int x0, int y0, int w, int h) {
    int yellow = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint32_t p = frame.GetPixel(x, y);
            yellow += (p >> 24) > 200 && ((p >> 16) & 0xFF) > 160 && ((p >> 8) & 0xFF) < 140;
        }
    }
    return static_cast<float>(yellow) / static_cast<float>(w * h);
}

void Keep(const char* name) {
    if (const char* folder = std::getenv("APEX_RACE_PICTURES"))
        engine::Renderer::Current()->SaveScreenshot(std::string(folder) + "/" + name);
}

TEST(RacePanelsRenderTest, CountdownResetRetireAndFinishPanelsShow) {
    std::string error;
    RaceFixture race(RaceFixture::Drawn{}, error);
    if (!race.ready())
        GTEST_SKIP() << "no GL context: " << error;
    IngameView& view = race.Start();
    race.Run(150);
    Keep("race_countdown.png");
    auto frame = engine::Renderer::Current()->ReadScreen();
    ASSERT_TRUE(frame);
    // The countdown's big "2" in the middle: its yellow against the dark band.
    EXPECT_GT(YellowShare(*frame, 600, 270, 80, 100), 0.05f);

    race.Run(360);
    view.ReturnUserCarToCloseTrackPoint();
    race.Run(20);
    Keep("race_reset_panel.png");
    EXPECT_TRUE(view.resetPositionPopup->activeSelf());

    race.Run(130);
    view.ShowRetirePopup();
    race.Run(20);
    Keep("race_retire_panel.png");
    frame = engine::Renderer::Current()->ReadScreen();
    // The retire panel's dark card over the middle of the road.
    EXPECT_LT(BrightShare(*frame, 400, 300, 480, 80, 200), 0.3f);
}

TEST(RacePanelsRenderTest, TheFinishPanelShowsRankTimesAndTheNewRecord) {
    std::string error;
    RaceFixture race(RaceFixture::Drawn{}, error);
    if (!race.ready())
        GTEST_SKIP() << "no GL context: " << error;
    IngameView& view = race.Start();
    race.Run(245);
    for (int i = 0; i < 60 * 10 && !view.lapTimeUpdate; ++i)
        race.Run(1);
    race.Run(200);
    view.userRank = 2;
    view.TriggerUserLabTime(62340.0f, 2);
    race.Run(40);
    Keep("race_finish_panel.png");
    EXPECT_TRUE(view.resultPopup->activeSelf());
    EXPECT_TRUE(view.resultPopupNewRecordObject->activeSelf());
}

}  // namespace
}  // namespace race_test
