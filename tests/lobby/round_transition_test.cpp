// The moves between rounds as the result screen and the popups after a won final make them,
// in the real "Ingame" scene of a headless game.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/game_host.hpp"
#include "game/game_manager.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/round_pass.hpp"
#include "game/static_game_data.hpp"
#include "lobby/grand_prix_flow.hpp"
#include "lobby/next_race_popup.hpp"
#include "lobby/race_view.hpp"
#include "lobby/result_view.hpp"
#include "lobby/winner_popup.hpp"
#include "tests/support/headless_game.hpp"
#include "ui/ui_manager.hpp"

namespace {

// Plays the end of a race without driving it: EnterRound sets the round, FinishRace books a result
// and opens the result screen, and the tests then call the click handlers directly. Frames are run
// in between so that animations, fades and scene loads can finish.
class RoundTransitionTest : public apex::HeadlessLobbyTest {
  protected:
    static UIManager& ui() { return *UIManager::instance(); }
    static GameManager& game() { return *GameManager::instance(); }
    // Follows the game's pointer at each call, so a check made after a move sees the race info the
    // game holds at that moment.
    static RaceInfo& race() { return *game().raceInfo; }

    /// The current round, after earlier rounds were passed in second place.
    void EnterRound(RaceStep step) {
        race().raceStep = step;
        race().records.clear();
        // The number of the step equals the number of rounds before it, so SEMI_FINAL, which is 2,
        // gets two records. The old records are cleared first because several rounds can be
        // entered within one test.
        for (int i = 0; i < static_cast<int>(step); ++i) {
            auto record = std::make_shared<RaceRecord>();
            record->rank = 2;
            record->finishTime = 61000.0f;
            race().records.push_back(record);
        }
    }

    /// What the race end leaves behind, then the result screen as it opens.
    ResultView& FinishRace(bool retire, int rank, float progress = 0.0f) {
        // Booking the result comes before the screen opens, as at a real race end. A test that
        // calls only this line stands for a game closed before the result screen.
        game().CountRaceResult(rank, retire, 60000.0f, progress);
        auto* view = ui().ShowView<ResultView>(Views::Result);
        EXPECT_NE(view, nullptr);
        view->Show(retire, rank, game().raceInfo, progress);
        host->Run(180);  // both reward buttons are in
        return *view;
    }

    static int Reward(RaceStep step, int rank) {
        // Ranks count from 1 and the reward list from 0, so rank 4 reads element 3. A step without
        // a row gives -1.
        for (const auto& row : StaticGameData::raceData(race().raceData->raceId)->rewards) {
            if (row->raceStep == step)
                return row->baseRewardList[rank - 1]->amount;
        }
        return -1;
    }

