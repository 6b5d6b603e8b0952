/*
 * Guards the built-in tables of cars, rewards, upgrades, events and missions against edits that
 * would break code relying on their sizes, order or links. Most tests only read the tables, often
 * comparing pointers to tell whether two entries share a record. Those that draw random numbers
 * first create an engine::Runtime, with a fixed seed where the result must be repeatable. They
 * also check that drawing an opponent leaves the static records as they were.
 */
#include "game/static_game_data.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <set>

#include "engine/core/clock.hpp"
#include "engine/core/runtime.hpp"

namespace {

TEST(StaticGameDataTest, CarTableHoldsTwentyCarsWithAFreeAndACountedDecal) {
    const auto& cars = StaticGameData::carDataList();
    ASSERT_EQ(cars.size(), 20u);
    // Positions matter here: other tests fetch the bee as entry 6 by number.
    EXPECT_EQ(cars[0]->carId(), "buggy_buggy");
    EXPECT_EQ(cars[6]->carId(), "rally_bee");
    EXPECT_EQ(cars[19]->carId(), "buggy_trailer");
    std::set<std::string> ids;
    int freeCars = 0;
    for (const auto& car : cars) {
        // A set drops duplicates, so twenty entries at the end prove that every carId is unique.
        ids.insert(car->carId());
        // The comparison adds 1 for a free car and 0 for another.
        freeCars += car->unlockCondition == CarUnlockCondition::FREE;
        EXPECT_NE(car->unlockCondition, CarUnlockCondition::SHOP_COIN);
        // Stops the test before the entries are indexed below: decal 0 is the free one, decal 1
        // the one earned by wins.
        ASSERT_EQ(car->carDecals.size(), 2u);
        EXPECT_EQ(car->selectedDecalIndex, 0);
        EXPECT_EQ(car->carDecals[0]->unlockCondition, CarUnlockCondition::FREE);
        EXPECT_EQ(car->carDecals[1]->unlockCondition, CarUnlockCondition::WIN_RACE_COUNT);
        for (const auto& decal : car->carDecals)
            EXPECT_EQ(decal->selectedLevel, 1);
    }
    EXPECT_EQ(ids.size(), 20u);
    EXPECT_EQ(freeCars, 1);
    EXPECT_EQ(cars[6]->carDecals[1]->decalName, "yellow");
    EXPECT_EQ(cars[6]->carDecals[1]->unlockRequireCount, 5);
    EXPECT_EQ(cars[16]->carDecals[0]->decalName, "default");
    EXPECT_FLOAT_EQ(cars[11]->gradeValue, 1.0f);
}

TEST(StaticGameDataTest, AttendanceCarsMatchTheirRewardDays) {
    for (const auto& reward : StaticGameData::dailyRewards()) {
        // A reward is either currency or a car. An empty car name marks currency, and then the
        // currency must be set; for a car it must be null.
        if (reward->carName.empty()) {
            ASSERT_NE(reward->currency, nullptr);
            continue;
        }
        EXPECT_EQ(reward->currency, nullptr);
        const auto& cars = StaticGameData::carDataList();
        const auto car = std::find_if(cars.begin(), cars.end(),
                                      [&](const auto& c) { return c->name == reward->carName; });
        ASSERT_NE(car, cars.end());
        EXPECT_EQ((*car)->unlockCondition, CarUnlockCondition::ATTENDANCE);
        // The two tables state the same day independently. If they differed, the car would unlock
        // on another day than the one it is handed out on.
        EXPECT_EQ((*car)->unlockRequireCount, reward->day);
    }
}

TEST(StaticGameDataTest, UpgradeKindsGoTo100WithPricesRisingBy75FromLevelZeroTo99) {
    const auto& kinds = StaticGameData::upgradeKinds();
    ASSERT_EQ(kinds.size(), 3u);
    const UpgradeType order[] = {UpgradeType::SPEED, UpgradeType::TORQUE, UpgradeType::BOOST};
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const UpgradeKindData& kind = kinds[i];
        SCOPED_TRACE(MemberName(kind.type));
        EXPECT_EQ(kind.type, order[i]) << "the tuning screen's order";
        // The lookup by type must return the entry of this very list, not a copy.
        EXPECT_EQ(&StaticGameData::upgradeKind(kind.type), &kind);
        EXPECT_EQ(kind.maxLevel, 100);
        // prices[n] is the cost of going from level n to n + 1, so the indexes run from 0 to 99.
        // The last one is 325 + 99 * 75 = 7750.
        ASSERT_EQ(kind.prices.size(), 100u) << "no price for level 100";
        EXPECT_EQ(kind.prices[0]->amount, 325);
        EXPECT_EQ(kind.prices[1]->amount, 400);
        EXPECT_EQ(kind.prices[99]->amount, 7750);
        EXPECT_EQ(kind.prices[99]->type, CurrencyType::COIN);
    }
    EXPECT_NE(kinds[0].prices[0], kinds[2].prices[0]) << "separate lists";
}

