/*
 * Plain structs that carry their own JSON description: JSON_TYPE lists the stored fields, which
 * are written and read, and the properties, whose values come from a const method. User is the
 * root of a saved profile and holds its cars, missions, awards and race history through shared
 * pointers; DailyMission is a separate root with a Currency as its reward. The selected car and
 * decal are found through an index into their lists, and a bad index gives null rather than an
 * error. MakeProfile builds a User from its three counts alone, so equal arguments give equal
 * profiles.
 */
#pragma once

// A small copy of the game's saved records, declared the way the game declares them, for the
// mapper's tests, fuzz target and benchmark. The derived values the game computes from the
// current profile are simplified here (no profile exists in these programs).

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/core/ordered_map.hpp"
#include "json/json_type.hpp"

namespace Halcyon::Json::Fixture {

// The members are repeated by hand in JSON_ENUM, so a member added to an enum here must be added
// to its JSON_ENUM line as well, or it has no name in the table.
enum class CurrencyType { COIN, DIAMOND };
JSON_ENUM(CurrencyType, COIN, DIAMOND)

enum class CarType { RALLY, BUGGY };
JSON_ENUM(CarType, RALLY, BUGGY)

enum class UpgradeType { SPEED, TORQUE, BOOST };
JSON_ENUM(UpgradeType, SPEED, TORQUE, BOOST)

enum class CarUnlockCondition {
    FREE,
    SHOP_COIN,
    SHOP_DIAMOND,
    SHOW_AD,
    WIN_RACE_COUNT,
    FINAL_WIN_COUNT,
    MISSION_COUNT,
    ATTENDANCE
};
JSON_ENUM(CarUnlockCondition, FREE, SHOP_COIN, SHOP_DIAMOND, SHOW_AD, WIN_RACE_COUNT,
          FINAL_WIN_COUNT, MISSION_COUNT, ATTENDANCE)

enum class RaceStep { QUALIFIER_1_2, QUALIFIER_2_2, SEMI_FINAL, FINAL };
JSON_ENUM(RaceStep, QUALIFIER_1_2, QUALIFIER_2_2, SEMI_FINAL, FINAL)

enum class DailyMissionType { MISSION_CLEAR, WIN_RACE, FINAL_WIN, BOOST_PERFECT };
JSON_ENUM(DailyMissionType, MISSION_CLEAR, WIN_RACE, FINAL_WIN, BOOST_PERFECT)

struct Currency {
    CurrencyType type = CurrencyType::COIN;
    int amount = 0;

    JSON_TYPE(Currency) {
        JSON_FIELD(type);
        JSON_FIELD(amount);
    }
};

struct CarDecalData {
    std::string decalName;
    CarUnlockCondition unlockCondition = CarUnlockCondition::FREE;
    int unlockRequireCount = 0;
    int achieveConditionCount = 0;
    int selectedLevel = 1;

    // A FREE decal is open whatever its counts say. Others open once the achieved count reaches
    // the required one: 2 of 5 is locked, 5 of 5 is open.
    [[nodiscard]] bool unlock() const {
        return unlockCondition == CarUnlockCondition::FREE ||
               achieveConditionCount >= unlockRequireCount;
    }

    JSON_TYPE(CarDecalData) {
        JSON_FIELD(decalName);
        JSON_FIELD(unlockCondition);
        JSON_FIELD(unlockRequireCount);
        JSON_FIELD(achieveConditionCount);
        JSON_FIELD(selectedLevel);
        // Computed on each write; there is no member to store a value that is read back.
        JSON_PROPERTY(unlock);
    }
};

struct CarData {
    CarType carType = CarType::RALLY;
    std::string name;
    float gradeValue = 0.0f;
    CarUnlockCondition unlockCondition = CarUnlockCondition::FREE;
    int unlockRequireCount = 0;
    std::vector<std::shared_ptr<CarDecalData>> carDecals;
    int selectedDecalIndex = 0;
    int speedLevel = 0;
    int torqueLevel = 0;
    int boostLevel = 0;

