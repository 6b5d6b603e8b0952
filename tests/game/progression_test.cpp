/*
 * Checks how a grand prix moves on and how past results set the rank expected of the player.
 * UpdateNextRace steps through two qualifiers, a semi-final and a final, then draws a different
 * event, and it adds a history entry as it goes. The history holds five entries at most, and both
 * the average rank and the expected rank are computed from it. The rank tests overwrite the user's
 * state directly, so a row of a table must set everything its result depends on.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/static_game_data.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using ProgressionTest = GameFixture;

// The race id is fixed at 1, since the rank tests vary only the step, the rank and the upgrade
// count.
std::shared_ptr<RaceHistory> Entry(int rank, RaceStep step = RaceStep::QUALIFIER_1_2,
                                   int upgrades = 0) {
    return std::make_shared<RaceHistory>(RaceHistory{1, step, rank, upgrades});
}

TEST_F(ProgressionTest, AFreshInstallStartsEventOneInDaylight) {
    const RaceInfo& info = *game().raceInfo;
    EXPECT_EQ(info.raceData, StaticGameData::raceDatas()[0]);
    EXPECT_EQ(info.lightTimeZone, LightTimeZone::DESERT_DAY);
    EXPECT_EQ(info.raceStep, RaceStep::QUALIFIER_1_2);
    EXPECT_EQ(info.aiCarDataList.size(), 7u);
    EXPECT_EQ(info.lapCount, 1);
    EXPECT_EQ(info.raceCarCount, 8);
    EXPECT_EQ(info.currentStepTryCount, 0);
    EXPECT_TRUE(info.records.empty());
    EXPECT_EQ(store().GetInt("first_race"), 1);
    // The entry for the coming race exists before it is run, with rank 0 as its result so far.
    ASSERT_EQ(user().raceHistoryList.size(), 1u);
    EXPECT_EQ(user().raceHistoryList[0]->raceId, 1);
    EXPECT_EQ(user().raceHistoryList[0]->rank, 0);
}

TEST_F(ProgressionTest, StepsAdvanceAndTheFinalStartsAnotherEvent) {
    (void)game();
    const RaceStep expected[] = {RaceStep::QUALIFIER_2_2, RaceStep::SEMI_FINAL, RaceStep::FINAL};
    // Taken before the first step, so it can show that the same opponents stay through the final.
    const auto opponents = game().raceInfo->aiCarDataList;
    for (RaceStep step : expected) {
        game().UpdateNextRace();
        EXPECT_EQ(game().raceInfo->raceStep, step);
    }
    EXPECT_EQ(game().raceInfo->aiCarDataList, opponents) << "the same opponents all four steps";
    // The entry from the start plus one for each of the three steps.
    EXPECT_EQ(user().raceHistoryList.size(), 4u);
    EXPECT_NE(store().GetString("race_info").find(R"("raceStep":"FINAL")"), std::string::npos);

    std::set<LightTimeZone> lights;
    std::set<int> events;
    for (int grandPrix = 0; grandPrix < 60; ++grandPrix) {
        // Read before the update, which replaces the event.
        const int finished = game().raceInfo->raceData->raceId;
        // Jumps to the last step, so that each round of the loop starts a new event instead of the
        // next step.
        game().raceInfo->raceStep = RaceStep::FINAL;
        // Gives the update a record to clear; without it the check for an empty list would prove
        // nothing after the first rounds.
        game().raceInfo->records.push_back(std::make_shared<RaceRecord>());
        game().UpdateNextRace();
        const RaceInfo& next = *game().raceInfo;
        EXPECT_NE(next.raceData->raceId, finished) << "never the same event twice";
        EXPECT_EQ(next.raceStep, RaceStep::QUALIFIER_1_2);
        EXPECT_TRUE(next.records.empty());
        EXPECT_EQ(user().raceHistoryList.back()->raceId, next.raceData->raceId);
        const auto& zones = next.raceData->lightTimeZones;
        EXPECT_NE(std::find(zones.begin(), zones.end(), next.lightTimeZone), zones.end());
        lights.insert(next.lightTimeZone);
        events.insert(next.raceData->raceId);
    }
    // Sixty draws are enough for each of the four events to turn up.
    EXPECT_EQ(events.size(), 4u);
    EXPECT_GT(lights.size(), 1u) << "later grand prix draw their lighting";
    // More than sixty entries were added, yet only the newest five remain.
    EXPECT_EQ(user().raceHistoryList.size(), 5u);
}

TEST_F(ProgressionTest, TheHistoryKeepsTheFiveNewestEntries) {
    user().raceHistoryList.clear();
    for (int rank = 1; rank <= 6; ++rank)
        game().SaveRaceHistory(Entry(rank));
    // Six entries go in, so rank 1 drops off the front and ranks 2 to 6 stay in order.
    ASSERT_EQ(user().raceHistoryList.size(), 5u);
    EXPECT_EQ(user().raceHistoryList.front()->rank, 2);
    EXPECT_EQ(user().raceHistoryList.back()->rank, 6);
}

TEST_F(ProgressionTest, RecentAverageRank) {
    // The result is the average minus 3: 7 and 1 average 4 and give 1, and 0, 2, 3, 4, 5 sum to
    // 14, average 2.8 and give -0.2, so a rank of 0 counts too. No entries give 0 - 3 = -3. A
    // single entry is a case apart: 7 gives 0, not 4.
    const std::pair<std::vector<int>, float> cases[] = {
        {{}, -3.0f}, {{7}, 0.0f}, {{7, 1}, 1.0f}, {{0, 2, 3, 4, 5}, -0.2f}};
    for (const auto& [ranks, expected] : cases) {
        user().raceHistoryList.clear();
        for (int rank : ranks)
            game().SaveRaceHistory(Entry(rank));
        EXPECT_FLOAT_EQ(game().GetRecentAverageRankFiveRace(), expected);
    }
}

TEST_F(ProgressionTest, ExpectedRank) {
    struct Case {
        const char* what;
        int raceCount;
        std::vector<std::shared_ptr<RaceHistory>> history;
        RaceStep step;
        int totalUpgrade;  // spread over the three upgrades
        int car;           // index into the static cars
        int expected;
    };
    using enum RaceStep;
    // Several rows differ from another in one thing, to show what it does. The two finals differ
    // only in a fourth or third place, which moves the result from 3 to 2. The last row repeats
    // the worked example with a total level of 150 and gets 2 in place of 4. The first row has
    // five last places and still expects 1, because of its ten races.
    const Case cases[] = {
        {"ten races", 10, {Entry(8), Entry(8), Entry(8), Entry(8), Entry(8)}, FINAL, 0, 0, 1},
        {"five failed entries",
         11,
         {Entry(5), Entry(8), Entry(5, SEMI_FINAL), Entry(4, FINAL), Entry(6, QUALIFIER_2_2)},
         QUALIFIER_1_2,
         0,
         0,
         3},
        {"worked example",
         11,
         {Entry(0), Entry(2), Entry(3), Entry(4), Entry(5)},
         QUALIFIER_1_2,
         0,
         0,
         4},
        {"a fourth place fails a final",
         11,
         {Entry(5), Entry(5), Entry(5), Entry(5), Entry(4, FINAL)},
         QUALIFIER_1_2,
         0,
         0,
         3},
        {"a third place passes a final",
         11,
         {Entry(5), Entry(5), Entry(5), Entry(5), Entry(3, FINAL)},
         QUALIFIER_1_2,
         0,
         0,
         2},
        {"an empty history", 20, {}, QUALIFIER_1_2, 0, 0, 8},
        {"one entry", 20, {Entry(1)}, SEMI_FINAL, 0, 0, 4},
        {"upgrades, grade and total level pull to first",
         11,
         {Entry(0), Entry(2), Entry(3), Entry(4), Entry(5, QUALIFIER_1_2, 3)},
         QUALIFIER_1_2,
         300,
         11,
         1},
        {"total level counts in hundredths",
         11,
         {Entry(0), Entry(2), Entry(3), Entry(4), Entry(5)},
         QUALIFIER_1_2,
         150,
         0,
         2},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the line number is the same for them all.
        SCOPED_TRACE(c.what);
        user().raceCount = c.raceCount;
        user().raceHistoryList = c.history;
        game().raceInfo->raceStep = c.step;
        user().upgradeLevels.At(UpgradeType::SPEED) = c.totalUpgrade / 3;
        user().upgradeLevels.At(UpgradeType::TORQUE) = c.totalUpgrade / 3;
        // Boost takes what the division leaves over, so the three levels add up to the total
        // exactly; 150 gives 50 each.
        user().upgradeLevels.At(UpgradeType::BOOST) = c.totalUpgrade - 2 * (c.totalUpgrade / 3);
        // The row's car becomes the only one owned, so the selected index must be 0. It is a
        // clone, which keeps the static list out of the test.
        user().userCarList = {CarData::Clone(*StaticGameData::carDataList()[c.car])};
        user().selectedCarIndex = 0;
        // The expected rank is a stored value and does not follow the changes above until this
        // call.
        game().UpdateExpectedUserRank();
        EXPECT_EQ(game().expectedUserRankNextRace, c.expected);
    }
}

TEST_F(ProgressionTest, OpponentsRaceOnThePlayersUpgradeLevels) {
    // Three different levels, so that a mix-up between two of them would show.
    user().upgradeLevels.At(UpgradeType::SPEED) = 12;
    user().upgradeLevels.At(UpgradeType::TORQUE) = 3;
    user().upgradeLevels.At(UpgradeType::BOOST) = 40;
    // The levels are copied over by this call, so it has to come after they are set.
    game().raceInfo->UpdateAICarStatsByUserCarData(user());
    for (const auto& car : game().raceInfo->aiCarDataList) {
        EXPECT_EQ(car->speedLevel, 12);
        EXPECT_EQ(car->torqueLevel, 3);
        EXPECT_EQ(car->boostLevel, 40);
    }
}

}  // namespace
}  // namespace game_test