TEST(StaticGameDataTest, EveryEventHasEqualButSeparateRewardsWithAPrizeOnlyForTheFinal) {
    const auto& events = StaticGameData::raceDatas();
    ASSERT_FALSE(events.empty());
    const auto& first = events.front()->rewards;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Race& event = *events[i];
        // Ids count from 1 while the table counts from 0, so event 1 is entry 0.
        EXPECT_EQ(event.raceId, static_cast<int>(i) + 1) << event.raceName;
        EXPECT_EQ(StaticGameData::raceData(event.raceId), &event);
        ASSERT_EQ(event.rewards.size(), 4u) << event.raceName;
        for (std::size_t step = 0; step < event.rewards.size(); ++step) {
            const auto& reward = *event.rewards[step];
            // The position in the reward list equals the number of the race step, so the list can
            // be indexed by step.
            EXPECT_EQ(reward.raceStep, static_cast<RaceStep>(step));
            // There is one base reward for each finishing place, which matches the eight cars
            // written to the saved race info.
            ASSERT_EQ(reward.baseRewardList.size(), 8u);
            for (std::size_t place = 0; place < 8; ++place)
                EXPECT_EQ(reward.baseRewardList[place]->amount,
                          first[step]->baseRewardList[place]->amount);
            // The two conditions must differ: the list is empty for each step before the final and
            // filled for the final.
            EXPECT_EQ(reward.winRewardList.empty(), reward.raceStep != RaceStep::FINAL);
            // The first event is skipped because it would be compared with itself.
            if (i > 0) {
                EXPECT_NE(event.rewards[step], first[step]) << "separate records per event";
            }
        }
    }
    // Ids just outside the range, 0 and one past the last, give null instead of a neighbouring
    // event.
    EXPECT_EQ(StaticGameData::raceData(0), nullptr);
    EXPECT_EQ(StaticGameData::raceData(static_cast<int>(events.size()) + 1), nullptr);
    // Step 3 is the final. Places count from 0, so entry 0 is the winner's 1500 and entry 7 the
    // last car's 300.
    const auto& final = *first[3];
    EXPECT_EQ(final.baseRewardList[0]->amount, 1500);
    EXPECT_EQ(final.baseRewardList[7]->amount, 300);
    ASSERT_EQ(final.winRewardList.size(), 3u);
    EXPECT_EQ(final.winRewardList[0]->type, CurrencyType::DIAMOND);
    EXPECT_EQ(final.winRewardList[2]->amount, 100);
}

TEST(StaticGameDataTest, MissionPoolRouletteAndThresholds) {
    const auto& pool = StaticGameData::dailyMissions();
    std::vector<int> ids;
    for (const auto& mission : pool)
        ids.push_back(mission->missionId);
    // There is no id 4, so an id is not a position: entry 3 holds mission 5.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(pool[3]->missionTitle, "Beat Other Cars");
    EXPECT_EQ(pool[3]->require, 160);
    // Three is also the number of missions drawn for a day. The reward pointer is null here, so
    // code that reads mission rewards must allow for that.
    EXPECT_EQ(StaticGameData::allClearMission()->require, 3);
    EXPECT_EQ(StaticGameData::allClearMission()->reward, nullptr);
    float rates = 0.0f;
    for (const auto& slot : StaticGameData::allClearDailyMissionRewardRates())
        rates += slot->rate;
    // The rates are percentages and must add up to 100. The float comparison allows for small
    // rounding errors in the sum.
    EXPECT_FLOAT_EQ(rates, 100.0f);
    EXPECT_EQ(StaticGameData::carDecalLevelUnlockUpgradeSum(),
              (std::vector<int>{0, 25, 50, 100, 200}));
    EXPECT_FLOAT_EQ(StaticGameData::expectedRankRaceStepValueDic().At(RaceStep::SEMI_FINAL), 0.5f);
}