    // The lower-case type name, an underscore and the car's name: RALLY and "car0" give
    // "rally_car0". User::shopCarAdWatchCountDic uses this text as its key, so changing the type
    // or name of a car cuts it off from its entry there.
    [[nodiscard]] std::string carId() const {
        // A number outside the enumeration has no member name; it reads and writes as its number.
        const std::string* member = EnumTableOf<CarType>().NameOf(carType);
        std::string id = member != nullptr ? *member : std::to_string(static_cast<int>(carType));
        // The parameter is unsigned char because std::tolower is undefined for negative values,
        // which a plain char may hold.
        std::transform(id.begin(), id.end(), id.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return id + "_" + name;
    }
    [[nodiscard]] int achieveConditionCount() const { return 0; }
    // Null when the index is negative or past the end, as with an empty list. The cast turns -1
    // into a huge number, but the sign is tested before that number is used. The pointer is shared
    // with carDecals, so a change made through it shows in the list too.
    [[nodiscard]] std::shared_ptr<CarDecalData> selectedDecal() const {
        const auto i = static_cast<std::size_t>(selectedDecalIndex);
        return selectedDecalIndex >= 0 && i < carDecals.size() ? carDecals[i] : nullptr;
    }
    // 0 means that no decal is selected; a decal's own level starts at 1.
    [[nodiscard]] int decalLevel() const {
        const auto decal = selectedDecal();
        return decal ? decal->selectedLevel : 0;
    }
    // Unlike a decal, a car ignores the counts: with a required count of 0 and any condition but
    // FREE it stays locked.
    [[nodiscard]] bool unlock() const { return unlockCondition == CarUnlockCondition::FREE; }

    JSON_TYPE(CarData) {
        JSON_FIELD(carType);
        JSON_FIELD(name);
        JSON_FIELD(gradeValue);
        JSON_FIELD(unlockCondition);
        JSON_FIELD(unlockRequireCount);
        JSON_FIELD(carDecals);
        JSON_FIELD(selectedDecalIndex);
        JSON_FIELD(speedLevel);
        JSON_FIELD(torqueLevel);
        JSON_FIELD(boostLevel);
        JSON_PROPERTY(carId);
        JSON_PROPERTY(achieveConditionCount);
        JSON_PROPERTY(selectedDecal);
        JSON_PROPERTY(decalLevel);
        JSON_PROPERTY(unlock);
    }
};

struct UserDailyMission {
    int missionId = 0;
    int progressCount = 0;
    bool rewardReceived = false;

    JSON_TYPE(UserDailyMission) {
        JSON_FIELD(missionId);
        JSON_FIELD(progressCount);
        JSON_FIELD(rewardReceived);
    }
};

struct RaceAward {
    int raceId = 0;
    int goldTrophyCount = 0;
    int silverTrophyCount = 0;
    int bronzeTrophyCount = 0;

    JSON_TYPE(RaceAward) {
        JSON_FIELD(raceId);
        JSON_FIELD(goldTrophyCount);
        JSON_FIELD(silverTrophyCount);
        JSON_FIELD(bronzeTrophyCount);
    }
};

struct RaceHistory {
    int raceId = 0;
    RaceStep raceStep = RaceStep::QUALIFIER_1_2;
    int rank = 0;
    int outGameUpgradeCount = 0;

    JSON_TYPE(RaceHistory) {
        JSON_FIELD(raceId);
        JSON_FIELD(raceStep);
        JSON_FIELD(rank);
        JSON_FIELD(outGameUpgradeCount);
    }
};

struct User {
    int coin = 0;
    int diamond = 0;
    bool adUpgradePossible = true;
    int attendanceCount = 0;
    std::vector<std::shared_ptr<CarData>> userCarList;
    engine::OrderedMap<UpgradeType, int> upgradeLevels;
    int selectedCarIndex = 0;
    // Keyed by CarData::carId().
    engine::OrderedMap<std::string, int> shopCarAdWatchCountDic;
    std::vector<std::shared_ptr<UserDailyMission>> userDailyMissions;
    // Null in a new User, so code that reads a profile has to allow for it.
    std::shared_ptr<UserDailyMission> allClearMission;
    std::vector<std::shared_ptr<RaceAward>> raceAwardList;
    std::vector<std::shared_ptr<RaceHistory>> raceHistoryList;
    int raceCount = 0;
    int forceAdWatchCount = 0;

    // Follows the same rule as CarData::selectedDecal: null for a negative index, one past the end
    // or an empty list.
    [[nodiscard]] std::shared_ptr<CarData> selectedCar() const {
        const auto i = static_cast<std::size_t>(selectedCarIndex);
        return selectedCarIndex >= 0 && i < userCarList.size() ? userCarList[i] : nullptr;
    }

    JSON_TYPE(User) {
        JSON_FIELD(coin);
        JSON_FIELD(diamond);
        JSON_FIELD(adUpgradePossible);
        JSON_FIELD(attendanceCount);
        JSON_FIELD(userCarList);
        JSON_FIELD(upgradeLevels);
        JSON_FIELD(selectedCarIndex);
        JSON_FIELD(shopCarAdWatchCountDic);
        JSON_FIELD(userDailyMissions);
        JSON_FIELD(allClearMission);
        JSON_FIELD(raceAwardList);
        JSON_FIELD(raceHistoryList);
        JSON_FIELD(raceCount);
        JSON_FIELD(forceAdWatchCount);
        JSON_PROPERTY(selectedCar);
    }
};

struct DailyMission {
    int missionId = 0;
    std::string missionTitle;
    DailyMissionType missionType = DailyMissionType::MISSION_CLEAR;
    int require = 0;
    // Null until one is set, as in a mission read from JSON without a reward.
    std::shared_ptr<Currency> reward;
    engine::DateTime expireDateTime;

