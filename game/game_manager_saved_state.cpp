#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/format.hpp"

#include "game/game_manager.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"

// What a loaded document needs before the operations can rely on it; each repair follows the
// rule of `DocumentRepairs` and is told in the player's words. Only a grand prix of an event the
// game does not have cannot be put right.
namespace {

constexpr int kMost = std::numeric_limits<int>::max();
// A race is one lap; a saved grand prix may ask for more, up to a race a player can sit through
// (ten laps of the longest track is a quarter of an hour). 0 laps would be won at the start.
constexpr int kMaxLapCount = 10;

void RepairDecal(CarDecalData& decal, const std::string& car, DocumentRepairs& repairs) {
    const std::string what = car + "'s paint " + decal.decalName;
    repairs.Known(decal.unlockCondition, what + " condition");
    repairs.Clamp(decal.unlockRequireCount, 0, kMost, what + " goal");
    repairs.Clamp(decal.achieveConditionCount, 0, kMost, what + " progress");
}

// A car without paint schemes gets those of its model in the game's table.
bool RepairCarDecals(CarData& car, DocumentRepairs& repairs) {
    const std::string what = "car " + car.name;
    repairs.DropEmpty(car.carDecals, what + "'s paints");
    if (car.carDecals.empty()) {
        const auto& models = StaticGameData::carDataList();
        const auto model = std::find_if(models.begin(), models.end(),
                                        [&](const auto& m) { return m->carId() == car.carId(); });
        if (model == models.end())
            return false;
        car.carDecals = CarData::Clone(**model)->carDecals;
        repairs.Note(what + "'s paints were missing and are the model's own");
    }
    for (const auto& decal : car.carDecals)
        RepairDecal(*decal, what, repairs);
    repairs.ClampIndex(car.selectedDecalIndex, car.carDecals.size(), what + "'s selected paint");
    return true;
}

bool RepairCar(CarData& car, DocumentRepairs& repairs) {
    const std::string what = "car " + car.name;
    repairs.Known(car.carType, what + "'s type");
    repairs.Known(car.unlockCondition, what + "'s condition");
    repairs.Clamp(car.unlockRequireCount, 0, kMost, what + "'s price");
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        repairs.Clamp(car.level(kind.type), 0, kind.maxLevel, what + "'s " + kind.name + " level");
    return RepairCarDecals(car, repairs);
}

// The cars that cannot be put right are dropped.
void RepairCars(CarDataList& cars, const std::string& what, DocumentRepairs& repairs) {
    repairs.DropEmpty(cars, what);
    const auto broken = std::remove_if(cars.begin(), cars.end(),
                                       [&](const auto& car) { return !RepairCar(*car, repairs); });
    if (broken != cars.end()) {
        repairs.Note(engine::Format("{0} of {1} the game does not know removed",
                                    std::distance(broken, cars.end()), what));
        cars.erase(broken, cars.end());
    }
}

// The three levels in their order, each 0 to 100; a missing one is 0.
void RepairUpgrades(UpgradeLevels& levels, DocumentRepairs& repairs) {
    UpgradeLevels ordered;
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds()) {
        const std::string words = std::string("the ") + kind.name + " upgrade level";
        int level = 0;
        if (levels.Contains(kind.type))
            level = levels.At(kind.type);
        else
            repairs.Note(words + " was missing and is 0");
        repairs.Clamp(level, 0, kind.maxLevel, words);
        ordered.Add(kind.type, level);
    }
    levels = std::move(ordered);
}

void RepairMissionProgress(UserDailyMission& progress, DocumentRepairs& repairs) {
    repairs.Clamp(progress.progressCount, 0, kMost, "a mission's progress");
}

void RepairCounts(User& user, DocumentRepairs& repairs) {
    repairs.Clamp(user.coin, 0, kMost, "coins");
    repairs.Clamp(user.diamond, 0, kMost, "diamonds");
    repairs.Clamp(user.attendanceCount, 0, kMost, "days attended");
    repairs.Clamp(user.raceCount, 0, kMost, "races finished");
    repairs.Clamp(user.forceAdWatchCount, 0, kMost, "ads in a row");
    for (const auto& entry : user.shopCarAdWatchCountDic)
        repairs.Clamp(user.shopCarAdWatchCountDic.At(entry.first), 0, kMost,
                      "ads watched for " + entry.first);
}

void RepairGarage(User& user, DocumentRepairs& repairs) {
    RepairCars(user.userCarList, "your cars", repairs);
    const std::size_t models = StaticGameData::carDataList().size();
    if (user.userCarList.size() > models) {
        repairs.Note(engine::Format("{0} cars beyond the game's {1} removed",
                                    user.userCarList.size() - models, models));
        user.userCarList.resize(models);
    }
    if (user.userCarList.empty()) {
        user.userCarList = User::Create()->userCarList;
        repairs.Note("no car was left, so the free car is back");
    }
    repairs.ClampIndex(user.selectedCarIndex, user.userCarList.size(), "the selected car");
}