    /// Leaves through the shown button and lets the scene reload behind the fade.
    void Leave(ResultView& view) {
        view.OnClickClose();
        host->Run(60);
    }
};

TEST_F(RoundTransitionTest, PassFailAndRetireMoveOnOrRaceTheRoundAgain) {
    // The rows lie on both sides of the limit: fourth place passes a qualifier or the semi-final
    // but not the final, fifth place fails, and retiring fails even from first place.
    const struct {
        const char* name;
        RaceStep step;
        int rank;
        bool retire;
        float progress;
        bool passes;
    } cases[] = {
        {"first place in a qualifier", RaceStep::QUALIFIER_1_2, 1, false, 0.0f, true},
        {"fourth place passes the semi-final", RaceStep::SEMI_FINAL, 4, false, 0.0f, true},
        {"fifth place fails a qualifier", RaceStep::QUALIFIER_2_2, 5, false, 0.0f, false},
        {"fourth place fails the final", RaceStep::FINAL, 4, false, 0.0f, false},
        {"retired while leading", RaceStep::QUALIFIER_1_2, 1, true, 0.45f, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EnterRound(row.step);
        // Taken before the race is finished, because that changes the records and the coins. All
        // rows run in one game, so coins add up from row to row and only the difference counts.
        const int raceId = race().raceData->raceId;
        const std::size_t records = race().records.size();
        const int coins = game().user->coin;
        ResultView& view = FinishRace(row.retire, row.rank, row.progress);
        EXPECT_EQ(view.raceStepPass, row.passes);

        view.OnClickReward();
        view.OnClickReward();  // a second tap pays nothing more
        const int base = Reward(row.step, row.rank);
        // A retired driver gets the share of the reward that matches the progress made: a base of
        // 100 at 0.45 would pay 45. nearbyint rounds halves to the even number by default, so 22.5
        // would become 22.
        const int paid = row.retire ? static_cast<int>(std::nearbyint(base * 0.45)) : base;
        EXPECT_EQ(game().user->coin - coins, paid);
        EXPECT_EQ(view.closeButton->Find("NextButton")->activeSelf(), row.passes);
        EXPECT_EQ(view.closeButton->Find("RetryButton")->activeSelf(), !row.passes);

        Leave(view);
        // No row wins a final, so the event stays the same in all of them.
        EXPECT_EQ(race().raceData->raceId, raceId);
        EXPECT_EQ(race().raceStep, row.passes ? RaceStepEnumHelper::Next(row.step) : row.step);
        // A final's 4th keeps its record too, without passing.
        EXPECT_EQ(race().records.size(), records + (!row.retire && row.rank <= 4 ? 1 : 0));
        EXPECT_FALSE(RoundPassPending(race()));
        EXPECT_NE(ui().ShowView<RaceView>(Views::Race), nullptr);
    }
}

TEST_F(RoundTransitionTest, ARaceCountedBeforeAQuitIsPaidAtTheNextLobbyOnceAndMovesOnOnce) {
    EnterRound(RaceStep::QUALIFIER_1_2);
    const int coins = game().user->coin;
    // The game closed on the daily mission popup: the next lobby finishes what it left undone.
    game().CountRaceResult(2, false, 60000.0f, 0.0f);
    // The first visit pays and moves on, and the second must change nothing. Both compare with the
    // coins from before the race, so a second payment would show as twice the reward.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit == 0 ? "the next lobby" : "the one after");
        ui().LoadSceneWithTransition("Ingame");
        host->Run(60);
        EXPECT_NE(dynamic_cast<RaceView*>(ui().GetCurrentView()), nullptr);
        EXPECT_EQ(game().user->coin - coins, Reward(RaceStep::QUALIFIER_1_2, 2));
        EXPECT_EQ(race().raceStep, RaceStep::QUALIFIER_2_2);
        EXPECT_EQ(race().records.size(), 1u);
    }
}

TEST_F(RoundTransitionTest, AWonFinalPaysTheWinnerAndDrawsAnotherEvent) {
    EnterRound(RaceStep::FINAL);
    const int raceId = race().raceData->raceId;
    ResultView& view = FinishRace(false, 1);
    view.OnClickAdReward();  // ads fill: the video closes by itself
    host->Run(60 * 40);
    ASSERT_TRUE(view.rewarded());
    // Read after the result screen has paid and before the winner popup opens, so the difference
    // below is the winner's prize alone.
    const int diamonds = game().user->diamond;
    view.OnClickClose();
    auto* winner = dynamic_cast<WinnerPopup*>(ui().currentPopup.get());
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(winner->rankObjects[0]->activeSelf());
    EXPECT_FALSE(winner->rankObjects[1]->activeSelf());
    winner->OnClickReward();
    // The first tap already brings up the next popup; this one goes to the old popup and must not
    // pay again.
    winner->OnClickReward();
    EXPECT_EQ(game().user->diamond - diamonds, 300);

    auto* next = dynamic_cast<NextRacePopup*>(ui().currentPopup.get());
    ASSERT_NE(next, nullptr);
    // Another event starts from the beginning: a different race, the first qualifier and no
    // records.
    EXPECT_NE(race().raceData->raceId, raceId);
    EXPECT_EQ(race().raceStep, RaceStep::QUALIFIER_1_2);
    EXPECT_TRUE(race().records.empty());
    // The button is still hidden after 480 frames and shown 60 frames later, so the animation ends
    // in between.
    host->Run(60 * 8);
    EXPECT_FALSE(next->closeButton->activeSelf()) << "the OK button waits for the animation";
    host->Run(60);
    ASSERT_TRUE(next->closeButton->activeSelf());
    next->OnClickOk();
    host->Run(60 * 2);
    auto* lobby = dynamic_cast<RaceView*>(ui().GetCurrentView());
    ASSERT_NE(lobby, nullptr);
    EXPECT_EQ(lobby->raceInfo, game().raceInfo);
}

TEST_F(RoundTransitionTest, TheBackKeyOnTheWinnerPopupStillPaysOnce) {
    EnterRound(RaceStep::FINAL);
    ResultView& view = FinishRace(false, 3);
    view.OnClickReward();
    const int diamonds = game().user->diamond;
    view.OnClickClose();
    auto* winner = dynamic_cast<WinnerPopup*>(ui().currentPopup.get());
    ASSERT_NE(winner, nullptr);
    winner->OnClickClose();  // what the back key does
    // Third place is worth 100 diamonds, against 300 for first and 200 for second in the other
    // tests.
    EXPECT_EQ(game().user->diamond - diamonds, 100);
    EXPECT_EQ(race().raceStep, RaceStep::QUALIFIER_1_2);
}

TEST_F(RoundTransitionTest, ARoundPassedBeforeAQuitMovesOnWhenTheLobbyShows) {
    EnterRound(RaceStep::QUALIFIER_2_2);
    FinishRace(false, 2);  // the game goes away on the result screen
    ui().LoadSceneWithTransition("Ingame");
    host->Run(60);
    EXPECT_EQ(race().raceStep, RaceStep::SEMI_FINAL);
    // One record comes from EnterRound for the first qualifier and one from the round just passed.
    EXPECT_EQ(race().records.size(), 2u);
    EXPECT_EQ(game().user->raceHistoryList.back()->rank, 0) << "the semi-final's own entry";

    EnterRound(RaceStep::FINAL);
    const int raceId = race().raceData->raceId;
    FinishRace(false, 2);
    ui().LoadSceneWithTransition("Ingame");
    host->Run(60);
    auto* winner = dynamic_cast<WinnerPopup*>(ui().currentPopup.get());
    ASSERT_NE(winner, nullptr) << "the won final's popups come back";
    // The old event stays in place while the popup is open; taking the reward is what draws the
    // next one.
    EXPECT_EQ(race().raceData->raceId, raceId);
    const int diamonds = game().user->diamond;
    winner->OnClickReward();
    EXPECT_EQ(game().user->diamond - diamonds, 200);
    EXPECT_NE(race().raceData->raceId, raceId);
}

}  // namespace
