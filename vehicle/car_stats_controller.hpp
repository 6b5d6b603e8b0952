#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/game_enums.hpp"

class CustomCarAIControl;

/// Turns a car's upgrade levels into its physical limits. Each stat is min + (max - min) * value,
/// unclamped, so a value above 1 gives a stat beyond the maximum. Speeds are km/h, torque is the
/// wheel motor torque in newton-metres, the wander distance is metres. The minimum and maximum
/// fields may be overridden per car template; the values start at 0.
class CarStatsController final : public engine::Component {
  public:
    /// The driver on the same car; found on first use of GetSpeedLimit when empty.
    engine::Ref<CustomCarAIControl> carAIControl;
    float speedMin = 150.0f;
    float speedMax = 280.0f;
    float speedValue = 0.0f;
    float boostSpeedMin = 30.0f;
    float boostSpeedMax = 200.0f;
    float boostSpeedValue = 0.0f;
    float torqueMin = 2000.0f;
    float torqueMax = 4000.0f;
    float torqueValue = 0.0f;
    float avoidOtherCarSlowMin = 0.7f;
    float avoidOtherCarSlowMax = 0.9f;
    float avoidOtherCarSlowValue = 0.0f;
    float lateralWanderDistanceMin = 1.0f;
    float lateralWanderDistanceMax = 8.0f;
    float lateralWanderDistanceValue = 0.0f;

    /// Top speed, km/h; an AI car's (not the player's) times its driver's aiSpeedMultifly.
    [[nodiscard]] float GetSpeedLimit();
    void SetSpeedValue(float value) { speedValue = value; }
    /// GetSpeedLimit plus the boost part; the AI multiplier applies to the base part only.
    [[nodiscard]] float GetBoostSpeedLimit();
    void SetBoostValue(float value) { boostSpeedValue = value; }
    [[nodiscard]] float GetFullTorque() const;
    void SetTorqueValue(float value) { torqueValue = value; }

    /// Sets the stat an upgrade kind raises (speed, torque, the boost part) to `level` of the
    /// kind's maximum.
    void SetLevel(UpgradeType type, int level);
    /// That stat as it stands, without the AI multiplier: km/h or newton-metres.
    [[nodiscard]] float UpgradedStat(UpgradeType type) const;
    /// Desired-speed multiplier after bumping into a car ahead.
    [[nodiscard]] float GetAvoidOtherCarSlow() const;
    void SetAvoidOtherCarSlowValue(float value) { avoidOtherCarSlowValue = value; }
    /// Sideways wander and avoidance offset, metres.
    [[nodiscard]] float GetLateralWanderDistance() const;
    void SetLateralWanderDistanceValue(float value) { lateralWanderDistanceValue = value; }
};
