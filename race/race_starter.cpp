/*
 * Sets up a race from its RaceInfo: the stage, the cars on their grid slots, their stats and at
 * last the race view. LoadRaceStage comes first, and its stage goes to StartRace, which has
 * PlaceCarOnGrid fill whatever the grid does not hold yet. The slots and waypoints are looked up
 * under the stage's node for the current round.
 */
#include "race/race_starter.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/car_data.hpp"
#include "game/game_manager.hpp"
#include "race/ingame_view.hpp"
#include "services/light_map_switcher.hpp"
#include "services/light_time_zone_enum_helper.hpp"
#include "services/sdk_manager.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

// The stage counts its rounds from 1, so a raceStep of 0 finds "Step_1".
engine::Node* RoundNode(engine::Node& stage, const RaceInfo& raceInfo) {
    return stage.Find(engine::Format("Step_{0}", static_cast<int>(raceInfo.raceStep) + 1));
}

// The body is looked up under a node named after the car's data. If the body, its renderer or the
// decal material is missing, the car keeps the look it has.
void Paint(engine::Node& car, const CarData& carData) {
    engine::Node* body = car.Find("Mesh/" + carData.name + "/Body");
    auto* renderer = body ? body->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer)
        return;
    if (auto material = carData.GetDecalMaterial())
        renderer->setMaterial(std::move(material));
}

void LightUp(engine::Node& car, LightTimeZone zone, bool headLightOn) {
    if (engine::Node* lights = car.Find("Lights")) {
        // The group is switched on even by day; headLightOn then decides for each light's own
        // node.
        lights->SetActive(true);
        for (engine::Light* light : lights->GetComponentsInChildren<engine::Light>(true))
            light->node().SetActive(headLightOn);
    }
    // Without the switcher the particles keep their own material.
    if (!LightMapSwitcher::HasInstance())
        return;
    auto smoke = LightMapSwitcher::instance()->GetCarSmokeMaterial(zone);
    for (auto* particles : car.GetComponentsInChildren<engine::ParticleSystem>(true))
        particles->material = smoke;
}

}  // namespace

engine::Node* LoadRaceStage(const RaceInfo& raceInfo) {
    if (!raceInfo.raceData)
        return nullptr;
    engine::Node* stage = engine::Instantiate("Stage/" + raceInfo.raceData->stageAssetName);
    if (!stage)
        return nullptr;
    // A stage that lacks this round's node is still returned, but no car can be placed on it.
    if (engine::Node* round = RoundNode(*stage, raceInfo))
        round->SetActive(true);
    return stage;
}

// Slots are counted from 1 and positionIndex from 0: index 7 stands on "StartPositionRoot/8".
// Returns null when the round, the slot, the car data or the car's asset is missing.
engine::Node* PlaceCarOnGrid(engine::Node& stage, const RaceInfo& raceInfo, int positionIndex,
                             const std::shared_ptr<CarData>& carData, bool isUserCar,
                             bool headLightOn) {
    engine::Node* round = RoundNode(stage, raceInfo);
    engine::Node* slot =
        round ? round->Find(engine::Format("StartPositionRoot/{0}", positionIndex + 1)) : nullptr;
    // The slot and the data are checked before the car is created, so no car is left in the scene
    // without a place to stand.
    engine::Node* car = slot && carData ? engine::Instantiate("Cars/" + carData->carId()) : nullptr;
    if (!car)
        return nullptr;
    car->SetPositionAndRotation(slot->position(), slot->rotation());
    // The round exists here, since the slot was found under it. Without waypoints the tracker gets
    // a null circuit, and the ranking update then skips the car's progress.
    if (auto* tracker = car->GetComponent<engine::WaypointProgressTracker>()) {
        engine::Node* waypoints = round->Find("Waypoint");
        tracker->SetCircuit(waypoints ? waypoints->GetComponent<engine::WaypointCircuit>()
                                      : nullptr);
    }
    if (auto* driver = car->GetComponent<CustomCarAIControl>())
        driver->isUserCar = isUserCar;
    if (isUserCar) {
        if (auto* stats = car->GetComponent<CarStatsController>()) {
            stats->SetAvoidOtherCarSlowValue(1.0f);
            stats->SetLateralWanderDistanceValue(1.0f);
        }
    }
    // A kinematic body is not moved by gravity or forces, so the car holds its slot while it
    // waits.
    if (auto* body = car->GetComponent<engine::Rigidbody>())
        body->setIsKinematic(true);
    Paint(*car, *carData);
    LightUp(*car, raceInfo.lightTimeZone, headLightOn);
    return car;
}

IngameView* StartRace(engine::Node& stage, RaceGrid& grid) {
    GameManager& game = *GameManager::instance();
    RaceInfo& raceInfo = *game.raceInfo;
    const bool headLightOn =
        LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(raceInfo.lightTimeZone);
    const int opponents = static_cast<int>(raceInfo.aiCarDataList.size());
    // Starts after the cars the grid already holds: with 3 of 7 opponents present, only indices 3
    // to 6 are placed.
    for (int i = static_cast<int>(grid.aiCars.size()); i < opponents; ++i) {
        engine::Node* car =
            PlaceCarOnGrid(stage, raceInfo, i, raceInfo.aiCarDataList[i], false, headLightOn);
        // A car that could not be placed still takes an entry, so aiCars[i] stays matched to
        // aiCarDataList[i], which the stats loop below relies on.
        grid.aiCars.emplace_back(car ? car->GetComponent<CustomCarAIControl>() : nullptr);
    }
    // The player takes the last slot: with a raceCarCount of 8 the index is 7.
    if (!grid.userCar)
        grid.userCar = PlaceCarOnGrid(stage, raceInfo, raceInfo.raceCarCount - 1,
                                      game.GetSelectedUserCar(), true, headLightOn);

    // The phase is reset before the stats are handed out, because the cars' rules are built with
    // this same raceStatus.
    game.raceStatus.Reset();
    game.PrepareRace();
    // Both bounds are needed: the grid may already hold more cars than this race has opponents.
    for (int i = 0; i < static_cast<int>(grid.aiCars.size()) && i < opponents; ++i) {
        if (CustomCarAIControl* driver = grid.aiCars[i].get())
            driver->UpdateCarStats(
                raceInfo.aiCarDataList[i],
                CarRaceRules::Opponent(*raceInfo.aiCarDataList[i], game.raceStatus));
    }
    CustomCarAIControl* user =
        grid.userCar ? grid.userCar->GetComponent<CustomCarAIControl>() : nullptr;
    if (user)
        user->UpdateCarStats(game.GetSelectedUserCar(),
                             {game.user->upgradeLevels, game.autoLandingBoost, &game.raceStatus});

    // Logged before the view is looked up, so the events go out even when there is no race view to
    // show.
    SdkManager& sdk = *SdkManager::Instance();
    sdk.LogRaceCountEvent("start_button_click_{0}", game.user->raceCount);
    if (raceInfo.raceData)
        sdk.LogEvent(engine::Format("race_start_{0}_{1}", raceInfo.raceData->raceName,
                                    std::string(MemberName(raceInfo.raceStep))));

    UIManager& ui = *UIManager::instance();
    if (!ui.HasView(Views::Ingame))
        return nullptr;
    // Shown last, so the view receives cars that are already placed and have their stats.
    auto* view = ui.ShowView<IngameView>(Views::Ingame);
    if (view)
        view->Show(grid.aiCars, grid.userCar.get());
    return view;
}