bool RepairUser(User& user, DocumentRepairs& repairs) {
    RepairCounts(user, repairs);
    RepairGarage(user, repairs);
    RepairUpgrades(user.upgradeLevels, repairs);
    repairs.DropEmpty(user.userDailyMissions, "mission entries");
    for (const auto& progress : user.userDailyMissions)
        RepairMissionProgress(*progress, repairs);
    repairs.MakeIfEmpty(user.allClearMission, "the all-clear mission");
    RepairMissionProgress(*user.allClearMission, repairs);
    repairs.DropEmpty(user.raceAwardList, "trophy entries");
    for (const auto& award : user.raceAwardList) {
        repairs.Clamp(award->goldTrophyCount, 0, kMost, "gold trophies");
        repairs.Clamp(award->silverTrophyCount, 0, kMost, "silver trophies");
        repairs.Clamp(award->bronzeTrophyCount, 0, kMost, "bronze trophies");
    }
    repairs.DropEmpty(user.raceHistoryList, "race history entries");
    for (const auto& entry : user.raceHistoryList)
        repairs.Known(entry->raceStep, "a past race's round");
    return true;
}

// The event of the grand prix must be one of the game's; its track is always the event's own
// (a saved name of a track that does not exist would leave the race waiting for it).
bool RepairEvent(Race& race, DocumentRepairs& repairs) {
    const Race* event = StaticGameData::raceData(race.raceId);
    if (!event)
        return false;
    if (race.stageAssetName != event->stageAssetName) {
        repairs.Note("the track \"" + race.stageAssetName + "\" does not exist; the event's own " +
                     "track is raced");
        race.stageAssetName = event->stageAssetName;
    }
    for (LightTimeZone& zone : race.lightTimeZones)
        repairs.Known(zone, "a lighting of the event");
    return true;
}

// Every finishing place of an event has a reward, so a race has at most as many cars; the
// opponents are the cars beside the player's.
void RepairField(RaceInfo& info, DocumentRepairs& repairs) {
    const Race* event = StaticGameData::raceData(info.raceData->raceId);
    const int maxCars = event == nullptr || event->rewards.empty()
                            ? 1
                            : static_cast<int>(event->rewards.front()->baseRewardList.size());
    repairs.Clamp(info.raceCarCount, 1, maxCars, "cars in a race");
    RepairCars(info.aiCarDataList, "opponents", repairs);
    const auto opponents = static_cast<std::size_t>(info.raceCarCount - 1);
    if (info.aiCarDataList.size() > opponents) {
        info.aiCarDataList.resize(opponents);
    } else if (info.aiCarDataList.size() < opponents) {
        repairs.Note(engine::Format("cars in a race set to {0}, the opponents there are and you",
                                    info.aiCarDataList.size() + 1));
        info.raceCarCount = static_cast<int>(info.aiCarDataList.size()) + 1;
    }
}

bool RepairRaceInfo(RaceInfo& info, DocumentRepairs& repairs) {
    if (info.raceData == nullptr || !RepairEvent(*info.raceData, repairs))
        return false;
    repairs.Known(info.lightTimeZone, "the lighting");
    repairs.Known(info.raceStep, "the round");
    repairs.Clamp(info.currentStepTryCount, 0, kMost, "tries of the round");
    repairs.Clamp(info.lapCount, 1, kMaxLapCount, "laps per race");
    RepairField(info, repairs);
    repairs.DropEmpty(info.records, "round results");
    return true;
}

bool RepairMissions(DailyMissionList& missions, DocumentRepairs& repairs) {
    repairs.DropEmpty(missions, "missions");
    for (const auto& mission : missions) {
        repairs.Known(mission->missionType, "a mission's kind");
        // A goal of 0 or less would be reached before anything was done.
        repairs.Clamp(mission->require, 1, kMost, "the goal of \"" + mission->missionTitle + "\"");
        if (mission->reward != nullptr) {
            repairs.Known(mission->reward->type, "a mission's reward");
            repairs.Clamp(mission->reward->amount, 0, kMost, "a mission's reward");
        }
    }
    return true;
}

}  // namespace

void GameManager::LoadUserData() {
    user = LoadDocument<User>(SavedKeys::user, RepairUser);
    if (user)
        return;
    user = User::Create();
    SaveUser();
}

void GameManager::SaveUser() {
    SaveDocument(SavedKeys::user, *user);
}

void GameManager::LoadRaceInfo() {
    raceInfo = LoadDocument<RaceInfo>(SavedKeys::raceInfo, RepairRaceInfo);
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
    const auto stored = LoadDocument<DailyMissionList>(SavedKeys::dailyMission, RepairMissions);
    dailyMissions = stored ? *stored : DailyMissionList{};
    // Missing, damaged, empty and expired lists all get a new draw.
    if (DailyMissionsExpired())
        RefreshDailyMission();
}

void GameManager::SaveDailyMission() {
    SaveDocument(SavedKeys::dailyMission, dailyMissions);
}
