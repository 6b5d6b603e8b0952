/*
 * Checks the two halves of idling: how long a frame should last given the motion on screen, and
 * how the running game's motion is classed. The first is a table of times fed to one pacing object
 * with no runtime. The second loads the laid-out scene and moves it through tweens, popups and
 * views, letting it settle wherever a calm reading is expected.
 */
#include "app/idle_pacing.hpp"

#include <gtest/gtest.h>

#include "engine/ui/tweens.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"
#include "ui/ui_manager.hpp"

namespace apex {
namespace {

TEST(IdlePacingTest, SlowsOnlyAfterQuietSecondsAndWakesOnTheFirstBusyFrame) {
    constexpr double kAmbient = IdlePacing::kAmbientFrameSeconds;
    constexpr double kStill = IdlePacing::kStillFrameSeconds;
    const struct {
        double now;
        Motion motion;
        bool background;
        double frameSeconds;
    } frames[] = {
        {5.0, Motion::Ambient, false, 0.0},  // the first frame counts as busy
        {7.9, Motion::Ambient, false, 0.0},  // quiet, but not for long enough
        {8.0, Motion::Ambient, false, kAmbient},
        {9.0, Motion::Still, false, kStill},
        {9.5, Motion::Ambient, false, kAmbient},
        {60.1, Motion::Busy, false, 0.0},  // a touch: full rate at once
        {63.0, Motion::Still, false, 0.0},
        {63.1, Motion::Still, false, kStill},
        {70.0, Motion::Busy, true, 0.0},        // busy beats the background
        {70.1, Motion::Ambient, true, kStill},  // nobody is looking: no waiting for quiet
        {70.2, Motion::Ambient, false, 0.0},    // back in front, quiet for 0.2 s only
    };
    // One object takes all rows in order, since each answer depends on the last busy time: after
    // the touch at 60.1, 63.0 is 2.9 s later and still at full rate, while 63.1 completes the 3 s.
    // Adding or moving a row can change the results after it.
    IdlePacing pacing;
    for (const auto& frame : frames) {
        EXPECT_EQ(pacing.Next(frame.now, frame.motion, frame.background), frame.frameSeconds)
            << "at " << frame.now;
    }
}

class GameMotionTest : public ::testing::Test {
  protected:
    GameMotionTest() {
        engine::InstallMemorySave(runtime);
        content::LoadIngameScene(runtime, content::SceneLook::LaidOut);
        content::MarkDailyPopupsShown(runtime);
        // The lobby must be uncovered and at rest before a test reads its motion, so an open popup
        // is closed and its animation given time to end.
        content::CloseOpenPopup();
        Settle();
    }
    // 240 frames at 60 per second are 4 s of game time.
    void Settle() { runtime.RunFrames(240, 1.0 / 60.0); }

    engine::Runtime runtime;
};

TEST_F(GameMotionTest, TheStillLobbyMayIdleWhatOpensOrRacesMayNot) {
    ASSERT_EQ(UIManager::instance()->GetCurrentView()->node().name(), "RaceView");
    EXPECT_EQ(GameMotion(runtime), Motion::Ambient) << "the start button's endless pulse";

    auto& slide = engine::ui::TweenPosition::Begin(engine::Node::Create("Sliding"), 0.5f, {});
    EXPECT_EQ(GameMotion(runtime), Motion::Busy) << "a tween that plays once";
    // 40 frames last about 0.67 s, past the tween's 0.5 s. It is then disabled but still there to
    // be asked, and no longer counts as motion.
    runtime.RunFrames(40, 1.0 / 60.0);
    EXPECT_FALSE(slide.enabled());
    EXPECT_EQ(GameMotion(runtime), Motion::Ambient);

    UIManager::instance()->ShowPopup(Popups::DailyMission);
    runtime.RunFrames(12, 1.0 / 60.0);  // its rows come in one after another
    EXPECT_EQ(GameMotion(runtime), Motion::Busy) << "a popup sliding in";
    Settle();
    EXPECT_EQ(GameMotion(runtime), Motion::Ambient) << "an open popup that stands still";
    content::CloseOpenPopup();
    Settle();

    UIManager::instance()->ShowView(Views::Ingame);
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(GameMotion(runtime), Motion::Busy) << "never slowed in a race";
}

}  // namespace
}  // namespace apex
