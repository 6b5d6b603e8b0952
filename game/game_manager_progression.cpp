/*
 * Moves the grand prix from round to round and estimates the finishing place expected of the
 * player in the next race. Each round entered adds a history entry to the profile, and the ranks
 * and upgrade counts in those entries feed the estimate. Only the race info is saved here, so
 * callers must save the user to keep a new entry.
 */
#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/random.hpp"
#include "game/game_manager.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/static_game_data.hpp"

namespace {

constexpr std::size_t kRaceHistoryLength = 5;

// A final fails below third place, any other round below fourth; rank 0, an entry without a
// counted finish, does not fail.
bool Failed(const RaceHistory& entry) {
    return entry.raceStep == RaceStep::FINAL ? entry.rank > 3 : entry.rank > 4;
}

}  // namespace

void GameManager::UpdateNextRace() {
    if (raceInfo->raceStep == RaceStep::FINAL)
        raceInfo = GetRandomRaceInfo();
    else
        raceInfo->raceStep = RaceStepEnumHelper::Next(raceInfo->raceStep);
    AppendRaceHistoryEntry();
    SaveRaceInfo();
}

void GameManager::AppendRaceHistoryEntry() {
    auto history = std::make_shared<RaceHistory>();
    // Round and rank keep their defaults until CountRaceResult fills the newest entry, so this
    // must run before the race does.
    history->raceId = raceInfo->raceData->raceId;
    SaveRaceHistory(std::move(history));
}

std::shared_ptr<RaceInfo> GameManager::GetRandomRaceInfo() const {
    const auto& races = StaticGameData::raceDatas();
    if (races.size() < 2)
        return RaceInfo::Create(races.front());
    const int currentId = raceInfo->raceData->raceId;
    // Redraws until the id differs from the current event's, so the loop ends only if the table
    // holds a second id.
    for (;;) {
        const auto& drawn = races[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(races.size())))];
        if (drawn->raceId != currentId)
            return RaceInfo::Create(drawn);
    }
}

void GameManager::SaveRaceHistory(std::shared_ptr<RaceHistory> history) {
    auto& list = user->raceHistoryList;
    list.push_back(std::move(history));
    if (list.size() > kRaceHistoryLength)
        list.erase(list.begin());
}

float GameManager::GetRecentAverageRankFiveRace() const {
    const auto& list = user->raceHistoryList;
    if (list.empty())
        return -3.0f;
    if (list.size() == 1)
        return 0.0f;
    int rankSum = 0;
    for (const auto& entry : list)
        rankSum += entry->rank;
    // Negative means better than third on average: ranks 1, 2 and 3 give 2 - 3 = -1.
    return static_cast<float>(rankSum) / static_cast<float>(list.size()) - 3.0f;
}

void GameManager::UpdateExpectedUserRank() {
    const auto& history = user->raceHistoryList;
    if (user->raceCount <= 10) {
        expectedUserRankNextRace = 1;
        return;
    }
    if (history.size() >= kRaceHistoryLength &&
        std::all_of(history.begin(), history.end(), [](const auto& e) { return Failed(*e); })) {
        expectedUserRankNextRace = 3;
        return;
    }
    // 32-bit float throughout, each operation in the order of the formula.
    int rankSum = 0;
    int upgradeCount = 0;
    for (const auto& entry : history) {
        rankSum += entry->rank;
        upgradeCount += entry->outGameUpgradeCount;
    }
    const auto n = history.size();
    // Ranks 1 to 5 give 15 / 5 - 4.5 = -1.5. The average is subtracted below, so better results
    // raise the expected place number.
    const float average =
        n == 0 ? -4.5f
               : (n == 1 ? 0.0f : static_cast<float>(rankSum) / static_cast<float>(n) - 4.5f);
    const float stepTerm = StaticGameData::expectedRankRaceStepValueDic().At(raceInfo->raceStep);
    const float grade = GetSelectedUserCar()->gradeValue;
    const float totalLevel = static_cast<float>(GetTotalUpgradeLevel());
    const float maxLevel =
        static_cast<float>(StaticGameData::upgradeKind(UpgradeType::SPEED).maxLevel);
    // A sine of a float argument computed in double and rounded once, as the engine's float
    // sine does.
    const float wave = static_cast<float>(
        std::sin(static_cast<double>(static_cast<float>(user->raceCount) / 1.6f)));
    // For example, race count 16 gives sin(10), about -0.544, so with average -1.5 and two
    // upgrades the bracketed part is 0.816 + 3 + 1.5 - 2 = 3.316.
    const float value = stepTerm +
                        ((wave * -1.5f + 3.0f - average) - static_cast<float>(upgradeCount)) -
                        grade - (totalLevel * 3.0f) / (maxLevel * 3.0f);
    // Round half to even (the default rounding mode).
    const int nearest = static_cast<int>(std::nearbyint(value));
    // 2.5 rounds to 2 and 3.5 to 4; anything lower becomes at least first place.
    expectedUserRankNextRace = std::max(1, nearest);
}

void GameManager::PrepareRace() {
    UpdateExpectedUserRank();
    raceInfo->UpdateAICarStatsByUserCarData(*user);
}

void GameManager::SetLightTimeZone(LightTimeZone zone) {
    raceInfo->lightTimeZone = zone;
    SaveRaceInfo();
}
