/*
 * Checks the daily missions from counted progress to paid reward: what the rows show, collecting,
 * the all-clear state, the refresh by ad, the count-up after a race and the daily draw. Most tests
 * feed progress through the mission rules, open the popup and press its buttons by node path. They
 * then read back labels, the profile, the recorded events and the stored missions. The race tests
 * instead hand a race history to the popup, which passes the counts on to the missions itself.
 */
#include "daily/daily_mission_popup.hpp"

#include <gtest/gtest.h>

#include "daily/daily_mission_object.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "game/static_game_data.hpp"
#include "tests/daily/daily_fixture.hpp"
#include "ui/rewarded_ad_request.hpp"
#include "ui/ui_manager.hpp"

namespace daily_test {
namespace {

const std::string kPopup = "PopupRoot/DailyMissionPopup";
const std::string kWindow = kPopup + "/Window";

// Rows are numbered from 1 in the node names, while the mission list starts at 0: Row(2) ends in
// "/Mission_2" and belongs to dailyMissions[1].
std::string Row(int row) {
    return kWindow + "/Mission_" + std::to_string(row);
}

class DailyMissionPopupTest : public DailyTest {
  protected:
    DailyMissionPopup& Open() {
        auto* popup = UIManager::instance()->ShowPopup<DailyMissionPopup>(Popups::DailyMission);
        EXPECT_NE(popup, nullptr);
        Seconds(0.6f);  // the entrance
        return *popup;
    }
    /// Gives mission `row` (1 to 3) `progress` counts through the mission rules.
    void Count(int row, int progress) {
        // The row only selects a mission type; the rules receive the type and the count, never the
        // row. A row outside the list makes at() throw instead of reading past the end.
        const DailyMission& mission = *game().dailyMissions.at(static_cast<std::size_t>(row - 1));
        game().DailyMissionCheckPoint(mission.missionType, progress);
    }
    void Complete(int row) {
        Count(row, game().dailyMissions.at(static_cast<std::size_t>(row - 1))->require);
    }
    /// Which of the row's three buttons show: "impossible", "possible" or "received".
    std::string ButtonsOf(const std::string& row) {
        // Names of visible buttons are joined with "+", so comparing the result with a single name
        // also proves that the other two are hidden. With none visible the result is empty.
        std::string shown;
        for (const char* button :
             {"ReceiveImpossibleButton", "ReceivePossibleButton", "ReceivedButton"}) {
            if (Shown(row + "/" + button))
                shown += shown.empty() ? button : std::string("+") + button;
        }
        return shown;
    }
    // The path must name the node that carries the Label itself, not a parent of it.
    std::string Text(const std::string& path) {
        return Ui(path).GetComponent<engine::ui::Label>()->text();
    }
    // Asks the GameManager directly because the fixture's game() and user() are not const.
    int Diamonds() const { return GameManager::instance()->user->diamond; }
    int RewardOf(int row) {
        return game().dailyMissions.at(static_cast<std::size_t>(row - 1))->reward->amount;
    }
};

TEST_F(DailyMissionPopupTest, RowsShowProgressAndTheButtonOfTheirState) {
    const auto& missions = game().dailyMissions;
    ASSERT_EQ(missions.size(), 3u);
    // The three rows get three different states: row 1 one count short, row 2 complete, row 3
    // never counted.
    const int require1 = missions[0]->require;
    Count(1, require1 - 1);  // one short
    Complete(2);
    Open();
    EXPECT_EQ(Text(Row(1) + "/TitleLabel"), missions[0]->missionTitle);
    EXPECT_EQ(Text(Row(1) + "/ProgressLabel"),
              std::to_string(require1 - 1) + "/" + std::to_string(require1));
    EXPECT_EQ(Ui(Row(1) + "/Gauge").GetComponent<engine::ui::Sprite>()->width(),
              DailyMissionObject::GaugeWidth(require1 - 1, require1));
    // A mission that requires a single count is at 0 when one short, and an empty gauge is hidden;
    // so the gauge is expected only for a requirement above 1.
    EXPECT_EQ(Shown(Row(1) + "/Gauge"), require1 > 1);
    EXPECT_EQ(ButtonsOf(Row(1)), "ReceiveImpossibleButton");
    EXPECT_EQ(ButtonsOf(Row(2)), "ReceivePossibleButton");
    EXPECT_TRUE(Shown(Row(2) + "/Gauge"));
    // No record yet: no gauge, 0 of the requirement.
    EXPECT_EQ(Text(Row(3) + "/ProgressLabel"), "0/" + std::to_string(missions[2]->require));
    EXPECT_FALSE(Shown(Row(3) + "/Gauge"));
    EXPECT_EQ(ButtonsOf(Row(3)), "ReceiveImpossibleButton");
    EXPECT_EQ(Text(Row(2) + "/ReceivePossibleButton/AlignRoot/CenterAlign/AmountLabel"),
              std::to_string(RewardOf(2)));
    // Mission 2 is complete but not collected, and the all-clear counts collected missions, so it
    // still stands at 0.
    EXPECT_EQ(Text(kWindow + "/AllClear/ReceiveImpossible/ProgressLabel"), "0/3");
    EXPECT_TRUE(Shown(kWindow + "/AllClear/ReceiveImpossible"));
}

TEST_F(DailyMissionPopupTest, TheHeadersMissionButtonOpensThePopupAndItsCloseButtonClosesIt) {
    ASSERT_TRUE(Shown("HeaderUI/Buttons/DailyMissionButton")) << "the lobby shows it";
    Click("HeaderUI/Buttons/DailyMissionButton");
    Seconds(0.6f);
    EXPECT_TRUE(Shown(kPopup));
    EXPECT_EQ(UIManager::instance()->currentPopup.get(),
              Ui(kPopup).GetComponent<DailyMissionPopup>());
    // The one frame that Click runs is enough: the popup is hidden and currentPopup is empty
    // without further waiting.
    Click(kWindow + "/CloseButton");
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(UIManager::instance()->currentPopup, nullptr);
}

TEST_F(DailyMissionPopupTest, GaugeWidthsRoundUpAndStopAtFull) {
    struct Case {
        // The full width is 230 and fractions round up: 1 of 3 is 76.67, so 77; 1 of 160 is 1.44,
        // so 2. For 159 of 160 the exact width is 228.56, so 229, which still leaves an unfinished
        // mission short of the full 230.
        int progress, require, width;
    } cases[] = {{0, 3, 0}, {1, 3, 77}, {2, 3, 154}, {3, 3, 230}, {1, 160, 2}, {159, 160, 229}};
    for (const Case& c : cases)
        EXPECT_EQ(DailyMissionObject::GaugeWidth(c.progress, c.require), c.width)
            << c.progress << "/" << c.require;
}

TEST_F(DailyMissionPopupTest, CollectingPaysOnceHoweverOftenItIsPressedAndClearsTheRedDot) {
    Complete(1);
    Complete(2);
    Open();
    ASSERT_TRUE(RedDotLit());
    // Taken after both missions are complete but before any press, so the difference later is
    // exactly what collecting paid.
    const int before = Diamonds();
    const std::string button = Row(1) + "/ReceivePossibleButton";
    Click(button);
    Click(button);  // the same spot again: the button is gone
    // A press that reaches the handler a second time (a stale row) pays nothing either.
    auto* row = Ui(Row(1)).GetComponent<DailyMissionObject>();
    // Showing the popup again and then calling the handler directly bypasses the hidden button, so
    // the refusal has to come from the handler's side and not from the interface.
    UIManager::instance()->ShowPopup<DailyMissionPopup>(Popups::DailyMission);
    row->OnReceiveMissionReward(row->mission->missionId, {});
    EXPECT_EQ(Diamonds(), before + RewardOf(1));
    EXPECT_EQ(CountOf("receive_mission_clear_reward"), 1);
    EXPECT_EQ(CountOf("earn_currency DIAMOND=" + std::to_string(RewardOf(1))), 1);
    EXPECT_EQ(ButtonsOf(Row(1)), "ReceivedButton");
    EXPECT_FALSE(RedDotLit()) << "cleared although mission 2 is still collectable";
    // Collecting one mission adds one count to the all-clear; the repeated presses must not add
    // more.
    EXPECT_EQ(user().allClearMission->progressCount, 1);

    // The saved profile holds the payment and the collected mark together.
    Restart();
    EXPECT_EQ(Diamonds(), before + RewardOf(1));
    EXPECT_TRUE(user().userDailyMissions.front()->rewardReceived);
}

TEST_F(DailyMissionPopupTest, TheThirdCollectionMakesTheAllClearCollectableAndLightsTheDotAgain) {
    for (int row = 1; row <= 3; ++row)
        Complete(row);
    // The popup opens with all three rows collectable, and the all-clear part has to change while
    // it stays open: the checks below follow the third click without reopening it.
    Open();
    for (int row = 1; row <= 3; ++row)
        Click(Row(row) + "/ReceivePossibleButton");
    EXPECT_TRUE(RedDotLit()) << "the all-clear reward waits";
    EXPECT_EQ(Text(kWindow + "/AllClear/ReceivePossible/ProgressLabel"), "3/3");
    EXPECT_TRUE(Shown(kWindow + "/AllClear/ReceivePossible/SpinButton"));
    EXPECT_FALSE(Shown(kWindow + "/AllClear/ReceiveImpossible"));
    for (int pip = 0; pip < 3; ++pip)
        EXPECT_TRUE(Shown(kWindow + "/AllClear/ReceivePossible/Pip_" + std::to_string(pip)));
}

/// The refresh button in every way an ad can end. The touch cover always comes down, and the
/// missions are new exactly when the player watched to the end or no ad could be had.
TEST_F(DailyMissionPopupTest, RefreshByAdInEveryAdMode) {
    struct Case {
        const char* name;
        engine::AdFill fill;
        bool closeEarly;
        float seconds;  // enough for the outcome
        bool refreshed;
    } cases[] = {
        {"watched", engine::AdFill::Fill, false, 7.0f, true},
        {"closed early", engine::AdFill::Fill, true, 7.0f, false},
        {"no fill", engine::AdFill::NoFill, false, 2.0f, true},
        {"fail show", engine::AdFill::FailShow, false, 2.0f, true},
        {"never answers", engine::AdFill::NoAnswer, false, 11.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Start adds a new ad service each time, so the ad settings have to be set after the
        // restart; set before it, they would go to the service that is thrown away.
        Restart();
        ads().fill = c.fill;
        ads().closesItself = !c.closeEarly;
        Complete(1);
        Open();
        ASSERT_TRUE(RedDotLit());
        // A copy of the list, so the old missions stay available for comparison after a refresh
        // replaces the game's own. The elements are compared as pointers, not by title.
        const auto before = game().dailyMissions;
        Click(kWindow + "/RefreshButton");
        Click(kWindow + "/RefreshButton");  // under the cover: no second request
        EXPECT_TRUE(Shown("TouchCover/ObjectRoot"));
        // The ad does not close itself in this case. Two seconds let it get on screen before it is
        // closed from here, as a player would.
        if (c.closeEarly) {
            Seconds(2.0f);
            dynamic_cast<engine::LocalRewardedAds&>(*engine::RewardedAds()).CloseShowingAd();
        }
        Seconds(c.seconds);
        EXPECT_FALSE(Shown("TouchCover/ObjectRoot"));
        EXPECT_EQ(game().dailyMissions != before, c.refreshed);
        EXPECT_EQ(CountOf("mission_refresh"), c.refreshed ? 1 : 0);
        // Progress records exist from Complete(1) on, so an empty list shows that the refresh
        // dropped them; after an early close they must still be there.
        EXPECT_EQ(user().userDailyMissions.empty(), c.refreshed) << "progress starts again";
        EXPECT_EQ(RedDotLit(), !c.refreshed) << "nothing waits in new missions";
        EXPECT_EQ(Text(Row(1) + "/TitleLabel"), game().dailyMissions[0]->missionTitle);
        // Waits a further full watch limit, so that a timer left running after the first outcome
        // would show up as a second refresh or as an unexpected one.
        Seconds(RewardedAdRequest::kWatchSeconds);
        EXPECT_EQ(CountOf("mission_refresh"), c.refreshed ? 1 : 0) << "one outcome only";
    }
}

TEST_F(DailyMissionPopupTest, ClosingThePopupDuringTheAdDropsTheRefreshAndTheCover) {
    // An ad that never answers keeps the request pending, so the popup is certain to close while
    // it is still waiting.
    ads().fill = engine::AdFill::NoAnswer;
    Open();
    const auto before = game().dailyMissions;
    Click(kWindow + "/RefreshButton");
    Seconds(1.0f);
    UIManager::instance()->currentPopup->OnClickClose();  // the back key
    runtime().Frame(0.02);
    EXPECT_FALSE(Shown("TouchCover/ObjectRoot"));
    // Runs one second past the load limit. With the popup open, an unanswered request ends in a
    // refresh, as the "never answers" case above expects; here that must no longer happen.
    Seconds(RewardedAdRequest::kLoadSeconds + 1.0f);
    EXPECT_EQ(game().dailyMissions, before);
    EXPECT_EQ(CountOf("mission_refresh"), 0);
}

/// The race end: the race's counts go into the missions and the rows count up to them.
TEST_F(DailyMissionPopupTest, AfterARaceTheRowsAnimateTheCountsTheRaceAdded) {
    // Every type a race counts, so each of today's missions gets something.
    auto race = std::make_shared<RaceActionHistory>();
    race->raceStep = RaceStep::FINAL;
    race->rank = 1;
    race->perfectBoostCount = 4;
    race->goodBoostCount = 3;
    race->rankUpCount = 5;
    race->crashCarCount = 2;
    // The same popup key is used as in Open, but the popup is fetched as a MissionReservePopup,
    // the type that takes the race history.
    auto* popup = UIManager::instance()->ShowPopup<MissionReservePopup>(Popups::DailyMission);
    ASSERT_NE(popup, nullptr);
    popup->ShowWithReserve(race);
    EXPECT_FALSE(Shown("HeaderUI/Buttons/DailyMissionButton")) << "no header shortcuts now";
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(
            Text(Row(row) + "/ProgressLabel"),
            "0/" + std::to_string(game().dailyMissions[static_cast<std::size_t>(row - 1)]->require))
            << "the rows first show the day before the race";
    // Time for the rows to count from the old values up to the new ones; the labels are read only
    // after that.
    Seconds(3.0f);
    for (int row = 1; row <= 3; ++row) {
        const DailyMission& mission = *game().dailyMissions[static_cast<std::size_t>(row - 1)];
        const int expected = [&] {
            switch (mission.missionType) {
                case DailyMissionType::WIN_RACE:
                case DailyMissionType::FINAL_WIN:
                    return 1;
                case DailyMissionType::BOOST_PERFECT:
                    // Perfect and good boosts both count for this type: 4 + 3 = 7.
                    return 7;
                case DailyMissionType::INGAME_RANKUP:
                    return 5;
                case DailyMissionType::CRASH_CAR:
                    return 2;
                default:
                    return 0;
            }
        }();
        // Progress stops at the requirement: 7 boosts against a requirement of 5 would show "5/5",
        // while against 10 they would show "7/10".
        const int progress = std::min(expected, mission.require);
        SCOPED_TRACE(mission.missionTitle);
        EXPECT_EQ(Text(Row(row) + "/ProgressLabel"),
                  std::to_string(progress) + "/" + std::to_string(mission.require));
        EXPECT_GE(Ui(Row(row) + "/Gauge").GetComponent<engine::ui::Sprite>()->width(),
                  DailyMissionObject::GaugeWidth(progress, mission.require));
        EXPECT_EQ(ButtonsOf(Row(row)), progress >= mission.require ? "ReceivePossibleButton"
                                                                   : "ReceiveImpossibleButton");
    }
}

TEST_F(DailyMissionPopupTest, ARetiredRaceCountsNoWin) {
    for (bool retire : {false, true}) {
        SCOPED_TRACE(retire);
        auto race = std::make_shared<RaceActionHistory>();
        race->raceStep = RaceStep::FINAL;
        race->rank = 1;
        race->retire = retire;
        // Sums the progress of today's win missions by matching records to missions by id. A
        // mission without a record adds nothing, so the sum is 0 when no win mission was drawn.
        const auto winProgress = [this] {
            int wins = 0;
            for (const auto& mission : game().dailyMissions) {
                if (mission->missionType != DailyMissionType::WIN_RACE &&
                    mission->missionType != DailyMissionType::FINAL_WIN)
                    continue;
                for (const auto& record : user().userDailyMissions)
                    wins += record->missionId == mission->missionId ? record->progressCount : 0;
            }
            return wins;
        };
        // Both passes run in the same game, so the second starts with whatever the first one
        // counted; only the difference belongs to this race.
        const int before = winProgress();
        UIManager::instance()
            ->ShowPopup<MissionReservePopup>(Popups::DailyMission)
            ->ShowWithReserve(race);
        // Read without running a frame: the race is counted during ShowWithReserve, and only the
        // display takes time.
        const int wins = winProgress() - before;
        const bool winMissionToday = std::any_of(
            game().dailyMissions.begin(), game().dailyMissions.end(), [](const auto& mission) {
                return mission->missionType == DailyMissionType::WIN_RACE ||
                       mission->missionType == DailyMissionType::FINAL_WIN;
            });
        // On a day whose draw holds no win mission, a won race has nothing to count into, so no
        // progress is expected in either pass.
        EXPECT_EQ(wins > 0, !retire && winMissionToday);
    }
}

/// Restarts through a day and the clock turned back keep the day's missions and progress; the
/// first start after 06:00 of the next day draws new ones, once.
TEST_F(DailyMissionPopupTest, EachDaysMissionsAreDrawnOnce) {
    // One count leaves a progress record behind. The steps below use it to tell kept progress from
    // a fresh draw, which starts with no records.
    Count(1, 1);
    const std::string drawn = store().GetString("daily_mission");
    struct Step {
        engine::DateTime now;
        bool newDraw;
    } steps[] = {
        {Local(2026, 12, 25, 23, 30), false},  // later the same day
        {Local(2026, 12, 26, 5, 59), false},   // the next morning, before 06:00
        {Local(2026, 12, 24, 12, 0), false},   // the clock turned back a day
        {Local(2026, 12, 26, 6, 1), true},     // after 06:00: the new day's draw
        {Local(2026, 12, 26, 20, 0), false},   // and that one holds for the day
    };
    std::string current = drawn;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.now.ToString());
        // The time has to be set before the restart, because the new run opens the save with it.
        SetNow(step.now);
        Restart();
        Open();
        const std::string missions = store().GetString("daily_mission");
        EXPECT_EQ(missions != current, step.newDraw);
        // Nothing is counted after the new draw, so the records stay empty from then on. In the
        // last step newDraw is false, but current already differs from drawn, and empty is still
        // the right expectation.
        EXPECT_EQ(user().userDailyMissions.empty(), step.newDraw || current != drawn);
        current = missions;
    }
}

}  // namespace
}  // namespace daily_test
