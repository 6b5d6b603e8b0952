/*
 * Checks what stops a running race and what lets it go on: the Escape key, a loss of focus, an
 * open tutorial and the choices in the pause popup. The tests build their own RaceFixture, start
 * the race and step it in frames of 1/60 s, then read the outcome from the shared UIManager,
 * GameManager and engine::Time. Key presses and focus events get a few frames before they are
 * checked, while direct calls such as OnClickSoundOff are checked at once.
 */
#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "game/game_manager.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "race/ingame_view.hpp"
#include "services/sound_manager.hpp"
#include "tests/race/race_fixture.hpp"
#include "ui/pause_popup.hpp"
#include "ui/ui_manager.hpp"

namespace race_test {
namespace {

// The pointer is borrowed from UIManager, and null means that no popup is open.
PopupBase* Current() {
    return UIManager::instance()->currentPopup.get();
}

// Escape works as a toggle: one press opens the pause, the next closes it. The two frames give the
// race time to see the key and act on it before the caller checks.
void PressEscape(RaceFixture& race) {
    race.input().KeyPress(engine::Key::Escape);
    race.Run(2);
}

/// Five seconds into the race (the start boost is behind), the player presses Escape.
PausePopup* PauseRunningRace(RaceFixture& race) {
    race.Start();
    race.Run(300);
    PressEscape(race);
    // The cast gives null when no popup or another kind of popup is open, so callers assert on the
    // result before using it.
    return dynamic_cast<PausePopup*>(Current());
}

TEST(IngameViewFocusTest, EscapeInTheCountdownPausesAndAgainResumesWhereItStood) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(60);
    PressEscape(race);
    ASSERT_NE(dynamic_cast<PausePopup*>(Current()), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    race.Run(600);  // ten seconds of frozen time: the countdown waits
    EXPECT_FALSE(GameManager::instance()->gameStarted());
    PressEscape(race);
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The second before the pause and these four seconds make more than the four the countdown
    // needs, so the race has started only if the earlier second was kept and the frozen ten were
    // not counted.
    race.Run(240);
    EXPECT_TRUE(GameManager::instance()->gameStarted());
    EXPECT_TRUE(view.node().activeSelf());
}

TEST(IngameViewFocusTest, ThePauseSwitchShowsTheRealSoundEvenAfterItWasTurnedElsewhere) {
    RaceFixture race;
    PausePopup* pause = PauseRunningRace(race);
    ASSERT_NE(pause, nullptr);
    EXPECT_TRUE(pause->soundSwitch.soundOn->activeSelf());
    pause->OnClickSoundOff();
    EXPECT_FALSE(SoundManager::Instance()->SfxOn());
    EXPECT_FALSE(SoundManager::Instance()->BgmOn());
    PressEscape(race);
    // Music alone back on counts as sound on; the switch follows when the pause opens again.
    SoundManager::Instance()->SetBgmOn(true);
    PressEscape(race);
    // Reopening gives the same popup object, so its switch has to be set anew on each opening and
    // cannot rely on a fresh popup's defaults.
    ASSERT_EQ(Current(), pause);
    EXPECT_TRUE(pause->soundSwitch.soundOn->activeSelf());
    EXPECT_FALSE(pause->soundSwitch.soundOff->activeSelf());
    SoundManager::Instance()->SetBgmOn(false);
    // The first press closes the pause and the second opens it again, which is when the switch
    // picks up the music turned off above.
    PressEscape(race);
    PressEscape(race);
    EXPECT_FALSE(pause->soundSwitch.soundOn->activeSelf());
    EXPECT_TRUE(pause->soundSwitch.soundOff->activeSelf());
}

TEST(IngameViewFocusTest, ATutorialIgnoresTheBackKeyAndAFocusLossStopsOnlyTimeAndSound) {
    RaceFixture race(7, 30, /*tutorials=*/true);
    IngameView& view = race.Start();
    race.Run(300);
    view.OnTutorialTriggered(TutorialTriggerType::BOOST);
    auto* tutorial = dynamic_cast<TutorialPopup*>(Current());
    ASSERT_NE(tutorial, nullptr);
    PressEscape(race);
    EXPECT_EQ(Current(), tutorial);

    // Losing focus under an open popup must not put the pause popup in its place; the tutorial
    // stays current and visible.
    race.runtime().SendApplicationPause(true);
    race.Run(30);
    EXPECT_EQ(Current(), tutorial);
    EXPECT_TRUE(tutorial->node().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    race.runtime().SendApplicationPause(false);
    race.Run(2);
    // The tutorial still holds the race: the time comes back with the tutorial's close only.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    race.Run(200);
    tutorial->OnClickCloseTutorial();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(IngameViewFocusTest, AFocusLossWithNothingOpenPausesTheRace) {
    RaceFixture race;
    race.Start();
    race.Run(300);
    race.runtime().SendApplicationPause(true);
    race.Run(2);
    EXPECT_NE(dynamic_cast<PausePopup*>(Current()), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    race.runtime().SendApplicationPause(false);
    race.Run(2);
    // Back in the window the player finds the pause and resumes when ready.
    EXPECT_NE(dynamic_cast<PausePopup*>(Current()), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

// The retire panel ends the race without a popup in UIManager. Both ways into the pause are tried,
// the key and the button, and time must keep running, as the hand-off that follows needs it.
TEST(IngameViewFocusTest, NoPauseOnceTheRaceIsOver) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(300);
    view.ShowRetirePopup();
    ASSERT_TRUE(view.ended());
    PressEscape(race);
    view.OnClickPause();
    EXPECT_EQ(Current(), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(race.RunToHandOff(10.0f));
    EXPECT_TRUE(view.resultShown());
}

TEST(IngameViewFocusTest, RestartFromThePauseStartsTheSameRaceAgain) {
    RaceFixture race;
    PausePopup* pause = PauseRunningRace(race);
    ASSERT_NE(pause, nullptr);
    // Both values are copied before the restart, so the checks below compare against the state of
    // the abandoned race: it must neither count as a race driven nor move the player to another
    // step.
    const int raceCount = GameManager::instance()->user->raceCount;
    const auto step = GameManager::instance()->raceInfo->raceStep;
    pause->OnClickRestart();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    race.Run(120);  // the fade and the reload
    // The view is asked from UIManager again because the restart goes through a reload. It is two
    // seconds old at most, so its four-second countdown is still running.
    auto* view = dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    ASSERT_NE(view, nullptr) << "the lobby starts the race again by itself";
    EXPECT_FALSE(GameManager::instance()->autoRestart);
    EXPECT_FALSE(GameManager::instance()->gameStarted());
    EXPECT_EQ(GameManager::instance()->user->raceCount, raceCount);
    EXPECT_EQ(GameManager::instance()->raceInfo->raceStep, step);
}

TEST(IngameViewFocusTest, LeavingFromThePauseGoesBackToTheLobby) {
    RaceFixture race;
    PausePopup* pause = PauseRunningRace(race);
    ASSERT_NE(pause, nullptr);
    pause->OnClickMain();
    race.Run(120);
    ASSERT_NE(UIManager::instance()->GetCurrentView(), nullptr);
    EXPECT_EQ(UIManager::instance()->GetCurrentView()->node().name(), "RaceView");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace race_test
