/*
 * Checks the draw, counting, expiry and all-clear reward of the daily missions through the game
 * manager. A draw picks three of five missions and drops the old progress, and a count then
 * creates or raises a record for a drawn mission of its type. The tests watch the result in the
 * user's records, in the red dots the fixture records and in the log of store writes. Draws are
 * random, so a test that needs a given mission redraws until it appears, and time moves only
 * through SetNow.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/static_game_data.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using DailyMissionTest = GameFixture;

// Keeps the list's own order, which the pool order test depends on.
std::vector<int> Ids(const DailyMissionList& missions) {
    std::vector<int> ids;
    for (const auto& mission : missions)
        ids.push_back(mission->missionId);
    return ids;
}

// Returns null when the mission has no record, as is the case after a draw until something is
// counted for it.
std::shared_ptr<UserDailyMission> Progress(User& user, int missionId) {
    for (const auto& record : user.userDailyMissions) {
        if (record->missionId == missionId)
            return record;
    }
    return nullptr;
}

// Draws until the day's missions include `missionId`.
void DrawIncluding(GameManager& game, int missionId) {
    // The current missions are looked at before drawing, so nothing is redrawn, and no progress
    // lost, when the mission is already there.
    for (int i = 0; i < 200; ++i) {
        const auto ids = Ids(game.dailyMissions);
        if (std::find(ids.begin(), ids.end(), missionId) != ids.end())
            return;
        game.RefreshDailyMission();
    }
    // FAIL needs a function returning void and leaves only this helper; the calling test runs on.
    FAIL() << "mission " << missionId << " was never drawn";
}

TEST_F(DailyMissionTest, ThreeMissionsOfDistinctTypesInPoolOrder) {
    std::set<std::vector<int>> seen;
    for (int draw = 0; draw < 200; ++draw) {
        game().RefreshDailyMission();
        const auto& missions = game().dailyMissions;
        // A fatal check, because the loop below reads missions[0].
        ASSERT_EQ(missions.size(), 3u);
        const auto ids = Ids(missions);
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "pool order, never 6, 1, 3";
        std::set<DailyMissionType> types;
        for (const auto& mission : missions) {
            types.insert(mission->missionType);
            EXPECT_EQ(mission->expireDateTime, missions[0]->expireDateTime);
        }
        EXPECT_EQ(types.size(), 3u);
        // The ids come in pool order, so the same three missions always form the same vector and
        // are counted once. Three of five gives 10 combinations.
        seen.insert(ids);
    }
    EXPECT_EQ(seen.size(), 10u) << "every choice of three from five comes up";
}

TEST_F(DailyMissionTest, ADrawResetsProgressAndClearsTheRedDot) {
    // The two counts put something in both places a draw has to reset: the all-clear progress and
    // the list of mission records.
    game().DailyMissionCheckPoint(DailyMissionType::MISSION_CLEAR, 2);
    game().DailyMissionCheckPoint(game().dailyMissions[0]->missionType, 1);
    // Forgets earlier removals, so the check below sees just the one made by the draw.
    redDotsRemoved.clear();
    game().RefreshDailyMission();
    EXPECT_TRUE(user().userDailyMissions.empty());
    EXPECT_EQ(user().allClearMission->progressCount, 0);
    EXPECT_EQ(redDotsRemoved, std::vector<std::string>{"DailyMissionButton"});
    const auto writes = Writes();
    // The log also holds the writes of the start and the counts, so only its last two entries
    // belong to this draw.
    EXPECT_EQ(std::vector<std::string>(writes.end() - 2, writes.end()),
              (std::vector<std::string>{"daily_mission", "user"}));
}

TEST_F(DailyMissionTest, AWonFinalCompletesTheChampionMissionAtItsFirstCount) {
    DrawIncluding(game(), 2);
    // One win is the whole requirement, so this single count both creates the record and lights
    // the dot.
    game().DailyMissionCheckPoint(DailyMissionType::FINAL_WIN, 1);
    const auto record = Progress(user(), 2);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->progressCount, 1);
    EXPECT_FALSE(record->rewardReceived);
    EXPECT_EQ(redDotsAdded, std::vector<std::string>{"DailyMissionButton"});
}

TEST_F(DailyMissionTest, ARaceCountsGoodBoostsAndStopsAtTheRequiredCount) {
    DrawIncluding(game(), 3);
    RaceActionHistory race;
    race.perfectBoostCount = 4;
    race.goodBoostCount = 3;
    race.landingBoostSuccessCount = 2;
    race.rankUpCount = 150;
    race.crashCarCount = 1;
    const auto writesBefore = Writes().size();
    game().UpdateDailyMissionCount(race);
    // Perfect and good boosts add up, 4 + 3 = 7, and the 2 landing boosts stay out of it.
    EXPECT_EQ(Progress(user(), 3)->progressCount, 7);
    EXPECT_EQ(Writes().size() - writesBefore, 4u) << "every count saves, landing boosts too";

    DrawIncluding(game(), 5);
    // From nothing, the calls reach 70, 140 and 210, which is held at 160. Only the third
    // completes the mission, so one red dot is added.
    for (int race = 0; race < 3; ++race)
        game().DailyMissionCheckPoint(DailyMissionType::INGAME_RANKUP, 70);
    EXPECT_EQ(Progress(user(), 5)->progressCount, 160);
    EXPECT_EQ(redDotsAdded.size(), 1u);
    game().DailyMissionCheckPoint(DailyMissionType::INGAME_RANKUP, 70);
    EXPECT_EQ(Progress(user(), 5)->progressCount, 160);
    EXPECT_EQ(redDotsAdded.size(), 2u) << "a complete, uncollected mission lights it again";
    game().DailyMissionCheckPoint(DailyMissionType::USE_LANDING_BOOST, 9);
    // The one record is that of mission 5; a count with no matching mission must not create
    // another.
    EXPECT_EQ(user().userDailyMissions.size(), 1u) << "no mission counts landing boosts";
}

TEST_F(DailyMissionTest, CountsAfterSixGoToTheNewDaysMissions) {
    SetNow(Local(2024, 5, 4, 22, 0));
    game().RefreshDailyMission();
    const auto type = game().dailyMissions[0]->missionType;
    const int id = game().dailyMissions[0]->missionId;
    const auto expiry = game().dailyMissions[0]->expireDateTime;
    // A draw at 22:00 expires at the next 06:00, which is on the following day.
    EXPECT_EQ(expiry, Local(2024, 5, 5, 6, 0));

    SetNow(Local(2024, 5, 5, 6, 0));
    // Expiry is strict: at exactly 06:00 the old missions still take the count.
    game().DailyMissionCheckPoint(type, 1);
    EXPECT_EQ(game().dailyMissions[0]->expireDateTime, expiry) << "still valid at 06:00";
    EXPECT_EQ(Progress(user(), id)->progressCount, 1);

    SetNow(Local(2024, 5, 5, 6, 1));
    DrawIncluding(game(), id);                         // the day's draw
    game().dailyMissions[0]->expireDateTime = expiry;  // as if drawn the day before
    // The expired missions are replaced first and the count goes to the new ones. The old record
    // stood at 1, so a 2 would mean that it had survived the draw.
    game().DailyMissionCheckPoint(type, 1);
    EXPECT_EQ(game().dailyMissions[0]->expireDateTime, Local(2024, 5, 6, 6, 0));
    const auto record = Progress(user(), id);
    const auto ids = Ids(game().dailyMissions);
    // The new draw is random and may leave this mission out. No mission then has its type, and the
    // count leaves no record.
    if (std::find(ids.begin(), ids.end(), id) != ids.end()) {
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->progressCount, 1) << "progress starts again at that count";
    } else {
        EXPECT_EQ(record, nullptr);
    }
}

TEST_F(DailyMissionTest, MissionsExpireAtStartUpOnlyAfterSix) {
    SetNow(Local(2024, 5, 4, 23, 30));
    game().RefreshDailyMission();
    const std::string drawn = store().GetString("daily_mission");

    SetNow(Local(2024, 5, 5, 6, 0));
    // Ends the old game manager with its runtime. The saved missions are loaded again only by the
    // next call of game().
    Restart();
    (void)game();
    EXPECT_TRUE(Writes().empty());
    EXPECT_EQ(store().GetString("daily_mission"), drawn);

    SetNow(Local(2024, 5, 5, 6, 1));
    Restart();
    (void)game();
    // The write log starts empty with each run, so these two entries are all that this start
    // saved.
    EXPECT_EQ(Writes(), (std::vector<std::string>{"daily_mission", "user"}));
    EXPECT_EQ(game().dailyMissions[0]->expireDateTime, Local(2024, 5, 6, 6, 0));
}

TEST_F(DailyMissionTest, TheThirdCollectedRewardLightsTheAllClearRedDot) {
    for (int collected = 1; collected <= 4; ++collected) {
        // Collecting removes the dot, then counts towards the all-clear mission.
        game().DailyMissionCheckPoint(DailyMissionType::MISSION_CLEAR, 1);
        // Progress runs 1, 2, 3, 3, while the dots added so far run 0, 0, 1, 2: a count at the
        // full three lights the dot again until the reward is taken.
        EXPECT_EQ(user().allClearMission->progressCount, std::min(collected, 3));
        EXPECT_EQ(redDotsAdded.size(), static_cast<std::size_t>(std::max(0, collected - 2)));
    }
    user().allClearMission->rewardReceived = true;
    game().DailyMissionCheckPoint(DailyMissionType::MISSION_CLEAR, 1);
    EXPECT_EQ(redDotsAdded.size(), 2u) << "a collected all-clear reward lights nothing";
}

}  // namespace
}  // namespace game_test
