#include "game/race_pay.hpp"

#include <cmath>

#include "game/race_info.hpp"
#include "game/static_game_data.hpp"

std::shared_ptr<RaceReward> CurrentRaceReward(const RaceInfo& raceInfo) {
    // The static row's: a race read back from a save carries no rewards of its own.
    const Race* event =
        raceInfo.raceData ? StaticGameData::raceData(raceInfo.raceData->raceId) : nullptr;
    if (!event)
        return nullptr;
    for (const auto& row : event->rewards) {
        if (row && row->raceStep == raceInfo.raceStep)
            return row;
    }
    return nullptr;
}

int ProgressPercent(float progressRate) {
    return static_cast<int>(std::lround(progressRate * 100.0f));
}

std::shared_ptr<Currency> PlaceReward(const RaceReward* row, int rank) {
    const int places = row ? static_cast<int>(row->baseRewardList.size()) : 0;
    if (rank >= 1 && rank <= places && row->baseRewardList[rank - 1])
        return row->baseRewardList[rank - 1];
    return Currency::Create(CurrencyType::COIN, 0);
}

std::shared_ptr<Currency> RetireReward(const Currency& base, int progressPercent) {
    // Rounded half to even, as the retirement's share always was.
    const double share = base.amount * progressPercent * 0.01;
    return Currency::Create(base.type, static_cast<int>(std::nearbyint(share)));
}
