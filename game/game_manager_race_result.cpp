#include <utility>

#include "engine/store/key_value_store.hpp"
#include "game/game_manager.hpp"
#include "game/race_pay.hpp"
#include "game/round_pass.hpp"
#include "game/saturating.hpp"
#include "game/save_transaction.hpp"
#include "game/saved_state.hpp"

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

/// The plain reward of the race that has just ended in the current round.
std::shared_ptr<Currency> PlainReward(const RaceInfo& raceInfo, int rank, bool retire,
                                      float progressRate) {
    const std::shared_ptr<RaceReward> row = CurrentRaceReward(raceInfo);
    const std::shared_ptr<Currency> base = PlaceReward(row.get(), rank);
    return retire ? RetireReward(*base, ProgressPercent(progressRate)) : base;
}

void SetRaceRewardDue(const Currency& reward) {
    engine::KeyValueStore& store = SavedStore();
    store.SetInt(SavedKeys::raceRewardDueType, static_cast<int>(reward.type));
    store.SetInt(SavedKeys::raceRewardDue, reward.amount);
}

void ClearRaceRewardDue() {
    engine::KeyValueStore& store = SavedStore();
    store.DeleteKey(SavedKeys::raceRewardDue);
    store.DeleteKey(SavedKeys::raceRewardDueType);
}

}  // namespace

void GameManager::CountRaceResult(int rank, bool retire, float finishTime, float progressRate) {
    SaveTransaction transaction;
    SetRaceRewardDue(*PlainReward(*raceInfo, rank, retire, progressRate));
    if (retire)
        return;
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

std::shared_ptr<Currency> GameManager::RaceRewardDue() const {
    const engine::KeyValueStore& store = SavedStore();
    if (!store.HasKey(SavedKeys::raceRewardDue))
        return nullptr;
    const int amount = store.GetInt(SavedKeys::raceRewardDue, 0);
    const auto type = static_cast<CurrencyType>(store.GetInt(SavedKeys::raceRewardDueType, 0));
    // A damaged value pays nothing rather than taking money or paying a currency not known.
    if (amount < 0 || MemberName(type).empty())
        return nullptr;
    return Currency::Create(type, amount);
}

std::shared_ptr<Currency> GameManager::CollectRaceReward(int multiplier) {
    const std::shared_ptr<Currency> due = RaceRewardDue();
    SaveTransaction transaction;
    ClearRaceRewardDue();
    if (!due)
        return nullptr;
    auto paid = Currency::Create(due->type, SaturatingMultiply(due->amount, multiplier));
    IncreaseCurrency(*paid, true);
    return paid;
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
