#pragma once

#include <memory>
#include <vector>

#include "game/car_data.hpp"
#include "game/game_enums.hpp"
#include "game/race_records.hpp"
#include "json/json_type.hpp"

struct User;

/// The current grand prix: one event in one lighting against seven fixed opponents, raced over
/// four steps. One exists at a time, held by the game manager.
struct RaceInfo {
    std::shared_ptr<Race> raceData;  ///< the event (the static record, or an own copy when loaded)
    LightTimeZone lightTimeZone = LightTimeZone::DESERT_MORNING;
    RaceStep raceStep = RaceStep::QUALIFIER_1_2;       ///< the step to be raced next
    int currentStepTryCount = 0;                       ///< always 0; kept in the saved document
    int lapCount = 0;                                  ///< laps per race
    int raceCarCount = 0;                              ///< cars per race, the player's included
    CarDataList aiCarDataList;                         ///< the opponents, raceCarCount - 1 cars
    std::vector<std::shared_ptr<RaceRecord>> records;  ///< results of the finished steps

    /// A new grand prix of `raceData` (referenced): daylight for a profile's very first one
    /// (the store's "first_race" becomes 1), otherwise a random lighting of the event; seven
    /// random opponents.
    [[nodiscard]] static std::shared_ptr<RaceInfo> Create(std::shared_ptr<Race> raceData);

    /// Gives every opponent the player's three upgrade levels. Not saved by itself.
    void UpdateAICarStatsByUserCarData(const User& user);

    JSON_TYPE(RaceInfo) {
        JSON_FIELD(raceData);
        JSON_FIELD(lightTimeZone);
        JSON_FIELD(raceStep);
        JSON_FIELD(currentStepTryCount);
        JSON_FIELD(lapCount);
        JSON_FIELD(raceCarCount);
        JSON_FIELD(aiCarDataList);
        JSON_FIELD(records);
    }
};
