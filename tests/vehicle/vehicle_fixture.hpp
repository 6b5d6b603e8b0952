#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/runtime.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "game/game_manager.hpp"
#include "tests/support/run_seconds.hpp"
#include "vehicle/car_stabilizer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace vehicle_test {

/// One car's parts, for reading in tests.
struct TestCar {
    engine::Node* node = nullptr;
    engine::Rigidbody* body = nullptr;
    CustomCarAIControl* driver = nullptr;
    CarStatsController* stats = nullptr;
    CustomCarController* controller = nullptr;
    CarStabilizer* stabilizer = nullptr;
    std::array<engine::WheelCollider*, 4> wheels{};
};

/// A run of the game with physics, an in-memory save, the game manager, and a flat ground
/// tagged "Terrain"; cars are 1200 kg boxes on four wheels, driving at a fixed target 200 m
/// ahead.
class VehicleTest : public ::testing::Test {
  protected:
    VehicleTest();
    ~VehicleTest() override;

    /// A car on the grid of the game manager's race (`game().raceStatus`), at level 0.
    TestCar MakeCar(const engine::Vector3& position, bool isUserCar = false);
    [[nodiscard]] GameManager& game() { return *GameManager::instance(); }
    void Steps(int fixedSteps) { runtime_->RunFrames(fixedSteps, 0.02); }
    void Seconds(float seconds) { engine::RunSeconds(*runtime_, seconds); }

  private:
    TestCar Assemble(const engine::Vector3& position, bool isUserCar);

    std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace vehicle_test