TEST(StaticGameDataTest, ShopUnlockConditionSprites) {
    // The last three conditions have no icon and give an empty name rather than an error.
    const std::pair<CarUnlockCondition, std::string_view> cases[] = {
        {CarUnlockCondition::SHOP_COIN, "icon_coin"},
        {CarUnlockCondition::SHOP_DIAMOND, "icon_jewel"},
        {CarUnlockCondition::SHOW_AD, "icon_ad"},
        {CarUnlockCondition::FREE, ""},
        {CarUnlockCondition::ATTENDANCE, ""},
        {CarUnlockCondition::WIN_RACE_COUNT, ""}};
    for (const auto& [condition, sprite] : cases)
        EXPECT_EQ(StaticGameData::GetShopUnlockConditionSpriteName(condition), sprite);
}

TEST(StaticGameDataTest, RandomOpponentsAreOwnCopiesWithAnyDecalAtLevelsOneToFive) {
    // The runtime must exist before the first draw. Its fixed seed makes the 400 draws the same in
    // every run.
    engine::Runtime runtime(7);
    std::set<int> levels;
    std::set<int> decals;
    // So many draws make it practically certain that all five levels and both decals turn up, as
    // the exact sets below demand.
    for (int i = 0; i < 400; ++i) {
        const auto car = StaticGameData::GetRandomCarData();
        ASSERT_NE(car->selectedDecal(), nullptr);
        levels.insert(car->decalLevel());
        decals.insert(car->selectedDecalIndex);
        // Compares the copy's first decal with that of every static car, since the car it was
        // drawn from is not known here.
        for (const auto& original : StaticGameData::carDataList())
            EXPECT_NE(car->carDecals[0], original->carDecals[0]);
    }
    EXPECT_EQ(levels, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(decals, (std::set<int>{0, 1}));
    // The random level is set on the copy. Were the decals shared, the levels drawn above would
    // show up in the table.
    for (const auto& car : StaticGameData::carDataList())
        EXPECT_EQ(car->carDecals[0]->selectedLevel, 1) << "the static decals stay untouched";
}

TEST(StaticGameDataTest, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
    engine::Runtime runtime;
    std::vector<int> empty;
    StaticGameData::Shuffle(empty);
    EXPECT_TRUE(empty.empty());
    std::vector<int> one{4};
    StaticGameData::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
    // Fifty elements make an unchanged order after shuffling practically impossible, which the
    // inequality below relies on.
    std::vector<int> many(50);
    std::iota(many.begin(), many.end(), 0);
    auto shuffled = many;
    StaticGameData::Shuffle(shuffled);
    EXPECT_NE(shuffled, many);
    // Sorting restores 0 to 49 only if no element was lost, doubled or changed.
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, many);
}

// The roulette's strip is dealt by Shuffle: a seeded run must deal it alike whatever the hour.
TEST(StaticGameDataTest, ShuffleFollowsTheGameSeedNotTheClock) {
    // Each call builds a new runtime, so no random state carries over and the result depends only
    // on the two arguments.
    const auto deal = [](std::uint32_t seed, std::int64_t unixMillis) {
        engine::Runtime runtime(seed);
        // The fake clock replaces the real one before the shuffle, so time is under the test's
        // control.
        runtime.SetClock(std::make_unique<engine::FakeClock>(
            engine::DateTime::FromUnixMilliseconds(unixMillis)));
        std::vector<int> list(50);
        std::iota(list.begin(), list.end(), 0);
        StaticGameData::Shuffle(list);
        return list;
    };
    // With seed 7 the two times must give the same order. At one and the same time, seeds 7 and 8
    // must give different ones, which shows that the seed is really used.
    EXPECT_EQ(deal(7, 1'700'000'000'000), deal(7, 1'800'000'123'456));
    EXPECT_NE(deal(7, 1'700'000'000'000), deal(8, 1'700'000'000'000));
}

}  // namespace
