#include <utility>

#include "game/game_manager.hpp"
#include "game/round_pass.hpp"
#include "game/saturating.hpp"
#include "game/save_transaction.hpp"

namespace {

/// The trophy entry of event `raceId`, made when the profile has none yet.
RaceAward& AwardOf(User& user, int raceId) {
    std::shared_ptr<RaceAward> award;
    for (const auto& entry : user.raceAwardList) {
        if (entry->raceId == raceId)
            award = entry;
    }
    if (!award) {
        award = std::make_shared<RaceAward>();
        award->raceId = raceId;
        user.raceAwardList.push_back(award);
    }
    return *award;
}

/// A finish in the first four holds the round's record; a retried round's newest finish
/// replaces the one before, so there is never more than one record per round.
void KeepRoundRecord(RaceInfo& raceInfo, int rank, float finishTime) {
    auto record = std::make_shared<RaceRecord>();
    record->rank = rank;
    record->finishTime = finishTime;
    auto& records = raceInfo.records;
    const auto step = static_cast<std::size_t>(raceInfo.raceStep);
    if (records.size() > step)
        records[step] = std::move(record);
    else
        records.push_back(std::move(record));
}

}  // namespace

void GameManager::CountRaceResult(int rank, bool retire, float finishTime) {
    if (retire)
        return;
    SaveTransaction transaction;
    const int raceId = raceInfo->raceData ? raceInfo->raceData->raceId : 0;
    // The round still to be left after a quit keeps the record it was passed with.
    if (rank >= 1 && rank <= 4 && !RoundPassPending(*raceInfo)) {
        KeepRoundRecord(*raceInfo, rank, finishTime);
        SaveRaceInfo();
    }
    if (raceInfo->raceStep == RaceStep::FINAL && rank >= 1 && rank <= 3) {
        RaceAward& award = AwardOf(*user, raceId);
        int& trophies = rank == 1   ? award.goldTrophyCount
                        : rank == 2 ? award.silverTrophyCount
                                    : award.bronzeTrophyCount;
        trophies = SaturatingAdd(trophies, 1);
    }
    if (!user->raceHistoryList.empty()) {
        RaceHistory& entry = *user->raceHistoryList.back();
        entry.raceId = raceId;
        entry.raceStep = raceInfo->raceStep;
        entry.rank = rank;
    }
    user->raceCount = SaturatingAdd(user->raceCount, 1);
    SaveUser();
}

void GameManager::AdvanceToNextRound() {
    SaveTransaction transaction;
    UpdateNextRace();
    SaveUser();  // the new round's history entry goes with it
}

void GameManager::CountRaceWin(RaceStep raceStep) {
    if (const std::shared_ptr<CarData> car = GetSelectedUserCar()) {
        if (raceStep == RaceStep::FINAL)
            car->UpdateDecalUnlockCondition(CarUnlockCondition::FINAL_WIN_COUNT, 1);
        car->UpdateDecalUnlockCondition(CarUnlockCondition::WIN_RACE_COUNT, 1);
    }
    SaveUser();
}

void GameManager::RearmAdUpgrade() {
    user->adUpgradePossible = true;
    SaveUser();
}

void GameManager::CountForcedAdWatch() {
    user->forceAdWatchCount = SaturatingAdd(user->forceAdWatchCount, 1);
    SaveUser();
}

void GameManager::ResetForcedAdWatchCount() {
    user->forceAdWatchCount = 0;
    SaveUser();
}
