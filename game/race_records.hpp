#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/currency.hpp"
#include "game/game_enums.hpp"
#include "json/json_type.hpp"

using CurrencyList = std::vector<std::shared_ptr<Currency>>;

/// Coins and diamonds for one race step (static).
struct RaceReward {
    RaceStep raceStep = RaceStep::QUALIFIER_1_2;
    CurrencyList baseRewardList;  ///< index = finishing place - 1, one entry per car
    CurrencyList winRewardList;   ///< FINAL only: extra prize for places 1 to 3; else empty

    [[nodiscard]] static std::shared_ptr<RaceReward> Create(RaceStep raceStep,
                                                            CurrencyList rewardList,
                                                            CurrencyList winRewardList);
};

/// A grand-prix event (static).
struct Race {
    int raceId = 0;              ///< 1, 2, ... in the events' order
    std::string raceName;        ///< short name used in analytics event names ("DR400")
    std::string logoSpriteName;  ///< UI sprite of the event logo
    std::string stageAssetName;  ///< track asset, loaded as "Stage/<name>"
    std::vector<LightTimeZone> lightTimeZones;  ///< lighting variants the event may use
    /// One reward per round, in round order. Not saved: a race read back from a save finds
    /// its rewards on its static row (`StaticGameData::raceData`).
    std::vector<std::shared_ptr<RaceReward>> rewards;

    JSON_TYPE(Race) {
        JSON_FIELD(raceId);
        JSON_FIELD(raceName);
        JSON_FIELD(logoSpriteName);
        JSON_FIELD(stageAssetName);
        JSON_FIELD(lightTimeZones);
    }
};

/// The player's result in one finished race step.
struct RaceRecord {
    int rank = 0;             ///< finishing place, 1 is first
    float finishTime = 0.0f;  ///< race time in milliseconds

    JSON_TYPE(RaceRecord) {
        JSON_FIELD(rank);
        JSON_FIELD(finishTime);
    }
};

/// What the player did in one race; filled by the race view, read by the daily missions.
struct RaceActionHistory {
    RaceStep raceStep = RaceStep::QUALIFIER_1_2;
    int rank = 0;
    bool retire = false;
    int boostAppearanceCount = 0;
    int perfectBoostCount = 0;
    int goodBoostCount = 0;
    int landingBoostCount = 0;
    int landingBoostSuccessCount = 0;
    int rankUpCount = 0;    ///< overtakes
    int crashCarCount = 0;  ///< collisions with other cars
};

/// Trophies of one event: finals finished first, second and third.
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

/// One race step entered; the profile keeps the five newest.
struct RaceHistory {
    int raceId = 0;
    RaceStep raceStep = RaceStep::QUALIFIER_1_2;  ///< set when the race is finished
    int rank = 0;                 ///< 0 until a race of this entry is finished without retiring
    int outGameUpgradeCount = 0;  ///< upgrades bought while this entry was the newest

    JSON_TYPE(RaceHistory) {
        JSON_FIELD(raceId);
        JSON_FIELD(raceStep);
        JSON_FIELD(rank);
        JSON_FIELD(outGameUpgradeCount);
    }
};
