/*
 * Makes mission records stamped with an expiry taken from the local clock; Clone goes through
 * Create, so a copy's deadline depends on when it is made.
 */
#include "game/daily_mission.hpp"

#include <utility>

#include "engine/core/clock.hpp"

std::shared_ptr<DailyMission> DailyMission::Create(int missionId, std::string missionTitle,
                                                   DailyMissionType missionType, int require,
                                                   std::shared_ptr<Currency> reward) {
    auto mission = std::make_shared<DailyMission>();
    mission->missionId = missionId;
    mission->missionTitle = std::move(missionTitle);
    mission->missionType = missionType;
    mission->require = require;
    mission->reward = std::move(reward);
    mission->expireDateTime = ExpiryAfter(engine::Clock::LocalNow());
    return mission;
}

std::shared_ptr<DailyMission> DailyMission::Clone(const DailyMission& mission) {
    return Create(mission.missionId, mission.missionTitle, mission.missionType, mission.require,
                  mission.reward);
}

engine::DateTime DailyMission::ExpiryAfter(engine::DateTime now) {
    // date() drops the time of day, so the hour of creation does not matter: 02:00 and 23:50 on
    // the 10th both give 06:00 on the 11th.
    return now.AddDays(1).date().AddHours(6);
}
