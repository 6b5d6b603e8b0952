#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "game/upgrade_levels.hpp"
#include "vehicle/car_ranking_data.hpp"

namespace engine {
class Rigidbody;
}
struct CarData;
class CarStabilizer;
class RaceStatus;
class CarStatsController;
class CustomCarController;

/// What the race hands a car's driver when it puts the car on the grid: the upgrade levels it
/// races on, whether it fires its own landing boosts and the race whose phase says when it
/// drives.
struct CarRaceRules {
    UpgradeLevels levels;  ///< a kind left out races at level 0
    /// Opponents always; the player's car only with the debug switch for automatic landings.
    bool landsItself = true;
    /// The car drives while this race's cars drive, and stands without one. Not owned; it
    /// outlives the race's cars (the game keeps one race status for the whole program).
    const RaceStatus* race = nullptr;

    /// An opponent's rules in `race`: the levels its record carries.
    [[nodiscard]] static CarRaceRules Opponent(const CarData& car, const RaceStatus& race);
};

/// Drives every car of a race, the player's included. At each fixed step it steers at the target
/// that the car's waypoint progress tracker keeps ahead of it, picks a desired speed (the speed
/// limit, lowered by caution before corners and after bumps, raised while boosting, replaced by a
/// track area's limit), turns the speed error into a throttle or brake, adds slow noise to line
/// and throttle, applies boost accelerations and hands it all to the CustomCarController. Speeds
/// compare the controller's miles per hour with the stats' km/h numbers, as the game always has.
/// Once per frame it fires the automatic landing boost and releases the jump's rotation freeze
/// near the ground. Contacts make AI cars slow down behind and swerve away from other cars.
class CustomCarAIControl final : public engine::Component {
  public:
    enum class BrakeCondition { NeverBrake = 0, TargetDirectionDifference = 1, TargetDistance = 2 };

    bool isUserCar = false;
    float m_CautiousSpeedFactor = 0.05f;
    float m_CautiousMaxAngle = 50.0f;  ///< degrees at which caution is full
    float m_CautiousMaxDistance = 100.0f;
    float m_CautiousAngularVelocityFactor = 30.0f;  ///< degrees of caution per radian/second
    float m_SteerSensitivity = 0.05f;
    float m_AccelSensitivity = 0.04f;
    float m_BrakeSensitivity = 1.0f;
    float m_LateralWanderSpeed = 0.1f;
    float m_AccelWanderAmount = 0.1f;
    float m_AccelWanderSpeed = 0.1f;
    BrakeCondition m_BrakeCondition = BrakeCondition::TargetDistance;
    bool m_Driving = true;
    engine::Ref<engine::Node> m_Target;
    bool m_StopWhenTargetReached = false;
    float m_ReachTargetThreshold = 2.0f;
    /// The boost flame, active exactly while a boost runs.
    engine::Ref<engine::Node> boostEffect;
    bool manualSteering = false;
    float manualSteerForce = 0.0f;
    CarRankingData rankingData;
    float m_RandomPerlin = 0.0f;  ///< per-car noise seed, 0..100
    std::shared_ptr<CarData> carData;
    float aiBoostMultifly = 0.75f;
    float aiSpeedMultifly = 1.0f;
    bool manualBoosting = false;  ///< a nitro boost runs (area speed limits do not apply)
    int userCarCrashCount = 0;
    bool grabSteeringWheel = false;
    float currentBoostingTimeBase = 0.0f;           ///< seconds
    float remainBoostingTime = 0.0f;                ///< seconds
    float boostForceAmountFromBoostControl = 0.0f;  ///< metres/second²
    /// Player's car: 0 = automatic steering, otherwise the corner guide's signed multiplier.
    float manualSteeringGaugeMultiply = 0.0f;
    bool readyToLandingAI = false;

    /// A boost of `forceAmount` m/s² for `forceTime` s; replaces a running one.
    void Boost(float forceAmount, float forceTime, bool manualBoost = false);
    /// Swerves away from `otherCarAi` for 0.5 s without slowing down.
    void UpdateAvoidTarget(const CustomCarAIControl& otherCarAi);
    /// Takes the car's record and the race's rules, and sets the speed, boost and torque levels
    /// from them.
    void UpdateCarStats(std::shared_ptr<CarData> statsData, const CarRaceRules& rules);
    /// The race the car was put on lets its cars drive (false off the grid).
    [[nodiscard]] bool RaceUnderWay() const;
    /// The driver fires the car's landing boosts itself: as the race's rules say, and without
    /// rules (a car not put on a grid) for every car but the player's.
    [[nodiscard]] bool LandsItself() const;
    void ReadyToLandingBoostAI() { readyToLandingAI = true; }
    /// Enables the stabilizer and freezes the rotation about the vertical axis.
    void StabilizerOn();
    void SetTarget(engine::Node* target);
    void StopDrive() { m_Driving = false; }
    void SetBrakeCondition(BrakeCondition condition) { m_BrakeCondition = condition; }
    void UpdateManualSteeringGaugeMultiply(float mul) { manualSteeringGaugeMultiply = mul; }
    void SetSteerManual(bool manual) { manualSteering = manual; }
    void GrabSteeringWheel(bool grab) { grabSteeringWheel = grab; }
    void SetManualSteeringForce(float force) { manualSteerForce = force; }

    /// The steering input for a target `angle` degrees off the nose (negative left):
    /// automatic, or with the corner guide's multiplier on the player's car.
    [[nodiscard]] float SteeringFor(float angle, float currentSpeed) const;

    /// Seconds since the car was made: the clock its wander and avoiding run on, so that a race
    /// drives the same whenever in the run it comes.
    [[nodiscard]] float ownSeconds() const;
    /// Time on the car's own clock (ownSeconds) until which it avoids another car, seconds.
    [[nodiscard]] float avoidOtherCarTime() const { return m_AvoidOtherCarTime; }
    /// Desired-speed multiplier while avoiding.
    [[nodiscard]] float avoidOtherCarSlowdown() const { return m_AvoidOtherCarSlowdown; }
    /// Sideways shift of the aim point while avoiding, metres along the target's right.
    [[nodiscard]] float avoidPathOffset() const { return m_AvoidPathOffset; }

  protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

  private:
    [[nodiscard]] float DesiredSpeed(const engine::Vector3& heading);
    [[nodiscard]] engine::Vector3 AimPoint(float& desiredSpeed);
    void Avoid(const engine::Node& other, float slowdown);
    void CheckLanding();

    engine::Ref<CustomCarController> m_CarController;
    engine::Ref<CarStatsController> carStatsController;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    engine::Ref<CarStabilizer> m_CarStabilizer;
    std::int64_t m_MadeMicros = 0;  ///< game time of Awake
    float m_AvoidOtherCarTime = 0.0f;
    float m_AvoidOtherCarSlowdown = 0.0f;
    float m_AvoidPathOffset = 0.0f;
    std::optional<CarRaceRules> raceRules_;  ///< as handed by the race; none off the grid
};
