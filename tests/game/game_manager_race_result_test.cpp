// What a race that has ended writes: the round's record, the trophy, the history entry and the
// race count, all in one save, and how a round passed is left.
#include <gtest/gtest.h>

#include <limits>

#include "game/round_pass.hpp"
#include "game/static_game_data.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using RaceResultTest = GameFixture;

// Packs the medal counts of one race into a single number, so one comparison covers all three: one
// gold and two bronzes give 102. The digits stay apart only while silver and bronze are below 10.
// A race without an award entry gives -1, which differs from an entry with no trophies.
int Trophies(const User& user, int raceId) {
    for (const auto& award : user.raceAwardList) {
        if (award->raceId == raceId)
            return award->goldTrophyCount * 100 + award->silverTrophyCount * 10 +
                   award->bronzeTrophyCount;
    }
    return -1;
}

/// A grand prix of event 1 at `step`, the rounds before it passed in first place.
void StartRound(GameManager& game, RaceStep step) {
    game.raceInfo = RaceInfo::Create(StaticGameData::raceDatas().front());
    game.raceInfo->raceStep = step;
    // The step's number is also the index of its record. A final therefore starts with three
    // records at 0 to 2, and its own result goes to index 3.
    for (int i = 0; i < static_cast<int>(step); ++i)
        game.raceInfo->records.push_back(
            std::make_shared<RaceRecord>(RaceRecord{.rank = 1, .finishTime = 60000.0f}));
    // Saved here so that the round is still in place when a test restarts the game.
    game.SaveRaceInfo();
}

// Places 1 to 4 leave a record, and in a qualifier 4th is enough to pass, but a final is passed
// only by the first three. Retiring overrides the place: the last case has rank 1 and still leaves
// no record, trophy or history entry.
TEST_F(RaceResultTest, AResultKeepsTheRecordOfTheFirstFourAndCountsEveryRaceNotRetired) {
    const struct {
        const char* name;
        RaceStep step;
        int rank;
        bool retire;
        bool record;   ///< the round holds a record afterwards
        bool pending;  ///< and it passes: the move on is due
        int trophies;  ///< gold * 100 + silver * 10 + bronze
        bool counted;  ///< raceCount and the history entry
    } cases[] = {
        {"a qualifier won", RaceStep::QUALIFIER_1_2, 1, false, true, true, 0, true},
        {"a qualifier 4th passes", RaceStep::QUALIFIER_2_2, 4, false, true, true, 0, true},
        {"a semi-final 5th fails", RaceStep::SEMI_FINAL, 5, false, false, false, 0, true},
        {"a final won", RaceStep::FINAL, 1, false, true, true, 100, true},
        {"a final 3rd", RaceStep::FINAL, 3, false, true, true, 1, true},
        {"a final 4th keeps its record but fails", RaceStep::FINAL, 4, false, true, false, 0, true},
        {"a final 8th", RaceStep::FINAL, 8, false, false, false, 0, true},
        {"a retired race writes nothing", RaceStep::FINAL, 1, true, false, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        StartRound(game(), c.step);
        const int raceId = game().raceInfo->raceData->raceId;
        // The cases share one save file, so trophies and races from earlier cases are still there.
        // The totals are taken before the result and only the difference is checked.
        const int trophies = Trophies(user(), raceId);
        const int raceCount = user().raceCount;
        game().CountRaceResult(c.rank, c.retire, 61230.0f, 0.0f);
        // The restart replaces the game manager and the user, so what follows reads them again
        // instead of keeping references from before.
        Restart();  // what reached the save
        const RaceInfo& info = *game().raceInfo;
        const auto step = static_cast<std::size_t>(c.step);
        // A missing record can show up as a list that is too short or as a null entry, and both
        // count as no record. The size is tested first so that the index is valid.
        ASSERT_EQ(info.records.size() > step && info.records[step] != nullptr, c.record);
        if (c.record) {
            EXPECT_EQ(info.records[step]->rank, c.rank);
            EXPECT_FLOAT_EQ(info.records[step]->finishTime, 61230.0f);
        }
        EXPECT_EQ(RoundPassPending(info), c.pending);
        EXPECT_EQ(Trophies(user(), raceId) - trophies, c.trophies);
        EXPECT_EQ(user().raceCount, raceCount + (c.counted ? 1 : 0));
        if (c.counted) {
            EXPECT_EQ(user().raceHistoryList.back()->rank, c.rank);
            EXPECT_EQ(user().raceHistoryList.back()->raceStep, c.step);
        }
    }
}

// A 4th place in the final leaves a record without passing, so a retry must overwrite index 3 and
// not append. The size stays at 4: three earlier rounds and the final.
TEST_F(RaceResultTest, AFinalRetriedAfterAFourthHoldsOnlyTheNewestRecord) {
    StartRound(game(), RaceStep::FINAL);
    game().CountRaceResult(4, false, 70000.0f, 0.0f);
    game().CountRaceResult(2, false, 65000.0f, 0.0f);
    const auto& records = game().raceInfo->records;
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3]->rank, 2);
    EXPECT_TRUE(RoundPassPending(*game().raceInfo));
    // A round already passed and still to be left keeps the record it was passed with.
    game().CountRaceResult(1, false, 60000.0f, 0.0f);
    // The later first place is ignored, because second place had already passed the round and
    // AdvanceToNextRound has not been called.
    EXPECT_EQ(records[3]->rank, 2);
}

