/*
 * Assembles the reward of one race step, moving both prize lists in so that temporaries are not
 * copied.
 */
#include "game/race_records.hpp"

#include <utility>

std::shared_ptr<RaceReward> RaceReward::Create(RaceStep raceStep, CurrencyList rewardList,
                                               CurrencyList winRewardList) {
    auto reward = std::make_shared<RaceReward>();
    reward->raceStep = raceStep;
    reward->baseRewardList = std::move(rewardList);
    reward->winRewardList = std::move(winRewardList);
    return reward;
}
