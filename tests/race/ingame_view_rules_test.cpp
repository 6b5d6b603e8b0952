// The race view's rules, on a real race: rubber band, resets and stalls, lap timing and best
// times, retirement, the hand-off and what it writes into the profile.
#include <gtest/gtest.h>

#include "daily/daily_mission_popup.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/label.hpp"
#include "game/game_manager.hpp"
#include "game/saved_state.hpp"
#include "lobby/result_view.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace race_test {
namespace {

// The countdown takes four seconds, 240 frames at 1/60 s; the five extra frames put the tests
// clearly past the start.
constexpr int kCountdownFrames = 245;

/// Runs until the player's car has crossed the start line (the lap timer runs).
void RunToStartLine(RaceFixture& race) {
    // The wait is capped at 1200 frames, or 20 seconds, so a car that never reaches the line fails
    // the check instead of hanging the test. A failed ASSERT here leaves only this helper; the
    // calling test goes on with the failure recorded.
    for (int i = 0; i < 60 * 20 && !race.view().status().IsRacing(); ++i)
        race.Run(1);
    ASSERT_TRUE(race.view().status().IsRacing());
}

/// Closes the daily mission popup the hand-off opened; the result screen follows.
ResultView* CloseMissionsAndGetResult(RaceFixture& race) {
    // The popup is closed only if it is the daily missions one, and one frame then lets the result
    // screen appear. The return is null when another view is current, so callers assert on it.
    UIManager& ui = *UIManager::instance();
    if (auto* popup = dynamic_cast<DailyMissionPopup*>(ui.currentPopup.get()))
        popup->OnClickClose();
    race.Run(1);
    return dynamic_cast<ResultView*>(ui.GetCurrentView());
}

// Each row sets the player's rank against the expected one, and the car's rank against the
// player's. The waiting speeds fit 0.70 plus 0.05 for each place between car and player: ranks 5
// and 6 give 0.75, ranks 1 and 6 give 0.95, and ranks 1 and 8 would give 1.05 but are held at 1.0.
TEST(IngameViewRulesTest, RubberBandGivesEachCarTheCaseItIsInNow) {
    RaceFixture race;
    IngameView& view = race.Start();
    CustomCarAIControl& car = *view.aiCarList[0];
    const struct {
        const char* name;
        float progress;
        int user, expected, carRank;
        float boost, speed;
    } cases[] = {
        {"before 10 % everyone races normally", 0.05f, 6, 3, 2, 0.75f, 1.0f},
        {"lagging player: the car ahead waits", 0.5f, 6, 3, 5, 0.3f, 0.75f},
        {"the further ahead, the less it waits", 0.5f, 6, 3, 1, 0.3f, 0.95f},
        {"waiting is at most full speed", 0.5f, 8, 1, 1, 0.3f, 1.0f},
        {"lagging player: a car behind races normally", 0.5f, 5, 3, 7, 0.75f, 1.0f},
        {"leading player: the car behind chases", 0.5f, 2, 4, 5, 1.0f, 1.2f},
        {"leading player: a car ahead races normally", 0.5f, 2, 4, 1, 0.75f, 1.0f},
        {"player at expectation: normal", 0.5f, 3, 3, 5, 0.75f, 1.0f},
    };
    // The chase values are put back before every row, so a row that expects normal racing passes
    // only if the method writes 0.75 and 1.0 itself instead of leaving the car as it was.
    for (const auto& c : cases) {
        car.aiBoostMultifly = 1.0f;  // as left by a chase before
        car.aiSpeedMultifly = 1.2f;
        view.session().raceProgressValue = c.progress;
        view.session().userRank = c.user;
        GameManager::instance()->expectedUserRankNextRace = c.expected;
        car.rankingData.rank = c.carRank;
        view.UpdateAICarStatsByProgressCheckPoint(car);
        EXPECT_FLOAT_EQ(car.aiBoostMultifly, c.boost) << c.name;
        EXPECT_FLOAT_EQ(car.aiSpeedMultifly, c.speed) << c.name;
    }
}

TEST(IngameViewRulesTest, OnlyAPlaceGainedCountsAsAnOvertake) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    race.Run(1);
    CarRankingData& user = view.userDriver()->rankingData;
    const int overtakes = view.session().history->rankUpCount;
    // The player's lap as if it had started far behind: it leads the race.
    const float lapStart = user.labStartDistance;
    // Distance in the lap is measured from this start value, so moving it back by 2000 adds 2000
    // to the player's lap without moving the car. UpdateRank is called directly, with no frame in
    // between to change the other cars.
    user.labStartDistance = lapStart - 2000.0f;
    view.UpdateRank();
    EXPECT_EQ(view.session().userRank, 1);
    EXPECT_EQ(view.hud.rankLabel->text(), "1");
    EXPECT_EQ(view.hud.rankPrifixLabel->text(), "st");
    EXPECT_EQ(view.session().history->rankUpCount, overtakes + 1);
    user.labStartDistance = lapStart;
    view.UpdateRank();
    EXPECT_GT(view.session().userRank, 1);
    EXPECT_EQ(view.session().history->rankUpCount, overtakes + 1);  // losing places counts nothing
    EXPECT_EQ(view.hud.lapLabel->text(), "1/1");
}

