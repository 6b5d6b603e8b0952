/*
 * Builds a new grand prix and, before a race, levels its opponents with the player. Creation reads
 * and sets the first-race flag in the store but does not save the grand prix itself; that is left
 * to the caller.
 */
#include "game/race_info.hpp"

#include <utility>

#include "engine/core/random.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"
#include "game/user.hpp"

namespace {
constexpr int kLapCount = 1;
constexpr int kRaceCarCount = 8;  // the player and seven opponents
}  // namespace

std::shared_ptr<RaceInfo> RaceInfo::Create(std::shared_ptr<Race> raceData) {
    auto info = std::make_shared<RaceInfo>();
    engine::KeyValueStore& store = SavedStore();
    if (store.GetInt(SavedKeys::firstRace, 0) != 0 && !raceData->lightTimeZones.empty()) {
        const auto& zones = raceData->lightTimeZones;
        info->lightTimeZone = zones[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(zones.size())))];
    } else {
        // A profile's very first grand prix is raced in daylight.
        info->lightTimeZone = LightTimeZone::DESERT_DAY;
        store.SetInt(SavedKeys::firstRace, 1);
    }
    // The move empties the parameter, so it must follow the choice of lighting, which still reads
    // the event's zones.
    info->raceData = std::move(raceData);
    info->raceStep = RaceStep::QUALIFIER_1_2;
    info->currentStepTryCount = 0;
    info->lapCount = kLapCount;
    info->raceCarCount = kRaceCarCount;
    for (int i = 0; i < info->raceCarCount - 1; ++i)
        info->aiCarDataList.push_back(StaticGameData::GetRandomCarData());
    return info;
}

void RaceInfo::UpdateAICarStatsByUserCarData(const User& user) {
    for (const auto& car : aiCarDataList) {
        // Levels are overwritten, not added to, so preparing the same race twice gives the same
        // opponents.
        for (const auto& [type, level] : user.upgradeLevels)
            car->level(type) = level;
    }
}
