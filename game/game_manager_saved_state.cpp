#include <algorithm>

#include "game/game_manager.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"

// The invariants the operations rely on; a loaded document that breaks one is treated as
// damaged rather than crashing later.
namespace {

template <class List>
bool NoNulls(const List& list) {
    return std::none_of(list.begin(), list.end(), [](const auto& item) { return !item; });
}

bool SoundCar(const CarData* car) {
    return car != nullptr && NoNulls(car->carDecals) && car->selectedDecal() != nullptr;
}

bool SoundCars(const CarDataList& cars) {
    return std::all_of(cars.begin(), cars.end(),
                       [](const auto& car) { return SoundCar(car.get()); });
}

bool SoundUser(const User& user) {
    return SoundCars(user.userCarList) && user.selectedCar() != nullptr &&
           user.upgradeLevels.Contains(UpgradeType::SPEED) &&
           user.upgradeLevels.Contains(UpgradeType::TORQUE) &&
           user.upgradeLevels.Contains(UpgradeType::BOOST) && user.allClearMission != nullptr &&
           NoNulls(user.userDailyMissions) && NoNulls(user.raceAwardList) &&
           NoNulls(user.raceHistoryList);
}

bool SoundRaceInfo(const RaceInfo& info) {
    return info.raceData != nullptr && SoundCars(info.aiCarDataList) && NoNulls(info.records);
}

bool SoundMissions(const DailyMissionList& missions) {
    return NoNulls(missions);
}

}  // namespace

void GameManager::LoadUserData() {
    user = LoadDocument<User>(SavedKeys::user, SoundUser);
    if (user)
        return;
    user = User::Create();
    SaveUser();
}

void GameManager::SaveUser() {
    SaveDocument(SavedKeys::user, *user);
}

void GameManager::LoadRaceInfo() {
    raceInfo = LoadDocument<RaceInfo>(SavedKeys::raceInfo, SoundRaceInfo);
    if (raceInfo)
        return;
    raceInfo = RaceInfo::Create(StaticGameData::raceDatas().front());
    // The new history entry reaches the store with the next save of the profile.
    AppendRaceHistoryEntry();
    SaveRaceInfo();
}

void GameManager::SaveRaceInfo() {
    SaveDocument(SavedKeys::raceInfo, *raceInfo);
}

void GameManager::LoadDailyMission() {
    const auto stored = LoadDocument<DailyMissionList>(SavedKeys::dailyMission, SoundMissions);
    dailyMissions = stored ? *stored : DailyMissionList{};
    // Missing, damaged, empty and expired lists all get a new draw.
    if (DailyMissionsExpired())
        RefreshDailyMission();
}

void GameManager::SaveDailyMission() {
    SaveDocument(SavedKeys::dailyMission, dailyMissions);
}