// The car is stopped once and stays without drive, so every reset ends in another stall. The first
// two use up the resets, marked one by one on the panel, and the next stall retires the player.
TEST(IngameViewRulesTest, AStalledCarIsPutBackAfterTwoSecondsTwiceThenRetires) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    view.userDriver()->StopDrive();
    int frames = 0;
    // The limit of 900 frames leaves 15 seconds for the car to slow down and then stand for the
    // two seconds that trigger a reset.
    while (view.session().resetPositionCount == 0 && frames < 60 * 15) {
        race.Run(1);
        ++frames;
    }
    ASSERT_EQ(view.session().resetPositionCount, 1);
    EXPECT_TRUE(view.hud.resetPositionPopup->activeSelf());
    EXPECT_TRUE(view.hud.resetPosistionCountObjecs[0]->Find("UsedSprite")->activeSelf());
    EXPECT_FALSE(view.hud.resetPosistionCountObjecs[1]->Find("UsedSprite")->activeSelf());
    // The reset panel holds the stall timer for its two seconds.
    race.Run(100);
    EXPECT_FLOAT_EQ(view.session().lowSpeedRetireTime, 0.0f);
    // With the 100 frames above this makes 130, just past the panel's two seconds of 120 frames,
    // so the panel must be gone and the stall timer may run again.
    race.Run(30);
    EXPECT_FALSE(view.hud.resetPositionPopup->activeSelf());
    for (int i = 0; i < 60 * 15 && !view.hud.retirePopup->activeSelf(); ++i)
        race.Run(1);
    EXPECT_EQ(view.session().resetPositionCount, IngameView::RESET_POSITION_COUNT);
    EXPECT_TRUE(view.hud.retirePopup->activeSelf());
    EXPECT_FALSE(view.status().IsRacing());
}

TEST(IngameViewRulesTest, FinishingSetsTheFirstBestTimeAndARecordForThePassingPlaces) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    // The rank is set right before the finish with no frame in between, since a running race would
    // work out the rank again and overwrite it.
    view.session().userRank = 4;
    view.TriggerUserLabTime(62340.0f, 2);
    EXPECT_FALSE(view.status().IsRacing());
    EXPECT_TRUE(view.hud.resultPopup->activeSelf());
    EXPECT_TRUE(view.hud.resultPopupNewRecordObject->activeSelf());
    // Lap times are in milliseconds: 62340 is 1 minute, 2 seconds and 34 hundredths. The two
    // labels write it differently, with a dot before the hundredths here and a colon in the best
    // time.
    EXPECT_EQ(view.hud.resultPopupLapTimeLabel->text(), "01:02.34");
    EXPECT_EQ(view.hud.resultPopupBestLapTimeLabel->text(), "Best 01:02:34");
    EXPECT_EQ(view.hud.resultPopupRankPrifixLabel->text(), "th");
    EXPECT_FLOAT_EQ(SavedStore().GetFloat("best_time_1_QUALIFIER_1_2"), 62340.0f);
    EXPECT_TRUE(view.hud.resultPopup->Find("WinRaceLabel")->activeSelf());
    // The round's record is kept with the rest of the result when it is handed off.
    const auto& records = GameManager::instance()->raceInfo->records;
    EXPECT_TRUE(records.empty());
    // The finish panel stands for three seconds before the hand-off; two more frames step past
    // that limit. The list is held by reference, so the record added meanwhile shows up in the
    // checks below.
    race.Run(60 * 3 + 2);
    ASSERT_TRUE(view.resultShown());
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]->rank, 4);
    EXPECT_FLOAT_EQ(records[0]->finishTime, 62340.0f);
}

TEST(IngameViewRulesTest, ASlowerLapKeepsTheBestTimeAndFifthStoresNoRecord) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    // A best time of 50 seconds is planted so that the lap of 62.34 seconds is slower. Fifth is
    // the first place that does not pass, one below the fourth place that passes in the test
    // above.
    view.session().bestLapTime = 50000.0f;
    view.session().userRank = 5;
    view.TriggerUserLabTime(62340.0f, 2);
    EXPECT_FALSE(view.hud.resultPopupNewRecordObject->activeSelf());
    EXPECT_FLOAT_EQ(view.session().bestLapTime, 50000.0f);
    EXPECT_FALSE(view.hud.resultPopup->Find("WinRaceLabel")->activeSelf());
    // The finish panel stops a second crossing from counting again.
    view.TriggerUserLabTime(1000.0f, 3);
    EXPECT_FLOAT_EQ(view.session().lapTime, 62340.0f);
    race.Run(60 * 3 + 2);
    ASSERT_TRUE(view.resultShown());
    EXPECT_TRUE(GameManager::instance()->raceInfo->records.empty());
}

