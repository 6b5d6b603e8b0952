/*
 * Draws the day's missions at random, counts play towards them and pays their rewards. The mission
 * definitions sit in `dailyMissions`, while progress sits in the profile and is tied to them by
 * `missionId`, so a refresh has to replace both. Counting goes through `DailyMissionCheckPoint`,
 * which swaps out expired missions before it adds anything. Collecting a mission's reward calls
 * the same method again, as progress of the all-clear mission.
 */
#include <algorithm>

#include "engine/core/clock.hpp"
#include "engine/core/random.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/saturating.hpp"
#include "game/save_transaction.hpp"
#include "game/static_game_data.hpp"

namespace {

constexpr std::size_t kMissionsPerDay = 3;
constexpr std::string_view kDailyMissionRedDot = "DailyMissionButton";

}  // namespace

bool GameManager::DailyMissionsExpired() const {
    // The empty test must come first, because `front()` on an empty list is undefined. The first
    // mission's expiry stands for the whole set.
    return dailyMissions.empty() ||
           engine::Clock::LocalNow() > dailyMissions.front()->expireDateTime;
}

void GameManager::RefreshDailyMission() {
    DailyMissionList drawn;
    for (const auto& mission : StaticGameData::dailyMissions())
        drawn.push_back(DailyMission::Clone(*mission));
    // Removing random entries, rather than picking them, cannot yield the same mission twice and
    // keeps the static order. With seven candidates four are removed; three or fewer are all kept.
    while (drawn.size() > kMissionsPerDay) {
        const int index = engine::Random::Range(0, static_cast<int>(drawn.size()));
        drawn.erase(drawn.begin() + index);
    }
    dailyMissions = std::move(drawn);
    SaveDailyMission();
    // Records are found by `missionId`, so one left over would hand its old progress to a mission
    // drawn again.
    user->userDailyMissions.clear();
    user->allClearMission = std::make_shared<UserDailyMission>();
    SaveUser();
    GameEvents::RemoveNotification(kDailyMissionRedDot);
}

void GameManager::DailyMissionCheckPoint(DailyMissionType missionType, int count) {
    // The expiry check precedes the count, so a race that ends after the expiry counts towards the
    // new missions.
    if (DailyMissionsExpired())
        RefreshDailyMission();
    if (missionType != DailyMissionType::MISSION_CLEAR) {
        for (const auto& mission : dailyMissions) {
            if (mission->missionType != missionType)
                continue;
            auto& records = user->userDailyMissions;
            auto found = std::find_if(records.begin(), records.end(), [&](const auto& record) {
                return record->missionId == mission->missionId;
            });
            std::shared_ptr<UserDailyMission> record;
            if (found != records.end()) {
                record = *found;
                // The sum stops at the requirement: 8 done plus 5 more with 10 required is stored
                // as 10.
                record->progressCount =
                    std::min(SaturatingAdd(record->progressCount, count), mission->require);
            } else {
                record = std::make_shared<UserDailyMission>(
                    UserDailyMission{mission->missionId, std::min(mission->require, count), false});
                records.push_back(record);
            }
            // The dot is lit again on every count while the reward waits, and stays off once it is
            // collected.
            if (record->progressCount >= mission->require && !record->rewardReceived)
                GameEvents::AddNotification(kDailyMissionRedDot);
        }
    } else {
        const int require = StaticGameData::allClearMission()->require;
        auto& allClear = *user->allClearMission;
        allClear.progressCount = std::min(SaturatingAdd(allClear.progressCount, count), require);
        if (allClear.progressCount >= require && !allClear.rewardReceived)
            GameEvents::AddNotification(kDailyMissionRedDot);
    }
    SaveUser();
}

void GameManager::UpdateDailyMissionCount(const RaceActionHistory& missionCount) {
    DailyMissionCheckPoint(DailyMissionType::BOOST_PERFECT,
                           missionCount.perfectBoostCount + missionCount.goodBoostCount);
    DailyMissionCheckPoint(DailyMissionType::USE_LANDING_BOOST,
                           missionCount.landingBoostSuccessCount);
    DailyMissionCheckPoint(DailyMissionType::INGAME_RANKUP, missionCount.rankUpCount);
    DailyMissionCheckPoint(DailyMissionType::CRASH_CAR, missionCount.crashCarCount);
}

void GameManager::CountRaceMissions(const RaceActionHistory& race) {
    SaveTransaction transaction;
    // A retired car did not win, whatever place it was given.
    if (race.rank == 1 && !race.retire) {
        // A won final counts twice, once here and once as an ordinary win below.
        if (race.raceStep == RaceStep::FINAL)
            DailyMissionCheckPoint(DailyMissionType::FINAL_WIN, 1);
        DailyMissionCheckPoint(DailyMissionType::WIN_RACE, 1);
    }
    UpdateDailyMissionCount(race);
}

void GameManager::ReceiveMissionReward(UserDailyMission& record, const Currency& reward) {
    SaveTransaction transaction;
    // The flag is set before the count below, which may find the missions expired and clear the
    // list of records.
    record.rewardReceived = true;
    // The dot goes out before the clear is counted, since that count may complete the all-clear
    // mission and light the same key.
    GameEvents::RemoveNotification(kDailyMissionRedDot);
    IncreaseCurrency(reward, true);
    DailyMissionCheckPoint(DailyMissionType::MISSION_CLEAR, 1);
}

void GameManager::ReceiveAllClearReward(const Currency& reward) {
    SaveTransaction transaction;
    user->allClearMission->rewardReceived = true;
    IncreaseCurrency(reward, true);
    GameEvents::RemoveNotification(kDailyMissionRedDot);
}
