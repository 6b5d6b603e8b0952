// The race view's ranking, lap timing and rubber band.

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/game_manager.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"
#include "race/ingame_view.hpp"
#include "race/lap_time_format.hpp"
#include "race/race_step_title.hpp"
#include "race/race_triggers.hpp"
#include "ui/tween_restart.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"

// The loop returns on its first pass, so only the first lap trigger found is used.
float FindLapLineDistance(const engine::WaypointCircuit& circuit) {
    // The lap trigger of the active round; the circuit's distances start wherever its first
    // waypoint lies.
    for (LabTrigger* line : engine::FindObjectsOfType<LabTrigger>())
        return circuit.FindNearestDistance(line->node().position());
    // No lap trigger was found: 0 is the circuit's own starting point.
    return 0.0f;
}

// Copies the tracker's progress into the ranking data that the session's sort compares. A car
// without a tracker or circuit keeps its last values and is still ranked with them.
void IngameView::UpdateRankData(CustomCarAIControl& carAIControl) {
    auto* tracker = carAIControl.GetComponent<engine::WaypointProgressTracker>();
    engine::WaypointCircuit* circuit = tracker ? tracker->circuit() : nullptr;
    if (!circuit)
        return;
    CarRankingData& data = carAIControl.rankingData;
    data.wayPointIndex = tracker->progressNum();
    data.progressDistance = tracker->progressDistance();
    data.progressPosOnWayPoint = circuit->GetRoutePosition(data.progressDistance);
    data.currentWayPointPos = circuit->waypointRoutePosition(data.wayPointIndex);
}

void IngameView::UpdateRank() {
    std::vector<CustomCarAIControl*> drivers;
    std::vector<RankedCar> cars;
    for (const auto& ref : carAIControlListForRankUpdate) {
        if (CustomCarAIControl* car = ref.get()) {
            UpdateRankData(*car);
            // The slot is the index the driver gets in the push below, so it is read first. The
            // sort reorders cars but not drivers, and the slot leads back from one to the other.
            cars.push_back({&car->rankingData, car->isUserCar, drivers.size()});
            drivers.push_back(car);
        }
    }
    RaceSession& race = session();
    const RankChange change = race.Rank(cars);
    // Rebuilt with the leading car first. References whose car is gone drop out here, since they
    // never entered cars.
    carAIControlListForRankUpdate.clear();
    for (const RankedCar& car : cars) {
        CustomCarAIControl* driver = drivers[car.slot];
        carAIControlListForRankUpdate.emplace_back(driver);
        driver->node().setName(std::to_string(car.ranking->rank) +
                               (driver->isUserCar ? "(user)" : ""));
    }
    // Both flags stay false until the player's first counted crossing, so the HUD is not touched
    // on the grid.
    if (change.rank)
        hud.ShowRank(race.userRank, GameManager::instance()->raceInfo->raceStep == RaceStep::FINAL);
    if (change.lap)
        hud.ShowLap(race.userLab, race.raceFinishLap);
}

void IngameView::TriggerUserLabTime(float currentLapTime, int newLabNum) {
    if (!session_)
        return;
    RaceSession& race = session();
    bool bestRecord = false;
    const LapOutcome outcome = race.OnUserLap(currentLapTime, newLabNum, bestRecord);
    GameManager& game = *GameManager::instance();
    // Stored before the outcome is checked, so a record on an early lap does not wait for the
    // finish.
    if (bestRecord) {
        hud.ShowBestLapTime(race.bestLapTime);
        engine::KeyValueStore& store = SavedStore();
        store.SetFloat(BestTimeKey(*game.raceInfo), race.bestLapTime);
        store.Flush();
    }
    if (outcome != LapOutcome::Finished)
        return;
    if (auto* stats = userDriver()->GetComponent<CarStatsController>())
        stats->SetLevel(UpgradeType::SPEED, 0);
    // The camera sequence is optional; the result popup opens either way.
    if (finishCamera)
        StartSequence(ShowFinishCamera());
    ShowResultPopup(bestRecord);
}

// The lap number is that of the lap being begun: in a race of 3 laps, 3 starts the last lap and 4
// slows the car.
void IngameView::TriggerAILabTime(CustomCarAIControl& aiControl, int newLabNum) {
    // Past its last lap an AI car rolls on at its lowest speed.
    if (session_ && session().LapsDone(newLabNum)) {
        if (auto* stats = aiControl.GetComponent<CarStatsController>())
            stats->SetLevel(UpgradeType::SPEED, 0);
    }
}

// Needs the place from the latest ranking. Both multipliers are overwritten on each call, so a car
// that no longer fits a case falls back to boost 0.75 and speed 1.0.
void IngameView::UpdateAICarStatsByProgressCheckPoint(CustomCarAIControl& car) {
    const RubberBand band =
        session().BandFor(car.rankingData.rank, GameManager::instance()->expectedUserRankNextRace);
    car.aiBoostMultifly = band.boost;
    car.aiSpeedMultifly = band.speed;
}
