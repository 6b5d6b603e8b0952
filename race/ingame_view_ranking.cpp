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
#include "game/round_pass.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"
#include "race/ingame_view.hpp"
#include "race/lap_time_format.hpp"
#include "race/race_step_title.hpp"
#include "race/race_triggers.hpp"
#include "ui/tween_restart.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

// Colours the head-up rank for a place that does not pass the round.
const engine::ui::Color kRankGrey{0.5f, 0.5f, 0.5f, 1.0f};

engine::ui::Color ToColor(const engine::Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

// The loop returns on its first trigger, so any further ones are not looked at. With no trigger
// the result is 0, which puts the lap line at the circuit's own start.
float FindLapLineDistance(const engine::WaypointCircuit& circuit) {
    // The lap trigger of the active round; the circuit's distances start wherever its first
    // waypoint lies.
    for (LabTrigger* line : engine::FindObjectsOfType<LabTrigger>())
        return circuit.FindNearestDistance(line->node().position());
    return 0.0f;
}

// Copies the tracker's state into the car's ranking data for the comparison and the lap share.
// Without a tracker or circuit the old data stays. Lap count and rank are not touched here.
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

// All cars get fresh data before the sort, since comparing a new distance with an old one could
// swap places. Then the places are numbered from 1, and the player's labels are rewritten only
// when their value changes.
void IngameView::UpdateRank() {
    std::vector<CustomCarAIControl*> cars;
    for (const auto& ref : carAIControlListForRankUpdate) {
        // Dead references drop out for good, as the list is rebuilt from these pointers below.
        // ShowRetirePopup takes the list's size as the last place, so that shrinks too.
        if (CustomCarAIControl* car = ref.get()) {
            UpdateRankData(*car);
            cars.push_back(car);
        }
    }
    // Ranked by laps and the distance from the lap line, not by the circuit's waypoint numbers
    // (which restart at its first waypoint, wherever that lies).
    std::sort(cars.begin(), cars.end(), [this](CustomCarAIControl* x, CustomCarAIControl* y) {
        return lapLine.Compare(x->rankingData, y->rankingData) < 0;
    });
    carAIControlListForRankUpdate.assign(cars.begin(), cars.end());
    int rank = 0;
    for (std::size_t i = 0; i < cars.size(); ++i) {
        CarRankingData& data = cars[i]->rankingData;
        data.rank = static_cast<int>(i) + 1;
        cars[i]->node().setName(std::to_string(data.rank) + (cars[i]->isUserCar ? "(user)" : ""));
        if (cars[i]->isUserCar)
            rank = data.rank;
    }
    // Until the player's first lap-line crossing userRank and the labels are left alone, though
    // the cars already carry their own ranks.
    CustomCarAIControl* user = userDriver();
    if (!user || user->rankingData.labCount <= 0)
        return;
    if (rank != userRank) {
        // A smaller number is a better place: going from 5 to 3 counts as one rise. The first
        // ranking, coming from 0, counts as none.
        if (rank < userRank)
            history->rankUpCount += 1;
        userRank = rank;
        // White marks the places that pass the round.
        const bool final = GameManager::instance()->raceInfo->raceStep == RaceStep::FINAL;
        const int passing = final ? 3 : 4;
        const engine::ui::Color white = ToColor(StaticGameData::customColor_White);
        if (engine::ui::Label* label = rankLabel.get()) {
            label->setText(std::to_string(rank));
            label->setColor(rank > passing ? kRankGrey : white);
            if (auto* tween = label->node().GetComponent<engine::ui::TweenScale>())
                RestartForward(*tween);
        }
        if (engine::ui::Label* suffix = rankPrifixLabel.get()) {
            suffix->setText(RankSuffix(rank));
            suffix->setColor(rank <= passing ? white : kRankGrey);
        }
    }
    if (user->rankingData.labCount != userLab) {
        userLab = user->rankingData.labCount;
        if (lapLabel)
            lapLabel->setText(std::to_string(userLab) + "/" + std::to_string(raceFinishLap));
    }
}

// Crossing 1 only starts the timing; crossing n closes lap n - 1. With raceFinishLap at 1, the
// crossing numbered 2 therefore ends the race. The finishing place is the one UpdateRank last
// stored.
void IngameView::TriggerUserLabTime(float currentLapTime, int newLabNum) {
    if (newLabNum == 1) {
        lapTimeUpdate = true;
        return;
    }
    if (!lapTimeUpdate)
        return;
    lapTime = currentLapTime;
    GameManager& game = *GameManager::instance();
    bool bestRecord = false;
    // A best time that rounds to 0 ms stands for none yet, so the first lap sets it. An equal time
    // is no record. Every closed lap is checked, but the panel hears only about the last one.
    if (std::lround(bestLapTime) == 0 || lapTime < bestLapTime) {
        bestLapTime = lapTime;
        if (bestLabTimeLabel)
            bestLabTimeLabel->setText("Best " + FormatLapTime(bestLapTime));
        engine::KeyValueStore& store = SavedStore();
        store.SetFloat(BestTimeKey(*game.raceInfo), bestLapTime);
        store.Flush();
        bestRecord = true;
    }
    if (newLabNum <= raceFinishLap)
        return;
    // Makes any further crossing return at the check above, so the race cannot finish twice.
    lapTimeUpdate = false;
    if (auto* stats = userDriver()->GetComponent<CarStatsController>())
        stats->SetSpeedLevel(0);
    // One record per passed round: a failed round raced again, or a round resumed after a
    // quit on the result screen, adds none.
    if (RaceStepPassed(game.raceInfo->raceStep, userRank, false) &&
        !RoundPassPending(*game.raceInfo)) {
        auto record = std::make_shared<RaceRecord>();
        record->rank = userRank;
        record->finishTime = lapTime;
        game.raceInfo->records.push_back(record);
        // Saved before the panel opens, so quitting during the 3 s wait does not lose the passed
        // round.
        game.SaveRaceInfo();
    }
    if (finishCamera)
        StartSequence(ShowFinishCamera(), "ShowFinishCamera");
    ShowResultPopup(bestRecord);
}

void IngameView::TriggerAILabTime(CustomCarAIControl& aiControl, int newLabNum) {
    // Past its last lap an AI car rolls on at its lowest speed.
    if (newLabNum > raceFinishLap) {
        if (auto* stats = aiControl.GetComponent<CarStatsController>())
            stats->SetSpeedLevel(0);
    }
}

// Steers the field towards the player's expected place. When the player is behind it, the cars
// ahead slow down; when the player is better placed, the cars behind speed up. In the first tenth
// of the lap, and in all other cases, the normal factors are written back, which also undoes an
// earlier case.
void IngameView::UpdateAICarStatsByProgressCheckPoint(CustomCarAIControl& car) {
    const int user = userRank;
    const int expected = GameManager::instance()->expectedUserRankNextRace;
    const int rank = car.rankingData.rank;
    // Each car gets the case it is in now; every case not matched races a normal car.
    if (raceProgressValue > 0.1f && expected < user && rank < user) {
        car.aiBoostMultifly = 0.3f;
        // The further ahead a car is, the less it waits: with the base of 0.7, four places ahead
        // gives 0.7 + 0.2 = 0.9, and from six places on the cap of 1 holds.
        car.aiSpeedMultifly = std::min(1.0f, aiStatsMultiplyByProgress_wait +
                                                 static_cast<float>(std::abs(rank - user)) * 0.05f);
    } else if (raceProgressValue > 0.1f && user < expected && user < rank) {
        car.aiBoostMultifly = 1.0f;
        car.aiSpeedMultifly = aiStatsMultiplyByProgress_chase;
    } else {
        car.aiBoostMultifly = 0.75f;
        car.aiSpeedMultifly = 1.0f;
    }
}
