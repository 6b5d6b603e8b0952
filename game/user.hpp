#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.hpp"
#include "game/car_data.hpp"
#include "game/daily_mission.hpp"
#include "game/game_enums.hpp"
#include "game/race_records.hpp"
#include "game/upgrade_levels.hpp"
#include "json/json_type.hpp"

/// The player profile; one exists, held by the game manager and saved as "user".
struct User {
    int coin = 0;
    int diamond = 0;
    /// One upgrade may be taken for a rewarded ad; cleared when taken, set again by every race
    /// finished without retiring.
    bool adUpgradePossible = false;
    int attendanceCount = 0;  ///< days on which the game was opened
    CarDataList userCarList;  ///< owned cars, each an own copy
    /// The upgrade levels, shared by all cars; one per kind, in the kinds' order.
    UpgradeLevels upgradeLevels;
    int selectedCarIndex = 0;  ///< index into userCarList of the car being driven
    /// Rewarded ads watched per carId, for SHOW_AD cars.
    engine::OrderedMap<std::string, int> shopCarAdWatchCountDic;
    std::vector<std::shared_ptr<UserDailyMission>> userDailyMissions;  ///< today's progress
    std::shared_ptr<UserDailyMission> allClearMission;                 ///< the all-clear progress
    std::vector<std::shared_ptr<RaceAward>> raceAwardList;             ///< trophies per event
    std::vector<std::shared_ptr<RaceHistory>> raceHistoryList;  ///< five newest, oldest first
    int raceCount = 0;                                          ///< races finished without retiring
    int forceAdWatchCount = 0;  ///< rewarded ads forced in a row on the result screen

    /// The initial profile: no money, the free cars, zero upgrades, an award entry per event.
    [[nodiscard]] static std::shared_ptr<User> Create();

    /// The car being driven; null when `selectedCarIndex` is outside `userCarList`.
    [[nodiscard]] std::shared_ptr<CarData> selectedCar() const;
    /// Selects the next owned car, after the last the first. Does not save.
    void SetNextCurrentUserCar();
    /// Selects the previous owned car, before the first the last. Does not save.
    void SetPrevCurrentUserCar();

    JSON_TYPE(User) {
        JSON_PROPERTY(selectedCar);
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
    }
};