    JSON_TYPE(DailyMission) {
        JSON_FIELD(missionId);
        JSON_FIELD(missionTitle);
        JSON_FIELD(missionType);
        JSON_FIELD(require);
        JSON_FIELD(reward);
        JSON_FIELD(expireDateTime);
    }
};

/// A profile like a long-played one: `cars` owned cars with `decalsPerCar` decals each, some
/// advertised cars, four award rows and `histories` race history entries.
inline std::shared_ptr<User> MakeProfile(int cars, int decalsPerCar, int histories) {
    auto user = std::make_shared<User>();
    user->coin = 1'234'567;
    user->diamond = 845;
    user->attendanceCount = 37;
    for (int c = 0; c < cars; ++c) {
        auto car = std::make_shared<CarData>();
        // Even cars are RALLY and odd ones BUGGY, so both names occur from two cars on.
        car->carType = c % 2 == 0 ? CarType::RALLY : CarType::BUGGY;
        car->name = "car" + std::to_string(c);
        // Gives 0, 0.5 or 1, which a float holds exactly, so no rounding shows in the text.
        car->gradeValue = static_cast<float>(c % 3) * 0.5f;
        car->unlockCondition = c == 0 ? CarUnlockCondition::FREE : CarUnlockCondition::SHOP_DIAMOND;
        car->unlockRequireCount = c * 150;
        for (int d = 0; d < decalsPerCar; ++d) {
            auto decal = std::make_shared<CarDecalData>();
            decal->decalName = d == 0 ? "blue" : "red_" + std::to_string(d);
            decal->unlockCondition =
                d == 0 ? CarUnlockCondition::FREE : CarUnlockCondition::WIN_RACE_COUNT;
            decal->unlockRequireCount = d * 5;
            // Always short of the required count for d above 0 (2 of 5, 4 of 10), so only the
            // first decal, which is FREE, is unlocked.
            decal->achieveConditionCount = d * 2;
            // Stays within 1 to 5: car 3 with decal 4 gives 1 + 7 % 5 = 3.
            decal->selectedLevel = 1 + (c + d) % 5;
            car->carDecals.push_back(decal);
        }
        user->userCarList.push_back(car);
        // Every fourth car, from car 3 on: eight cars give entries for cars 3 and 7, with counts 3
        // and 7. The key comes from carId(), so the car's type and name must be set before this;
        // car 3 is "buggy_car3".
        if (c % 4 == 3)
            user->shopCarAdWatchCountDic[car->carId()] = c;
    }
    // The middle car: index 2 of five. With no cars the index is 0 and selectedCar() gives null.
    user->selectedCarIndex = cars > 0 ? cars / 2 : 0;
    user->upgradeLevels[UpgradeType::SPEED] = 42;
    user->upgradeLevels[UpgradeType::TORQUE] = 17;
    user->upgradeLevels[UpgradeType::BOOST] = 99;
    // Missions 1, 2 and 3 with progress 2, 4 and 6; only mission 2 has its reward received.
    for (int m = 1; m <= 3; ++m) {
        user->userDailyMissions.push_back(
            std::make_shared<UserDailyMission>(UserDailyMission{m, m * 2, m == 2}));
    }
    user->allClearMission = std::make_shared<UserDailyMission>();
    for (int r = 1; r <= 4; ++r) {
        // The remainder binds before the subtraction, so bronze runs from 1 to 3: race 2 gets gold
        // 2, silver 0 and bronze 3 - 2 = 1.
        user->raceAwardList.push_back(
            std::make_shared<RaceAward>(RaceAward{r, r, r % 2, 3 - r % 3}));
    }
    for (int h = 0; h < histories; ++h) {
        // h % 4 stays within the four RaceStep members, so the cast gives a named step. Entry 5 is
        // race 2, QUALIFIER_2_2, rank 6, with 5 upgrades.
        user->raceHistoryList.push_back(std::make_shared<RaceHistory>(
            RaceHistory{1 + h % 4, static_cast<RaceStep>(h % 4), 1 + h % 8, h}));
    }
    user->raceCount = 512;
    user->forceAdWatchCount = 2;
    return user;
}

}  // namespace Halcyon::Json::Fixture
