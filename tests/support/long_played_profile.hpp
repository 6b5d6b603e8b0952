/*
 * Builds a populated User in memory from three counts. The values set here come from loop indices
 * or constants, so nothing is random and repeated calls set the same ones. Cars are filled first,
 * each with its decals, then the selection, upgrades, missions, awards and history.
 */
#pragma once

#include <memory>
#include <string>

#include "game/car_data.hpp"
#include "game/car_decal_data.hpp"
#include "game/daily_mission.hpp"
#include "game/race_records.hpp"
#include "game/user.hpp"

/// A profile like a long-played one: `cars` owned cars with `decalsPerCar` decals each, some
/// advertised cars, four award rows and `histories` race history entries.
inline std::shared_ptr<User> MakeProfile(int cars, int decalsPerCar, int histories) {
    auto user = std::make_shared<User>();
    user->coin = 1'234'567;
    user->diamond = 845;
    user->attendanceCount = 37;
    for (int c = 0; c < cars; ++c) {
        auto car = std::make_shared<CarData>();
        car->carType = c % 2 == 0 ? CarType::RALLY : CarType::BUGGY;
        car->name = "car" + std::to_string(c);
        // Cycles through 0, 0.5 and 1, so car 4 gets 0.5.
        car->gradeValue = static_cast<float>(c % 3) * 0.5f;
        car->unlockCondition = c == 0 ? CarUnlockCondition::FREE : CarUnlockCondition::SHOP_DIAMOND;
        car->unlockRequireCount = c * 150;
        for (int d = 0; d < decalsPerCar; ++d) {
            auto decal = std::make_shared<CarDecalData>();
            decal->decalName = d == 0 ? "blue" : "red_" + std::to_string(d);
            decal->unlockCondition =
                d == 0 ? CarUnlockCondition::FREE : CarUnlockCondition::WIN_RACE_COUNT;
            decal->unlockRequireCount = d * 5;
            decal->achieveConditionCount = d * 2;
            // Stays within 1 to 5 and shifts with the car: car 3, decal 4 gives 1 + 7 % 5 = 3.
            decal->selectedLevel = 1 + (c + d) % 5;
            car->carDecals.push_back(decal);
        }
        user->userCarList.push_back(car);
        // Picks cars 3, 7, 11 and so on; with fewer than four cars no entry is added.
        if (c % 4 == 3)
            user->shopCarAdWatchCountDic[car->carId()] = c;
    }
    // A valid index whenever there are cars: 5 cars select 2, 1 car selects 0.
    user->selectedCarIndex = cars > 0 ? cars / 2 : 0;
    user->upgradeLevels[UpgradeType::SPEED] = 42;
    user->upgradeLevels[UpgradeType::TORQUE] = 17;
    user->upgradeLevels[UpgradeType::BOOST] = 99;
    for (int m = 1; m <= 3; ++m) {
        user->userDailyMissions.push_back(
            std::make_shared<UserDailyMission>(UserDailyMission{m, m * 2, m == 2}));
    }
    user->allClearMission = std::make_shared<UserDailyMission>();
    // The last two fields run 1, 0, 1, 0 and 2, 1, 3, 2 over the rows.
    for (int r = 1; r <= 4; ++r) {
        user->raceAwardList.push_back(
            std::make_shared<RaceAward>(RaceAward{r, r, r % 2, 3 - r % 3}));
    }
    // The first three fields wrap while the last keeps growing: entry 9 holds 2, step 1, 2 and 9.
    for (int h = 0; h < histories; ++h) {
        user->raceHistoryList.push_back(std::make_shared<RaceHistory>(
            RaceHistory{1 + h % 4, static_cast<RaceStep>(h % 4), 1 + h % 8, h}));
    }
    user->raceCount = 512;
    user->forceAdWatchCount = 2;
    return user;
}
