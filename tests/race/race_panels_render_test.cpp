// The race's panels drawn by the real renderer: the countdown, the reset, retire and finish
// panels over a running race. With APEX_RACE_PICTURES=<folder> the pictures are kept there.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"
#include "tests/support/offscreen_game.hpp"
#include "tests/support/picture_checks.hpp"

namespace race_test {
namespace {

bool Bright(engine::Rgb p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}
/// The countdown's yellow.
bool Yellow(engine::Rgb p) {
    return p.r > 200 && p.g > 160 && p.b < 140;
}

std::shared_ptr<engine::Texture> Keep(const std::string& name) {
    return engine::CaptureScreen("APEX_RACE_PICTURES", name);
}

/// A drawn race, started (the countdown begins); skipped when no GL context can be made.
class RacePanelsRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        race = std::make_unique<RaceFixture>(RaceFixture::Drawn{}, error);
        if (!race->ready())
            GTEST_SKIP() << "no GL context: " << error;
        view = &race->Start();
    }

    std::unique_ptr<RaceFixture> race;
    IngameView* view = nullptr;
};

TEST_F(RacePanelsRenderTest, CountdownResetRetireAndFinishPanelsShow) {
    race->Run(150);
    auto frame = Keep("race_countdown");
    ASSERT_TRUE(frame);
    // The countdown's big "2" in the middle: its yellow against the dark band.
    EXPECT_GT(engine::SharePixels(*frame, {600, 270, 80, 100}, Yellow), 0.05f);

    race->Run(360);
    view->ReturnUserCarToCloseTrackPoint();
    race->Run(20);
    Keep("race_reset_panel");
    EXPECT_TRUE(view->hud.resetPositionPopup->activeSelf());

    race->Run(130);
    view->ShowRetirePopup();
    race->Run(20);
    frame = Keep("race_retire_panel");
    ASSERT_TRUE(frame);
    // The retire panel's dark card over the middle of the road.
    EXPECT_LT(engine::SharePixels(*frame, {400, 300, 480, 80}, Bright), 0.3f);
}

TEST_F(RacePanelsRenderTest, TheFinishPanelShowsRankTimesAndTheNewRecord) {
    race->Run(245);
    for (int i = 0; i < 60 * 10 && !view->status().IsRacing(); ++i)
        race->Run(1);
    race->Run(200);
    view->session().userRank = 2;
    view->TriggerUserLabTime(62340.0f, 2);
    race->Run(40);
    Keep("race_finish_panel");
    EXPECT_TRUE(view->hud.resultPopup->activeSelf());
    EXPECT_TRUE(view->hud.resultPopupNewRecordObject->activeSelf());
}

}  // namespace
}  // namespace race_test