TEST_F(RaceResultTest, LeavingAPassedRoundMovesOnOnceWithItsHistoryEntry) {
    // No round is set up first: a new save already starts in the first qualifier, where second
    // place passes.
    game().CountRaceResult(2, false, 60000.0f, 0.0f);
    ASSERT_TRUE(RoundPassPending(*game().raceInfo));
    game().AdvanceToNextRound();
    Restart();
    EXPECT_EQ(game().raceInfo->raceStep, RaceStep::QUALIFIER_2_2);
    EXPECT_FALSE(RoundPassPending(*game().raceInfo));
    // Moving on adds a history entry for the new round, and its rank is 0 until that round has a
    // result.
    EXPECT_EQ(user().raceHistoryList.back()->rank, 0) << "the new round's entry was saved";
}

// The amount due is stored without the multiplier, which is applied on collecting: first place is
// due 1000 and pays 3000 when tripled. Progress matters only for a retired race, so 0.45 of 1000
// gives 450, while finished races pass 0 and are still due the full reward.
TEST_F(RaceResultTest, ACountedRacesRewardIsDueUntilPaidAndPaidOnce) {
    const struct {
        const char* name;
        int rank;
        bool retire;
        float progress;
        int multiplier;
        int paid;
    } cases[] = {
        {"second in the first qualifier", 2, false, 0.0f, 1, 700},
        {"tripled after the boost ad", 1, false, 0.0f, 3, 3000},
        {"retired at 45 %: that share of the place's reward", 1, true, 0.45f, 1, 450},
        {"retired at 0 %: nothing", 3, true, 0.0f, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        StartRound(game(), RaceStep::QUALIFIER_1_2);
        game().CountRaceResult(c.rank, c.retire, 60000.0f, c.progress);
        Restart();  // a quit before the reward was taken
        const auto due = game().RaceRewardDue();
        // A reward of 0 is still a due entry and not null, so the last case is collected and
        // cleared like the others.
        ASSERT_NE(due, nullptr);
        EXPECT_EQ(due->type, CurrencyType::COIN);
        EXPECT_EQ(due->amount * c.multiplier, c.paid);
        const int coins = user().coin;
        const auto paid = game().CollectRaceReward(c.multiplier);
        ASSERT_NE(paid, nullptr);
        EXPECT_EQ(paid->amount, c.paid);
        EXPECT_EQ(game().CollectRaceReward(c.multiplier), nullptr) << "a second collect";
        Restart();
        // Checks that clearing the due reached the save along with the coins. If only the coins
        // had been saved, reopening the game would pay the reward again.
        EXPECT_EQ(game().RaceRewardDue(), nullptr);
        EXPECT_EQ(user().coin - coins, c.paid);
    }
}

TEST_F(RaceResultTest, ADamagedDuePaysNothing) {
    // Each pair is damaged in one way, a negative amount or a currency type of 9. The values go
    // straight into the store, past the code that normally writes them.
    for (const auto& [amount, type] : {std::pair{-1000, 0}, std::pair{500, 9}}) {
        store().SetInt("race_reward_due", amount);
        store().SetInt("race_reward_due_type", type);
        const int coins = user().coin;
        EXPECT_EQ(game().CollectRaceReward(3), nullptr);
        EXPECT_EQ(user().coin, coins);
        EXPECT_FALSE(store().HasKey("race_reward_due")) << "cleared, not tried again";
    }
}

constexpr int kMaxInt = std::numeric_limits<int>::max();

// Signed overflow is undefined behaviour in C++, so the sum has to be limited before it is formed:
// 3000 added to 10 below the limit gives the limit. Negative amounts are spending and go through
// the same calls.
TEST_F(RaceResultTest, BalancesStopAtTheLimitInsteadOfWrapping) {
    const struct {
        const char* name;
        int balance;
        int amount;
        int expected;
    } cases[] = {
        {"one below the limit reaches it", kMaxInt - 1, 1, kMaxInt},
        {"at the limit stays there", kMaxInt, 1000, kMaxInt},
        {"a race's 3,000 past the limit stops at it", kMaxInt - 10, 3000, kMaxInt},
        {"below the limit adds as usual", kMaxInt - 5000, 3000, kMaxInt - 2000},
        {"spending from the limit", kMaxInt, -325, kMaxInt - 325},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Both balances start equal because the two calls below are separate ways to change a
        // balance, and each must stop at the limit.
        user().coin = c.balance;
        user().diamond = c.balance;
        game().IncreaseCurrency(CurrencyType::COIN, c.amount);
        game().IncreaseCurrencySilence(*Currency::Create(CurrencyType::DIAMOND, c.amount));
        Restart();  // the profile reads back whole, not set aside as damaged
        EXPECT_EQ(user().coin, c.expected);
        EXPECT_EQ(user().diamond, c.expected);
    }
}

// Every counter starts one below the limit and is raised twice: the first call must reach the
// limit and the second must leave it there.
TEST_F(RaceResultTest, CountersStopAtTheLimitInsteadOfWrapping) {
    const struct {
        const char* name;
        // Returns a reference so that one function can both set the counter and read it. It is
        // called anew each time, since a restart replaces the user that an older reference would
        // point into.
        int& (*counter)(User&);
        void (*count)(GameManager&);
    } cases[] = {
        {"raceCount", [](User& u) -> int& { return u.raceCount; },
         [](GameManager& g) { g.CountRaceResult(5, false, 60000.0f, 0.0f); }},
        {"attendanceCount", [](User& u) -> int& { return u.attendanceCount; },
         [](GameManager& g) { g.CountAttendanceDay(); }},
        {"forceAdWatchCount", [](User& u) -> int& { return u.forceAdWatchCount; },
         [](GameManager& g) { g.CountForcedAdWatch(); }},
        {"a gold trophy", [](User& u) -> int& { return u.raceAwardList.front()->goldTrophyCount; },
         [](GameManager& g) {
             // Only a win in the final gives a gold trophy, so the step is set directly instead of
             // playing through the earlier rounds.
             g.raceInfo->raceStep = RaceStep::FINAL;
             g.CountRaceResult(1, false, 60000.0f, 0.0f);
         }},
        {"ads watched for a shop car",
         [](User& u) -> int& { return u.shopCarAdWatchCountDic["suv_bigfoot"]; },
         [](GameManager& g) { g.SaveWatchAdCarShop("suv_bigfoot"); }},
        {"upgrades bought in a round",
         [](User& u) -> int& { return u.raceHistoryList.back()->outGameUpgradeCount; },
         [](GameManager& g) { g.IncreaseUpgradeLevel(UpgradeType::SPEED); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        c.counter(user()) = kMaxInt - 1;
        c.count(game());
        EXPECT_EQ(c.counter(user()), kMaxInt);
        c.count(game());
        Restart();  // the profile reads back whole, not set aside as damaged
        EXPECT_EQ(c.counter(user()), kMaxInt);
    }
}

}  // namespace
}  // namespace game_test
