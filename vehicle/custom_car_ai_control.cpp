/*
 * Turns a target node and the car's stats into one Move call per fixed step. UpdateCarStats has to
 * hand over the race's rules first, since FixedUpdate does nothing until RaceUnderWay holds. A
 * driving step then runs in order: desired speed, aim point, throttle, steering, boost, Move.
 * Contacts do not steer directly; they leave an avoid deadline, offset and slowdown behind, which
 * the next step reads, just as Boost leaves a remaining time. Update works per frame beside this,
 * looking for terrain below to start the landing boost and to lift the rotation freeze.
 */
#include "vehicle/custom_car_ai_control.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/car_data.hpp"
#include "game/race_status.hpp"
#include "game/static_game_data.hpp"
#include "vehicle/car_stabilizer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_controller.hpp"
#include "vehicle/custom_wheel_effect.hpp"

using engine::Vector3;

namespace {

/// Degrees per radian, as the driver has always written it.
constexpr float kDegrees = 57.29578f;

/// The nearest surface below `origin` along `direction` carries the tag "Terrain" and is
/// closer than `distance`. (A ray of that length finds the same answer as an endless one: only
/// a nearest hit closer than `distance` counts.)
bool TerrainWithin(const Vector3& origin, const Vector3& direction, float distance) {
    engine::RaycastHit hit;
    return engine::Physics::Raycast(origin, direction, hit, distance) && hit.tag() == "Terrain" &&
           hit.distance < distance;
}

}  // namespace

void CustomCarAIControl::Awake() {
    m_CarController = GetComponent<CustomCarController>();
    carStatsController = GetComponent<CarStatsController>();
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    m_CarStabilizer = GetComponent<CarStabilizer>();
    // The seed picks this car's own row of the noise, so that cars do not weave or vary their
    // throttle in step.
    m_RandomPerlin = engine::Random::value() * 100.0f;
    m_MadeMicros = engine::Time::timeMicros();
}

float CustomCarAIControl::ownSeconds() const {
    // From the integer clock: a float of the whole run's time would round by how long ran
    // before.
    return static_cast<float>((engine::Time::timeMicros() - m_MadeMicros) / 1e6);
}

void CustomCarAIControl::Boost(float forceAmount, float forceTime, bool manualBoost) {
    remainBoostingTime = currentBoostingTimeBase = forceTime;
    manualBoosting = manualBoost;
    boostForceAmountFromBoostControl = forceAmount;
}

void CustomCarAIControl::UpdateAvoidTarget(const CustomCarAIControl& otherCarAi) {
    Avoid(otherCarAi.node(), 1.0f);
}

void CustomCarAIControl::Avoid(const engine::Node& other, float slowdown) {
    // Each call moves the deadline, so under lasting contact the swerve ends 0.5 s after the last
    // call.
    m_AvoidOtherCarTime = ownSeconds() + 0.5f;
    m_AvoidOtherCarSlowdown = slowdown;
    const Vector3 local = node().InverseTransformPoint(other.position());
    // A car on the right has a positive local x, so the offset turns negative and the aim point
    // moves left; with a wander distance of 1 m it is -1.
    m_AvoidPathOffset = -engine::Sign(std::atan2(local.x, local.z)) *
                        carStatsController->GetLateralWanderDistance();
}

CarRaceRules CarRaceRules::Opponent(const CarData& car, const RaceStatus& race) {
    CarRaceRules rules{{}, true, &race};
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        rules.levels.Add(kind.type, car.level(kind.type));
    return rules;
}

// The stat levels come from `rules`, not from `statsData`, which is only kept as the car's record.
// A kind without an entry is written as 0, which also clears a level left by an earlier call.
void CustomCarAIControl::UpdateCarStats(std::shared_ptr<CarData> statsData,
                                        const CarRaceRules& rules) {
    carData = std::move(statsData);
    raceRules_ = rules;
    if (CarStatsController* stats = carStatsController.get()) {
        for (const UpgradeKindData& kind : StaticGameData::upgradeKinds()) {
            const int* level = rules.levels.Find(kind.type);
            stats->SetLevel(kind.type, level ? *level : 0);
        }
    }
}

bool CustomCarAIControl::RaceUnderWay() const {
    return raceRules_ && raceRules_->race && raceRules_->race->CarsDrive();
}

bool CustomCarAIControl::LandsItself() const {
    return raceRules_ ? raceRules_->landsItself : !isUserCar;
}

void CustomCarAIControl::StabilizerOn() {
    if (m_CarStabilizer)
        m_CarStabilizer->setEnabled(true);
    // The stabilizer works on pitch and roll, so yaw is held here. Update lifts this freeze again
    // but leaves the stabilizer on.
    if (m_Rigidbody)
        m_Rigidbody->setConstraints(engine::kFreezeRotationY);
}