// Eight cars race, so last place is 8 whatever the rank was at that moment, and progress is 0%
// because the lap has not begun. The result screen still gets the rank and the retirement, but the
// race count stays as it was.
TEST(IngameViewRulesTest, RetiringBeforeTheLineIsTheLastPlaceAndWritesNoRaceToTheProfile) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    const User& user = *GameManager::instance()->user;
    const int raceCount = user.raceCount;
    view.ShowRetirePopup();
    EXPECT_EQ(view.session().userRank, 8);
    EXPECT_EQ(view.hud.retirePopupProgressLabel->text(), "0%");
    race.Run(60 * 3 + 2);
    ASSERT_TRUE(view.resultShown());
    EXPECT_TRUE(view.session().history->retire);
    EXPECT_EQ(view.session().history->rank, 8);
    EXPECT_EQ(user.raceCount, raceCount);
    ResultView* result = CloseMissionsAndGetResult(race);
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->retire);
    EXPECT_EQ(result->rank, 8);
}

TEST(IngameViewRulesTest, AFinalWonInTheTopThreeWritesTrophyHistoryAndRaceCount) {
    RaceFixture race;
    GameManager& game = *GameManager::instance();
    // The step is changed after the fixture has built the game state and before Start, so the
    // whole race runs as a final.
    game.raceInfo->raceStep = RaceStep::FINAL;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    const int raceCount = game.user->raceCount;
    view.session().userRank = 2;
    view.TriggerUserLabTime(70000.0f, 2);
    EXPECT_EQ(view.hud.resultPopup->Find("WinRaceLabel")->GetComponent<engine::ui::Label>()->text(),
              "The Winner!");
    race.Run(60 * 3 + 2);
    ASSERT_TRUE(view.resultShown());
    EXPECT_FALSE(view.session().history->retire);
    EXPECT_EQ(game.user->raceCount, raceCount + 1);
    const int raceId = game.raceInfo->raceData->raceId;
    int silver = 0;
    // Only awards of this race add to the sum, so a total of 1 means that second place earned
    // exactly one silver trophy here.
    for (const auto& award : game.user->raceAwardList)
        silver += award->raceId == raceId ? award->silverTrophyCount : 0;
    EXPECT_EQ(silver, 1);
    ASSERT_FALSE(game.user->raceHistoryList.empty());
    EXPECT_EQ(game.user->raceHistoryList.back()->rank, 2);
    EXPECT_EQ(game.user->raceHistoryList.back()->raceStep, RaceStep::FINAL);
    ResultView* result = CloseMissionsAndGetResult(race);
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(result->retire);
    EXPECT_EQ(result->rank, 2);
}

TEST(IngameViewRulesTest, TheFirstTutorialStopsTheRaceAndIsStoredAsShown) {
    RaceFixture race(7, 30, true);
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    // Which tutorial comes first depends on the drive, so the loop waits up to 30 seconds for any
    // of them to stop time, and the stored flags are summed instead of naming one key.
    for (int i = 0; i < 60 * 30 && engine::Time::timeScale() > 0.0f; ++i)
        race.Run(1);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);
    auto* popup = dynamic_cast<TutorialPopup*>(UIManager::instance()->currentPopup.get());
    ASSERT_NE(popup, nullptr);
    int stored = 0;
    for (const char* key : {"tutorial_corner", "tutorial_boost", "tutorial_landing"})
        stored += SavedStore().GetInt(key);
    EXPECT_EQ(stored, 1);
    // The race stands still behind it; frames still run.
    const int frame = view.raceFrame;
    const float lap = view.session().lapTime;
    race.Run(30);
    EXPECT_EQ(view.raceFrame, frame + 30);
    // An exact comparison is right here: with the time scale at 0 nothing may be added to the lap
    // time, while raceFrame counts frames and goes on.
    EXPECT_EQ(view.session().lapTime, lap);
}

// The pause must take hold inside the call, as no frame runs before the check. Closing goes
// through the popup's own button here and brings the time scale back at once.
TEST(IngameViewRulesTest, PauseStopsTheGameTimeUntilThePausePopupCloses) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    view.OnClickPause();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    if (PopupBase* popup = UIManager::instance()->currentPopup.get()) {
        popup->OnClickClose();
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace race_test
