/*
 * Checks the game's plain records: cars with their decals, race steps, currency icons and daily
 * missions. Most car tests look up an entry of the static table by name, clone it and change only
 * the clone, because the table's own records are shared by whoever reads them. Tests that need
 * materials, notification hooks or a clock they can set build an engine::Runtime first and then
 * reach it through the records under test.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/render/material.hpp"
#include "game/car_data.hpp"
#include "game/currency.hpp"
#include "game/daily_mission.hpp"
#include "game/game_event_hooks.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/static_game_data.hpp"

namespace {

// The result of FromCivil is dereferenced unchecked, so pass only dates and times it accepts.
engine::DateTime Local(int year, int month, int day, int hour, int minute) {
    return *engine::DateTime::FromCivil(year, month, day, hour, minute);
}

// Returns the table's own record, not a copy, and null for an unknown name. Callers here
// dereference the result at once, so the name must be in the table.
std::shared_ptr<CarData> StaticCar(std::string_view name) {
    for (const auto& car : StaticGameData::carDataList()) {
        if (car->name == name)
            return car;
    }
    return nullptr;
}

TEST(RecordsTest, CarIdIsTheLowerCaseTypeAndTheName) {
    EXPECT_EQ(StaticCar("bee")->carId(), "rally_bee");
    EXPECT_EQ(StaticCar("buggy")->carId(), "buggy_buggy");
    EXPECT_EQ(MemberName(CarType::BUGGY), "BUGGY");
    // A number without an enumerator gives an empty name.
    EXPECT_EQ(MemberName(static_cast<CarType>(9)), "");
}

TEST(RecordsTest, CreateSharesTheDecalRecordsAndCloneCopiesThemAfresh) {
    const auto bee = StaticCar("bee");
    const auto entry =
        CarData::Create(bee->carType, bee->name, bee->gradeValue, bee->unlockCondition,
                        bee->unlockRequireCount, bee->carDecals);
    // Compares pointers: both cars hold the same decal object, so a change through one shows in
    // the other.
    EXPECT_EQ(entry->carDecals[1], bee->carDecals[1]);

    // The writes below go to a clone, since the static table outlives this test and others read
    // it.
    auto owned = CarData::Clone(*bee);
    owned->selectedDecalIndex = 1;
    // With count 3, level 4 and speed 9 in the source, the next clone shows which values carry
    // over: the levels do, the count returns to 0.
    owned->carDecals[1]->achieveConditionCount = 3;
    owned->carDecals[1]->selectedLevel = 4;
    owned->speedLevel = 9;
    const auto copy = CarData::Clone(*owned);
    EXPECT_EQ(copy->selectedDecalIndex, 0) << "the first free decal, not the source's choice";
    EXPECT_EQ(copy->carDecals[1]->achieveConditionCount, 0);
    EXPECT_EQ(copy->carDecals[1]->selectedLevel, 4);
    EXPECT_EQ(copy->speedLevel, 9);
    EXPECT_NE(copy->carDecals[1], owned->carDecals[1]);
    EXPECT_EQ(owned->carDecals[1]->achieveConditionCount, 3);
}

TEST(RecordsTest, CreateWithoutAFreeDecalSelectsNone) {
    const auto car =
        CarData::Create(CarType::RALLY, "x", 0.0f, CarUnlockCondition::FREE, 0,
                        {CarDecalData::Create("red", CarUnlockCondition::WIN_RACE_COUNT, 5, 1)});
    // The only decal must be earned by five wins, so there is no free one to pick. The index -1
    // must be handled before it is used on the list.
    EXPECT_EQ(car->selectedDecalIndex, -1);
    EXPECT_EQ(car->selectedDecal(), nullptr);
}

TEST(RecordsTest, DecalMaterialsAreFoundByCarDecalAndLevel) {
    engine::Runtime runtime;
    const auto green = engine::Material::Create("Standard");
    // The key is the car id, the decal name and the level joined by underscores: rally_bee, green,
    // 1.
    runtime.resources().Add("CarMaterial/rally_bee_green_1", green);
    const auto bee = CarData::Clone(*StaticCar("bee"));
    EXPECT_EQ(CarData::GetDecalMaterial("rally_bee", "green", 1), green);
    EXPECT_EQ(bee->GetDecalMaterial("green", 1), green);
    // Without arguments the selected decal and its own level are used, here green at level 1.
    EXPECT_EQ(bee->GetDecalMaterial(), green);
    EXPECT_EQ(bee->GetDecalMaterial("green", 2), nullptr);
    bee->selectedDecalIndex = 1;
    EXPECT_EQ(bee->GetDecalMaterial(), nullptr) << "no yellow material: nothing";
}

TEST(RecordsTest, RaceStepNamesAndOrder) {
    // Each row holds a step, its name and its successor; the final wraps round to the first
    // qualifier.
    const std::tuple<RaceStep, std::string_view, RaceStep> cases[] = {
        {RaceStep::QUALIFIER_1_2, "Qualifier 1/2", RaceStep::QUALIFIER_2_2},
        {RaceStep::QUALIFIER_2_2, "Qualifier 2/2", RaceStep::SEMI_FINAL},
        {RaceStep::SEMI_FINAL, "Semi Final", RaceStep::FINAL},
        {RaceStep::FINAL, "Final", RaceStep::QUALIFIER_1_2}};
    for (const auto& [step, name, next] : cases) {
        EXPECT_EQ(RaceStepEnumHelper::GetRaceStepName(step), name);
        EXPECT_EQ(RaceStepEnumHelper::Next(step), next);
    }
    EXPECT_EQ(RaceStepEnumHelper::GetRaceStepName(static_cast<RaceStep>(4)), std::nullopt);
}

TEST(RecordsTest, CurrencyIcons) {
    EXPECT_EQ(Currency::GetCurrencyIconSpriteName(CurrencyType::COIN), "icon_coin");
    EXPECT_EQ(Currency::GetCurrencyIconSpriteName(CurrencyType::DIAMOND), "icon_jewel");
    EXPECT_EQ(Currency::GetCurrencyIconSpriteName(static_cast<CurrencyType>(2)), "");
}

TEST(RecordsTest, FifthWinUnlocksTheCountedDecalAndLightsOneRedDot) {
    engine::Runtime runtime;
    std::vector<std::string> redDots;
    // Records each key in place of the real notification, so both the number and the text can be
    // checked.
    GameEventHooks::Current().addNotification = [&](std::string_view key) {
        redDots.emplace_back(key);
    };
    const auto car = CarData::Clone(*StaticCar("bee"));
    for (int win = 1; win <= 4; ++win)
        car->UpdateDecalUnlockCondition(CarUnlockCondition::WIN_RACE_COUNT, 1);
    EXPECT_FALSE(car->carDecals[1]->unlock());
    EXPECT_TRUE(redDots.empty());
    car->UpdateDecalUnlockCondition(CarUnlockCondition::WIN_RACE_COUNT, 1);
    EXPECT_TRUE(car->carDecals[1]->unlock());
    // The key is built from the car's name, bee, and not from its id, rally_bee.
    EXPECT_EQ(redDots, std::vector<std::string>{"unlock_car_decal_bee_yellow"});
    // A sixth win leaves the count at 5 and must not notify again.
    car->UpdateDecalUnlockCondition(CarUnlockCondition::WIN_RACE_COUNT, 1);
    EXPECT_EQ(car->carDecals[1]->achieveConditionCount, 5) << "never above the count needed";
    EXPECT_EQ(car->carDecals[0]->achieveConditionCount, 0) << "free decals are skipped";
    EXPECT_EQ(redDots.size(), 1u);
}

TEST(RecordsTest, FinalWinsCountNoDecalOfTheStaticCars) {
    engine::Runtime runtime;
    int redDots = 0;
    GameEventHooks::Current().addNotification = [&](std::string_view) { ++redDots; };
    for (const auto& original : StaticGameData::carDataList()) {
        const auto car = CarData::Clone(*original);
        car->UpdateDecalUnlockCondition(CarUnlockCondition::FINAL_WIN_COUNT, 1);
        for (const auto& decal : car->carDecals)
            EXPECT_EQ(decal->achieveConditionCount, 0);
    }
    EXPECT_EQ(redDots, 0);
}

TEST(RecordsTest, MissionsExpireAtSixOnTheFollowingDay) {
    engine::Runtime runtime;
    // The runtime takes ownership of the clock; the raw pointer stays usable only while the
    // runtime keeps it.
    auto* clock = new engine::FakeClock(Local(2024, 5, 3, 23, 59));
    runtime.SetClock(std::unique_ptr<engine::Clock>(clock));
    // The expiry goes by calendar day, not by elapsed hours: 23:59 leaves about six hours, 05:00
    // leaves twenty-five. In the last row, adding 18 hours to noon would give 07:00.
    const std::pair<engine::DateTime, engine::DateTime> cases[] = {
        {Local(2024, 5, 3, 23, 59), Local(2024, 5, 4, 6, 0)},
        {Local(2024, 5, 4, 0, 1), Local(2024, 5, 5, 6, 0)},
        {Local(2024, 5, 4, 5, 0), Local(2024, 5, 5, 6, 0)},
        {Local(2024, 12, 31, 7, 0), Local(2025, 1, 1, 6, 0)},
        {Local(2024, 3, 30, 12, 0), Local(2024, 3, 31, 6, 0)},  // the night clocks go forward
    };
    const auto reward = Currency::Create(CurrencyType::DIAMOND, 20);
    for (const auto& [now, expiry] : cases) {
        clock->Set(now);
        const auto mission =
            DailyMission::Create(1, "Get the 1st Place", DailyMissionType::WIN_RACE, 2, reward);
        EXPECT_EQ(mission->expireDateTime, expiry) << now.ToString();
    }
    clock->Set(Local(2024, 5, 6, 10, 0));
    const auto pool = StaticGameData::dailyMissions()[0];
    // A clone gets its expiry from the current clock, so 6 May at 10:00 gives 7 May at 06:00.
    const auto clone = DailyMission::Clone(*pool);
    EXPECT_EQ(clone->reward, pool->reward) << "a clone shares its reward";
    EXPECT_EQ(clone->expireDateTime, Local(2024, 5, 7, 6, 0));
    EXPECT_EQ(clone->missionTitle, "Get the 1st Place");
}

}  // namespace