void CustomCarAIControl::SetTarget(engine::Node* target) {
    m_Target = target;
    m_Driving = true;
}

float CustomCarAIControl::SteeringFor(float angle, float currentSpeed) const {
    const float m = manualSteeringGaugeMultiply;
    // In the guide's zone (a multiplier of one) the car steers as the automatic driver does, so
    // it also straightens out where the corner ends; only under- and over-steer force the side.
    if (!isUserCar || m == 0.0f || std::isnan(m) || std::fabs(m) == 1.0f)
        return engine::Clamp(angle * m_SteerSensitivity, -1.0f, 1.0f) * engine::Sign(currentSpeed);
    // Only the size of the angle counts and the multiplier gives the side: at -10 degrees, 1.5
    // steers 10 * 0.05 * 1.5 = 0.75 to the right, though the target lies left.
    return engine::Clamp(std::fabs(angle) * m_SteerSensitivity * m, -1.0f, 1.0f) *
           engine::Sign(currentSpeed);
}

float CustomCarAIControl::DesiredSpeed(const Vector3& heading) {
    CarStatsController& stats = *carStatsController;
    const float limit =
        remainBoostingTime > 0.0f ? stats.GetBoostSpeedLimit() : stats.GetSpeedLimit();
    const float area = m_CarController->GetAreaSpeedLimit();
    // A positive area limit replaces the boosted limit as well as the normal one.
    const float base = area > 0.0f ? area : limit;
    const float spin =
        glm::length(m_Rigidbody->angularVelocity()) * m_CautiousAngularVelocityFactor;
    float caution = 0.0f;
    switch (m_BrakeCondition) {
        case BrakeCondition::TargetDistance: {
            const float distance = glm::distance(m_Target->position(), node().position());
            // The bounds run backwards so that caution grows as the target gets nearer: 100 m
            // gives 0, 25 m gives 0.75.
            const float distanceCaution =
                engine::InverseLerp(m_CautiousMaxDistance, 0.0f, distance);
            const float spinCaution = engine::InverseLerp(0.0f, m_CautiousMaxAngle, spin);
            caution = std::max(distanceCaution, spinCaution);
            break;
        }
        case BrakeCondition::TargetDirectionDifference: {
            const float cornerAngle = engine::Angle(m_Target->forward(), heading);
            caution = engine::InverseLerp(0.0f, m_CautiousMaxAngle, std::max(spin, cornerAngle));
            break;
        }
        case BrakeCondition::NeverBrake:
            return base;
    }
    // Caution 0.75 on a base of 200 gives 200 - 190 * 0.75 = 57.5; full caution leaves 10.
    return engine::Lerp(base, base * m_CautiousSpeedFactor, caution);
}

Vector3 CustomCarAIControl::AimPoint(float& desiredSpeed) {
    const float time = ownSeconds();
    const engine::Node& target = *m_Target;
    if (time < m_AvoidOtherCarTime) {
        // The speed is scaled in place, so DesiredSpeed has to run before this call and the
        // throttle be worked out after it.
        desiredSpeed *= m_AvoidOtherCarSlowdown;
        return target.position() + target.right() * m_AvoidPathOffset;
    }
    // Stretches the noise from 0..1 to -1..1: 0.75 becomes 0.5, half the wander distance to the
    // right.
    const float wander =
        engine::PerlinNoise(time * m_LateralWanderSpeed, m_RandomPerlin) * 2.0f - 1.0f;
    return target.position() +
           target.right() * wander * carStatsController->GetLateralWanderDistance();
}

