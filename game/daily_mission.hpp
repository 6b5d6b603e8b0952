#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "game/currency.hpp"
#include "game/game_enums.hpp"
#include "json/json_type.hpp"

/// A mission definition; today's three missions are clones of pool missions.
struct DailyMission {
    int missionId = 0;  ///< 0 is the all-clear mission
    std::string missionTitle;
    DailyMissionType missionType = DailyMissionType::MISSION_CLEAR;
    int require = 0;                   ///< count needed to complete
    std::shared_ptr<Currency> reward;  ///< null for the all-clear mission (the roulette pays)
    /// 06:00 local time on the day after the record was made: when the day's list expires.
    engine::DateTime expireDateTime;

    /// A new mission expiring at 06:00 of the day after the current local date.
    [[nodiscard]] static std::shared_ptr<DailyMission> Create(int missionId,
                                                              std::string missionTitle,
                                                              DailyMissionType missionType,
                                                              int require,
                                                              std::shared_ptr<Currency> reward);
    /// `Create` with the same values: a fresh expiry, and the same `reward` record.
    [[nodiscard]] static std::shared_ptr<DailyMission> Clone(const DailyMission& mission);
    /// 06:00:00 on the calendar day after `now`, in `now`'s kind.
    [[nodiscard]] static engine::DateTime ExpiryAfter(engine::DateTime now);

    JSON_TYPE(DailyMission) {
        JSON_FIELD(missionId);
        JSON_FIELD(missionTitle);
        JSON_FIELD(missionType);
        JSON_FIELD(require);
        JSON_FIELD(reward);
        JSON_FIELD(expireDateTime);
    }
};

using DailyMissionList = std::vector<std::shared_ptr<DailyMission>>;

/// The player's progress on one mission.
struct UserDailyMission {
    int missionId = 0;
    int progressCount = 0;  ///< 0 up to the mission's require
    bool rewardReceived = false;

    JSON_TYPE(UserDailyMission) {
        JSON_FIELD(missionId);
        JSON_FIELD(progressCount);
        JSON_FIELD(rewardReceived);
    }
};

/// One slot of the all-clear roulette.
struct AllClearDailyMissionReward {
    std::shared_ptr<Currency> reward;
    float rate = 0.0f;  ///< the slot's weight in percent
};

/// One day of the seven-day attendance reward: a currency or a car.
struct DailyReward {
    int day = 0;                         ///< 1 to 7
    std::shared_ptr<Currency> currency;  ///< null when the day gives a car
    std::string carName;                 ///< a static car's `name`; empty when it gives currency
};
