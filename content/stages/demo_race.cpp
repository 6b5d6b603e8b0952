/*
 * Sets up a computer-driven race in two steps. The constructor builds the stage and a grid of
 * standing cars; Start() then takes the shared race status to Rolling and lets the cars go. In
 * between, the bodies are kinematic and `cars_` holds their drivers in start order.
 */
#include "content/stages/demo_race.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/car_data.hpp"
#include "game/game_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace content {

DemoRace::DemoRace(const std::string& stage, const std::vector<std::shared_ptr<CarData>>& cars,
                   int round) {
    engine::Node* root = engine::Instantiate("Stage/" + stage);
    stage_ = root;
    // A missing stage or Step node ends the setup early: `cars_` stays empty, and Start() then
    // changes nothing but the race status.
    if (!root)
        return;
    engine::Node* step = root->Find(engine::Format("Step_{0}", round));
    if (!step)
        return;
    step->SetActive(true);
    if (engine::Node* waypoints = step->Find("Waypoint"))
        circuit_ = waypoints->GetComponent<engine::WaypointCircuit>();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        engine::Node* slot =
            step->Find(engine::Format("StartPositionRoot/{0}", static_cast<int>(i) + 1));
        engine::Node* car = slot ? engine::Instantiate("Cars/" + cars[i]->carId()) : nullptr;
        if (!car) {
            // An empty ref fills the place, so index i in `cars_` still means start position i +
            // 1.
            cars_.emplace_back();
            continue;
        }
        car->SetPositionAndRotation(slot->position(), slot->rotation());
        if (auto* tracker = car->GetComponent<engine::WaypointProgressTracker>())
            tracker->SetCircuit(circuit_.get());
        if (auto* body = car->GetComponent<engine::Rigidbody>())
            body->setIsKinematic(true);
        auto* driver = car->GetComponent<CustomCarAIControl>();
        if (driver)
            driver->UpdateCarStats(
                cars[i], CarRaceRules::Opponent(*cars[i], GameManager::instance()->raceStatus));
        // A car without a CustomCarAIControl also gets an empty ref; Start() skips it, so its body
        // stays kinematic.
        cars_.emplace_back(driver);
    }
}

void DemoRace::Start() {
    // The demo has no race view: its cars drive at once, as after a countdown.
    RaceStatus& status = GameManager::instance()->raceStatus;
    status.Reset();
    status.Enter(RacePhase::Countdown);
    status.Enter(RacePhase::Rolling);
    for (const auto& ref : cars_) {
        CustomCarAIControl* driver = ref.get();
        if (!driver)
            continue;
        if (auto* body = driver->GetComponent<engine::Rigidbody>())
            body->setIsKinematic(false);
        driver->Boost(25.0f, 1.0f);
    }
}

}  // namespace content
