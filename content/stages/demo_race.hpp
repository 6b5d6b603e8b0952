#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"
#include "vehicle/custom_car_ai_control.hpp"

struct CarData;

namespace content {

/// A race of computer-driven cars on a registered stage, without the lobby and the race view:
/// for tests, benchmarks and showing a stage. It loads "Stage/<stage>", activates the round's
/// Step node, puts one "Cars/<carId>" per entry of `cars` on the start positions (standing,
/// kinematic) with the round's circuit and the car's own upgrade levels; Start() then does what
/// the end of the countdown does: the race runs, the cars are released with the start boost
/// (25 m/s² for 1 s). Needs the stage and car prefabs registered, and the game manager (made on
/// Start when there is none).
class DemoRace {
  public:
    DemoRace(const std::string& stage, const std::vector<std::shared_ptr<CarData>>& cars,
             int round = 1);

    void Start();

    [[nodiscard]] engine::Node* stage() const { return stage_.get(); }
    [[nodiscard]] engine::WaypointCircuit* circuit() const { return circuit_.get(); }
    /// The drivers in start order (position 1 first); empty refs for cars that were not found.
    [[nodiscard]] const std::vector<engine::Ref<CustomCarAIControl>>& cars() const { return cars_; }

  private:
    engine::Ref<engine::Node> stage_;
    engine::Ref<engine::WaypointCircuit> circuit_;
    std::vector<engine::Ref<CustomCarAIControl>> cars_;
};

}  // namespace content