void CustomCarAIControl::FixedUpdate() {
    if (!RaceUnderWay() || !m_CarController || !carStatsController || !m_Rigidbody)
        return;
    CustomCarController& controller = *m_CarController;
    if (!m_Target) {
        // Full footbrake and handbrake hold the car. The return comes before the boost code, so a
        // boost's remaining time does not run down here.
        controller.Move(0.0f, 0.0f, -1.0f, 1.0f);
        return;
    }
    const Vector3 velocity = m_Rigidbody->velocity();
    // At low speed the velocity says little about where the car is heading, so the nose stands in;
    // with a limit of 150 the switch is at 15 m/s.
    const Vector3 heading = glm::length(velocity) > carStatsController->GetSpeedLimit() * 0.1f
                                ? velocity
                                : node().forward();
    float desiredSpeed = DesiredSpeed(heading);
    const Vector3 aim = AimPoint(desiredSpeed);

    const float currentSpeed = controller.CurrentSpeed();
    // Braking reacts far harder than accelerating: 10 too slow gives 0.4 throttle, while 1 too
    // fast already gives full brake.
    const float sensitivity = desiredSpeed < currentSpeed ? m_BrakeSensitivity : m_AccelSensitivity;
    float accel = engine::Clamp((desiredSpeed - currentSpeed) * sensitivity, -1.0f, 1.0f);
    const float time = ownSeconds();
    accel *= (1.0f - m_AccelWanderAmount) +
             engine::PerlinNoise(time * m_AccelWanderSpeed, m_RandomPerlin) * m_AccelWanderAmount;

    const Vector3 localAim = node().InverseTransformPoint(aim);
    const float targetAngle = std::atan2(localAim.x, localAim.z) * kDegrees;

    if (!m_Driving) {
        const float steer = engine::Clamp(targetAngle * m_SteerSensitivity, -1.0f, 1.0f) *
                            engine::Sign(currentSpeed);
        controller.Move(steer, 0.0f, -1.0f, 1.0f);
        return;
    }
    const float steer = SteeringFor(targetAngle, currentSpeed);
    if (isUserCar && manualSteeringGaugeMultiply != 0.0f &&
        !std::isnan(manualSteeringGaugeMultiply)) {
        if (steer > 0.1f && controller.m_WheelEffects[1])
            controller.m_WheelEffects[1]->EmitSteerEffect();
        else if (steer < -0.1f && controller.m_WheelEffects[0])
            controller.m_WheelEffects[0]->EmitSteerEffect();
    }
    if (remainBoostingTime > 0.0f) {
        // Acceleration mode leaves the car's mass out: 20 m/s² over 0.5 s adds about 10 m/s before
        // drag and speed caps.
        m_Rigidbody->AddForce(node().forward() * boostForceAmountFromBoostControl,
                              engine::ForceMode::Acceleration);
        remainBoostingTime -= engine::Time::deltaTime();
        if (isUserCar && remainBoostingTime <= 0.0f)
            manualBoosting = false;
    }
    if (engine::Node* flame = boostEffect.get())
        flame->SetActive(remainBoostingTime > 0.0f);
    controller.Move(steer, accel, accel, 0.0f);
    // The distance is taken to the aim point, wander or swerve included. Move has already run, so
    // the braking starts with the next step.
    if (m_StopWhenTargetReached && glm::length(localAim) < m_ReachTargetThreshold)
        m_Driving = false;
}

void CustomCarAIControl::Update() {
    if (readyToLandingAI && LandsItself()) {
        if (!RaceUnderWay())
            return;
        CheckLanding();
    }
    // Clearing constraints that are not set changes nothing, so the ray is spared then.
    engine::Rigidbody* body = m_Rigidbody.get();
    // This ray follows the car's own down axis and is twice as long as CheckLanding's vertical
    // one: a level car 3 m up is released but gets no landing boost yet.
    if (body && body->constraints() != engine::kConstraintsNone &&
        TerrainWithin(node().position(), -node().up(), 4.0f))
        body->setConstraints(engine::kConstraintsNone);
}

void CustomCarAIControl::CheckLanding() {
    if (!TerrainWithin(node().position(), -engine::kUp, 2.0f))
        return;
    // Disarming here gives one boost per landing, until ReadyToLandingBoostAI arms it again.
    readyToLandingAI = false;
    manualBoosting = false;
    currentBoostingTimeBase = remainBoostingTime = 0.5f;
    // An AI car gets 0.75 * 20 = 15 m/s² by default.
    boostForceAmountFromBoostControl = isUserCar ? 20.0f : aiBoostMultifly * 20.0f;
}

void CustomCarAIControl::OnCollisionEnter(const engine::Collision& collision) {
    if (RaceUnderWay() && isUserCar && collision.node &&
        collision.node->GetComponent<CustomCarAIControl>())
        ++userCarCrashCount;
}

void CustomCarAIControl::OnCollisionStay(const engine::Collision& collision) {
    if (isUserCar || !collision.rigidbody || !carStatsController)
        return;
    const auto* other = collision.rigidbody->GetComponent<CustomCarAIControl>();
    if (!other)
        return;
    const Vector3 toOther = other->node().position() - node().position();
    const bool ahead = engine::Angle(node().forward(), toOther) < 90.0f;
    // A car beside or behind still causes the swerve, but the factor 1 keeps the speed; one ahead
    // cuts it to 0.7 at the default stats.
    Avoid(other->node(), ahead ? carStatsController->GetAvoidOtherCarSlow() : 1.0f);
}
