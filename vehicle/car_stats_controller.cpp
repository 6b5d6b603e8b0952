/*
 * Blends each stat between its bounds by a value that the level setters derive from upgrade levels
 * and the value setters store directly.
 */
#include "vehicle/car_stats_controller.hpp"

#include "engine/core/node.hpp"
#include "game/static_game_data.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

float Stat(float min, float max, float value) {
    return min + (max - min) * value;
}

float LevelValue(int level, int maximum) {
    // Both sides are cast first, since integer division would turn every level below the maximum
    // into 0. Level 3 of 10 gives 0.3; the maximum must not be 0.
    return static_cast<float>(level) / static_cast<float>(maximum);
}

}  // namespace

float CarStatsController::GetSpeedLimit() {
    if (!carAIControl)
        carAIControl = GetComponent<CustomCarAIControl>();
    const float limit = Stat(speedMin, speedMax, speedValue);
    const CustomCarAIControl* driver = carAIControl.get();
    // With speedValue 0.5 the limit is 150 + 130 * 0.5 = 215; an AI multiplier of 1.1 makes it
    // 236.5. A car without a driver gets the plain limit.
    return driver && !driver->isUserCar ? limit * driver->aiSpeedMultifly : limit;
}

void CarStatsController::SetSpeedLevel(int level) {
    speedValue = LevelValue(level, StaticGameData::MAX_LEVEL_UPGRADE_SPEED);
}

float CarStatsController::GetBoostSpeedLimit() {
    return GetSpeedLimit() + Stat(boostSpeedMin, boostSpeedMax, boostSpeedValue);
}

void CarStatsController::SetBoostLevel(int level) {
    boostSpeedValue = LevelValue(level, StaticGameData::MAX_LEVEL_UPGRADE_BOOST);
}

float CarStatsController::GetFullTorque() const {
    return Stat(torqueMin, torqueMax, torqueValue);
}

void CarStatsController::SetTorqueLevel(int level) {
    torqueValue = LevelValue(level, StaticGameData::MAX_LEVEL_UPGRADE_TORQUE);
}

float CarStatsController::GetAvoidOtherCarSlow() const {
    // A higher value means less slowing: 0 gives 0.7, 1 gives 0.9.
    return Stat(avoidOtherCarSlowMin, avoidOtherCarSlowMax, avoidOtherCarSlowValue);
}

float CarStatsController::GetLateralWanderDistance() const {
    return Stat(lateralWanderDistanceMin, lateralWanderDistanceMax, lateralWanderDistanceValue);
}
