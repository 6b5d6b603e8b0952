#include <algorithm>

#include "game/game_manager.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"

// The invariants the operations rely on, and the ranges of every value the game itself writes;
// a loaded document that breaks one is treated as damaged rather than crashing later or letting
// an edited save pass as earned progress.
namespace {

constexpr int kMaxUpgradeLevel = StaticGameData::MAX_LEVEL_UPGRADE_SPEED;

template <class List>
bool NoNulls(const List& list) {
    return std::none_of(list.begin(), list.end(), [](const auto& item) { return !item; });
}

template <class List, class Check>
bool All(const List& list, Check check) {
    return std::all_of(list.begin(), list.end(), [&](const auto& item) { return check(*item); });
}

// A number read into an enumeration that names none of its members.
template <class E>
bool Known(E value) {
    return !MemberName(value).empty();
}

bool InRange(int value, int low, int high) {
    return value >= low && value <= high;
}

bool SoundLevel(int level) {
    return InRange(level, 0, kMaxUpgradeLevel);
}

bool SoundDecal(const CarDecalData& decal) {
    return Known(decal.unlockCondition) && decal.unlockRequireCount >= 0 &&
           decal.achieveConditionCount >= 0;
}

bool SoundCar(const CarData* car) {
    return car != nullptr && NoNulls(car->carDecals) && car->selectedDecal() != nullptr &&
           All(car->carDecals, SoundDecal) && Known(car->carType) && Known(car->unlockCondition) &&
           SoundLevel(car->speedLevel) && SoundLevel(car->torqueLevel) &&
           SoundLevel(car->boostLevel);
}

bool SoundCars(const CarDataList& cars) {
    return std::all_of(cars.begin(), cars.end(),
                       [](const auto& car) { return SoundCar(car.get()); });
}

bool SoundUpgrades(const engine::OrderedMap<UpgradeType, int>& levels) {
    for (const UpgradeType type : {UpgradeType::SPEED, UpgradeType::TORQUE, UpgradeType::BOOST}) {
        if (!levels.Contains(type) || !SoundLevel(levels.At(type)))
            return false;
    }
    return true;
}

bool SoundCounts(const User& user) {
    return user.coin >= 0 && user.diamond >= 0 && user.attendanceCount >= 0 &&
           user.raceCount >= 0 && user.forceAdWatchCount >= 0;
}

bool SoundUser(const User& user) {
    return SoundCars(user.userCarList) && user.selectedCar() != nullptr &&
           user.userCarList.size() <= StaticGameData::carDataList().size() &&
           SoundUpgrades(user.upgradeLevels) && SoundCounts(user) &&
           user.allClearMission != nullptr && NoNulls(user.userDailyMissions) &&
           NoNulls(user.raceAwardList) && NoNulls(user.raceHistoryList) &&
           All(user.raceHistoryList,
               [](const RaceHistory& entry) { return Known(entry.raceStep); });
}

bool KnownEvent(const Race& race) {
    const auto& events = StaticGameData::raceDatas();
    return std::any_of(events.begin(), events.end(),
                       [&](const auto& event) { return event->raceId == race.raceId; }) &&
           std::all_of(race.lightTimeZones.begin(), race.lightTimeZones.end(),
                       [](LightTimeZone zone) { return Known(zone); });
}

// Every finishing place of an event has a reward, so a race has at most as many cars.
bool SoundCarCount(const RaceInfo& info) {
    const auto* steps = StaticGameData::raceRewards().Find(info.raceData->raceId);
    const int maxCars = steps == nullptr || steps->empty()
                            ? 0
                            : static_cast<int>(steps->front()->baseRewardList.size());
    return InRange(info.raceCarCount, 1, maxCars) &&
           info.aiCarDataList.size() == static_cast<std::size_t>(info.raceCarCount - 1);
}

bool SoundRaceInfo(const RaceInfo& info) {
    return info.raceData != nullptr && KnownEvent(*info.raceData) && Known(info.lightTimeZone) &&
           Known(info.raceStep) && SoundCarCount(info) && SoundCars(info.aiCarDataList) &&
           NoNulls(info.records);
}

bool SoundMissions(const DailyMissionList& missions) {
    return NoNulls(missions) && All(missions, [](const DailyMission& mission) {
               return Known(mission.missionType) &&
                      (mission.reward == nullptr || Known(mission.reward->type));
           });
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
