/*
 * Does the arithmetic between a stored stat fraction and the figure the car drives by. Levels come
 * in through SetLevel, which writes level over maximum into the value field that a table of member
 * pointers names for the upgrade kind. The getters blend that fraction into its range on each
 * call, so a changed field counts from the next read. Only the two speed limits also look at the
 * driver.
 */
#include "vehicle/car_stats_controller.hpp"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/core/node.hpp"
#include "game/static_game_data.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

// The speed range 150 to 280 with a value of 0.5 gives 150 + 130 * 0.5 = 215.
float Stat(float min, float max, float value) {
    return min + (max - min) * value;
}

float LevelValue(int level, int maximum) {
    // The casts keep the fraction: level 3 of 5 gives 0.6, where integer division would give 0.
    // `maximum` must not be 0.
    return static_cast<float>(level) / static_cast<float>(maximum);
}

/// The stat each upgrade kind raises, as its range and value fields.
struct UpgradedStatFields {
    UpgradeType type;
    float CarStatsController::*min;
    float CarStatsController::*max;
    float CarStatsController::*value;
};
constexpr UpgradedStatFields kUpgradedStats[] = {
    {UpgradeType::SPEED, &CarStatsController::speedMin, &CarStatsController::speedMax,
     &CarStatsController::speedValue},
    {UpgradeType::TORQUE, &CarStatsController::torqueMin, &CarStatsController::torqueMax,
     &CarStatsController::torqueValue},
    {UpgradeType::BOOST, &CarStatsController::boostSpeedMin, &CarStatsController::boostSpeedMax,
     &CarStatsController::boostSpeedValue},
};

const UpgradedStatFields& FieldsOf(UpgradeType type) {
    const auto found = std::find_if(std::begin(kUpgradedStats), std::end(kUpgradedStats),
                                    [type](const auto& stat) { return stat.type == type; });
    // A new upgrade kind needs its row in kUpgradedStats before SetLevel or UpgradedStat is called
    // with it.
    assert(found != std::end(kUpgradedStats) && "every upgrade kind raises a stat");
    return *found;
}

}  // namespace

float CarStatsController::GetSpeedLimit() {
    if (!carAIControl)
        carAIControl = GetComponent<CustomCarAIControl>();
    const float limit = Stat(speedMin, speedMax, speedValue);
    const CustomCarAIControl* driver = carAIControl.get();
    return driver && !driver->isUserCar ? limit * driver->aiSpeedMultifly : limit;
}

float CarStatsController::GetBoostSpeedLimit() {
    // With both values at 0 and an AI multiplier of 0.9 this is 150 * 0.9 + 30 = 165.
    return GetSpeedLimit() + Stat(boostSpeedMin, boostSpeedMax, boostSpeedValue);
}

float CarStatsController::GetFullTorque() const {
    return Stat(torqueMin, torqueMax, torqueValue);
}

void CarStatsController::SetLevel(UpgradeType type, int level) {
    this->*FieldsOf(type).value = LevelValue(level, StaticGameData::upgradeKind(type).maxLevel);
}

float CarStatsController::UpgradedStat(UpgradeType type) const {
    const UpgradedStatFields& stat = FieldsOf(type);
    return Stat(this->*stat.min, this->*stat.max, this->*stat.value);
}

float CarStatsController::GetAvoidOtherCarSlow() const {
    return Stat(avoidOtherCarSlowMin, avoidOtherCarSlowMax, avoidOtherCarSlowValue);
}

float CarStatsController::GetLateralWanderDistance() const {
    return Stat(lateralWanderDistanceMin, lateralWanderDistanceMax, lateralWanderDistanceValue);
}
