/*
 * Checks how a single button drives the race: RacePadTouch turns a press into a tap on whichever
 * control is live, or into a held touch for the corner when none is. The fixture starts a race and
 * puts the nitro, the boost gauge and the landing ring into a live state by hand, so the tests
 * need not drive to them. Effects are read from the aim, the touch list and the race's own
 * counters. Further tests cover unplugging the controller, which pauses the race only while it
 * runs with no popup open.
 */
#include "race/pad_touch.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/root.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/touch_input_manager.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"
#include "ui/pause_popup.hpp"
#include "ui/ui_manager.hpp"

namespace race_test {
namespace {

PopupBase* Current() {
    return UIManager::instance()->currentPopup.get();
}

/// A race five seconds in, the start boost behind it.
class PadTouchTest : public ::testing::Test {
  protected:
    PadTouchTest() : view(race.Start()) { race.Run(300); }
    RacePadTouch& pad() { return *view.node().GetComponent<RacePadTouch>(); }
    // The key is held for the given number of frames, and three more let the release and its
    // effects come through before the caller checks.
    void Press(engine::Key key = engine::Key::Space, int frames = 1) {
        race.input().KeyPress(key, frames);
        race.Run(frames + 3);
    }
    void FillNitro() { view.hud.nitroBoostUI->UpdateNitroBoost(NitroBoostUI::MAX_NITRO_AMOUNT); }
    /// The boost gauge a second into its three: the needle is past the part that ignores taps.
    void OpenBoostGauge() {
        view.boostControl->StartBoostGauge(3.0f, 50.0f);
        race.Run(60);
    }
    /// The landing ring up with the car just above the ground: a tap now lands the boost.
    void OpenLandingWindow() {
        view.landingControl->objectRoot->SetActive(true);
        view.landingControl->gaugeValue = 1.1f;
    }
    // The aim is in screen coordinates, so the node's position is converted through its UI root
    // and must lie within one pixel. A corner hold, or a node without a root, gives false.
    [[nodiscard]] bool Aims(const engine::Node& node) {
        const RacePadTouch::Aim aim = pad().AimNow();
        const auto* root = node.GetComponentInParent<engine::ui::Root>();
        return aim.tap && root &&
               glm::distance(aim.at, root->WorldToScreen(node.position())) < 1.0f;
    }

    // The race must be declared before the view: members are built in this order, and the view is
    // bound to what race.Start() returns.
    RaceFixture race;
    IngameView& view;
};

// Controls are made live one after another and none is closed, so each new aim shows which one
// wins over those already up. AimNow is asked without running a frame, which keeps the state set
// by hand unchanged.
TEST_F(PadTouchTest, OnePressTapsTheLiveControlLandingFirstThenBoostThenNitro) {
    EXPECT_FALSE(pad().AimNow().tap) << "nothing live: the corner hold";
    FillNitro();
    EXPECT_TRUE(Aims(*view.hud.nitroBoostUI->nitroButton));
    OpenBoostGauge();
    const BoostControl& boost = *view.boostControl;
    // The gauge may show its big or its small button, so the aim is compared with the one that is
    // active.
    EXPECT_TRUE(Aims(boost.bigButton->activeInHierarchy() ? *boost.bigButton : *boost.smallButton));
    OpenLandingWindow();
    EXPECT_TRUE(Aims(*view.landingControl->objectRoot->Find("Button")));

    // The press lands the jump's boost and leaves the gauge and the nitro for the next ones.
    const int landed = view.raceActionHistory().landingBoostSuccessCount;
    Press();
    EXPECT_EQ(view.raceActionHistory().landingBoostSuccessCount, landed + 1);
    EXPECT_EQ(boost.shownResult(), BoostResult::None);
    EXPECT_TRUE(view.hud.nitroBoostUI->full());
}

TEST_F(PadTouchTest, APressOnTheGaugeIsATapThatScoresAndOnFullNitroFiresIt) {
    OpenBoostGauge();
    Press(engine::Key::Submit);
    EXPECT_NE(view.boostControl->shownResult(), BoostResult::None) << "gamepad A tapped it";
    // Four seconds outlast the three-second gauge. While it is open it comes before the nitro and
    // would take the next press.
    race.Run(240);  // the gauge closes
    FillNitro();
    const int fired = view.nitroBoostUsed;
    Press();
    EXPECT_EQ(view.nitroBoostUsed, fired + 1);
    EXPECT_FALSE(view.hud.nitroBoostUI->full());
}

TEST_F(PadTouchTest, WithNothingLiveThePressIsTheCornerHoldUntilTheKeyComesUp) {
    TouchInputManager& touches = *view.touchInputManager;
    race.input().KeyPress(engine::Key::Space, 20);
    // Ten frames into a press of twenty the touch must still be down; after 25 in all it must have
    // ended. The entry stays in the list then, so its phase can still be read.
    race.Run(10);
    ASSERT_TRUE(touches.touchInfoes.contains(RacePadTouch::kHoldFinger));
    const TouchInfo& hold = touches.touchInfoes.at(RacePadTouch::kHoldFinger);
    EXPECT_FALSE(hold.expired);
    EXPECT_TRUE(hold.phase == engine::TouchPhase::Stationary ||
                hold.phase == engine::TouchPhase::Moved);
    race.Run(15);
    EXPECT_EQ(touches.touchInfoes.at(RacePadTouch::kHoldFinger).phase, engine::TouchPhase::Ended);
}

TEST_F(PadTouchTest, AnUnpluggedControllerPausesTheRaceAndAPressGoesToThePopup) {
    Press(engine::Key::Submit);  // the keys are in use: the pause shows the focus at once
    const auto& touches = view.touchInputManager->touchInfoes;
    // The first press found nothing live and left a finished corner hold. It serves as the mark
    // for the end of the test: had the press on the popup also reached the race, a new hold would
    // have replaced it.
    ASSERT_EQ(touches.at(RacePadTouch::kHoldFinger).phase, engine::TouchPhase::Ended);
    race.runtime().service<engine::InputState>()->NoteControllerRemoved();
    race.Run(2);
    ASSERT_NE(dynamic_cast<PausePopup*>(Current()), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Press(engine::Key::Submit);
    EXPECT_EQ(Current(), nullptr) << "the press resumed the race";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(touches.at(RacePadTouch::kHoldFinger).phase, engine::TouchPhase::Ended)
        << "and did not hold a corner too";
}

TEST_F(PadTouchTest, AnUnpluggingUnderAPopupOrAfterTheFinishChangesNothing) {
    Press(engine::Key::Escape);
    PopupBase* pause = Current();
    ASSERT_NE(pause, nullptr);
    // Under the open pause the removal must leave the same popup in place, neither closing it nor
    // opening another.
    race.runtime().service<engine::InputState>()->NoteControllerRemoved();
    race.Run(2);
    EXPECT_EQ(Current(), pause);
    Press(engine::Key::Escape);
    // Escape has closed the pause, so no popup is left to block a new one; what keeps the second
    // removal from pausing is the race being over.
    view.ShowRetirePopup();
    race.runtime().service<engine::InputState>()->NoteControllerRemoved();
    race.Run(2);
    EXPECT_EQ(Current(), nullptr);
}

}  // namespace
}  // namespace race_test
