/*
 * Turns one set of driver inputs per physics step into wheel torques, velocity corrections and the
 * gear and rev values the engine sound reads. Move runs the whole chain in a fixed order:
 * steering, drive and brakes, speed caps, handbrake, revs, gear, downforce, skid effects and
 * traction control. Two results carry over to the next step: the torque that traction control
 * leaves in m_CurrentTorque, and the gear, which is changed after the revs are worked out. Start
 * must have found the stats and the rigid body, or Move does nothing.
 */
#include "vehicle/custom_car_controller.hpp"

#include <cfloat>
#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/renderer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_wheel_effect.hpp"

using engine::Vector3;
using engine::WheelHit;

namespace {

/// Metres per second to miles per hour.
constexpr float kMilesPerHour = 2.2369363f;
/// Metres per second to km/h.
constexpr float kKmPerHour = 3.6f;

}  // namespace

void CustomCarController::Start() {
    carStats = GetComponent<CarStatsController>();
    if (engine::WheelCollider* wheel = m_WheelColliders[0].get()) {
        if (engine::Rigidbody* body = wheel->attachedRigidbody(); body && m_CentreOfMassOffset)
            body->setCenterOfMass(m_CentreOfMassOffset->localPosition());
    }
    m_MaxHandbrakeTorque = FLT_MAX;
    m_Rigidbody = GetComponent<engine::Rigidbody>();
    renderer_ = engine::Renderer::Of(runtime());
    // With full traction control (1) the car starts at zero torque and builds it up step by step
    // in AdjustTorque; with 0 it has the full torque at once.
    const float full = carStats ? carStats->GetFullTorque() : 0.0f;
    m_CurrentTorque = full - m_TractionControl * full;
}

float CustomCarController::CurrentSpeed() const {
    const engine::Rigidbody* body = m_Rigidbody.get();
    return body ? glm::length(body->velocity()) * kMilesPerHour : 0.0f;
}

// Miles per hour over a km/h limit: at 100 km/h with a limit of 100 this is 62.1 / 100, about
// 0.62. Gear bands and revs are built on this scale.
float CustomCarController::SpeedRatio() const {
    return std::fabs(CurrentSpeed() / carStats->GetSpeedLimit());
}

float CustomCarController::GetTorqueRuntimeBySpeed() const {
    return torqueCurve.Evaluate(CurrentSpeed() / carStats->GetSpeedLimit()) *
           carStats->GetFullTorque();
}

bool CustomCarController::IsUserCar() const {
    const auto* driver = GetComponent<CustomCarAIControl>();
    return driver && driver->isUserCar;
}

void CustomCarController::Move(float steering, float accel, float footbrake, float handbrake) {
    // The helpers called below use both references without checking them again.
    if (!carStats || !m_Rigidbody)
        return;
    steering = engine::Clamp(steering, -1.0f, 1.0f);
    // The driver's signed throttle is split by the two clamps: -0.5 gives accel 0 and brake 0.5,
    // while 0.5 gives accel 0.5 and brake 0.
    accelInput_ = accel = engine::Clamp(accel, 0.0f, 1.0f);
    footbrake = engine::Clamp(footbrake, -1.0f, 0.0f);
    brakeInput_ = -footbrake;
    handbrake = engine::Clamp(handbrake, 0.0f, 1.0f);

    m_SteerAngle = steering * m_MaximumSteerAngle;
    for (std::size_t i = 0; i < 2; ++i) {
        if (m_WheelColliders[i])
            m_WheelColliders[i]->steerAngle = m_SteerAngle;
    }

    SteerHelper();
    ApplyDrive(accel, -footbrake);
    CapSpeed();
    // Must follow ApplyDrive, which writes the brake torque of all wheels and would overwrite the
    // handbrake on the rear ones.
    if (handbrake > 0.0f) {
        for (std::size_t i = 2; i < 4; ++i) {
            if (m_WheelColliders[i])
                m_WheelColliders[i]->brakeTorque = handbrake * m_MaxHandbrakeTorque;
        }
    }
    CalculateRevs();
    GearChanging();
    AddDownForce();
    CheckForWheelSpin();
    TractionControl();
}

void CustomCarController::LateUpdate() {
    if (!renderer_ || !renderer_->drawEachFrame)
        return;
    for (std::size_t i = 0; i < 4; ++i) {
        engine::WheelCollider* wheel = m_WheelColliders[i].get();
        engine::Node* mesh = m_WheelMeshes[i].get();
        if (!wheel || !mesh)
            continue;
        Vector3 position;
        engine::Quaternion rotation;
        wheel->GetWorldPose(position, rotation);
        mesh->SetPositionAndRotation(position, rotation);
    }
}

void CustomCarController::SteerHelper() {
    for (const auto& wheel : m_WheelColliders) {
        WheelHit hit;
        if (wheel)
            wheel->GetGroundHit(hit);
        if (hit.normal == Vector3(0.0f))
            return;  // a wheel in the air: no help, and the old heading is kept
    }
    const float yaw = node().eulerAngles().y;
    // A jump of 10 degrees or more is not applied to the velocity. This covers the wrap from 359
    // to 1, which reads as 358, and a heading changed during a flight. A normal turn of 2 degrees
    // rotates the velocity by 2 * 0.6 = 1.2.
    if (std::fabs(m_OldRotation - yaw) < 10.0f) {
        const engine::Quaternion turn =
            engine::AngleAxis((yaw - m_OldRotation) * m_SteerHelper, engine::kUp);
        m_Rigidbody->setVelocity(turn * m_Rigidbody->velocity());
    }
    m_OldRotation = yaw;
}

// Front drive gives [0, 2), rear drive [2, 4) and four-wheel drive [0, 4).
std::pair<std::size_t, std::size_t> CustomCarController::DrivenWheels() const {
    return {m_CarDriveType == CarDriveType::RearWheelDrive ? 2 : 0,
            m_CarDriveType == CarDriveType::FrontWheelDrive ? 2 : 4};
}

void CustomCarController::ApplyDrive(float accel, float brake) {
    const auto [first, last] = DrivenWheels();
    // The shares of the driven wheels add up to 1, so the drive type does not change the total
    // torque.
    const float share = m_CarDriveType == CarDriveType::FourWheelDrive ? 0.25f : 0.5f;
    for (std::size_t i = first; i < last; ++i) {
        if (m_WheelColliders[i])
            m_WheelColliders[i]->motorTorque = m_CurrentTorque * share * accel;
    }
    const Vector3 velocity = m_Rigidbody->velocity();
    // Decides what the brake input means: above 5 mph and within 50 degrees of the nose it brakes,
    // otherwise it drives the car backwards. In the first case a brake of 0 also releases the
    // brakes.
    const bool movingForward =
        CurrentSpeed() > 5.0f && engine::Angle(node().forward(), velocity) < 50.0f;
    for (const auto& ref : m_WheelColliders) {
        engine::WheelCollider* wheel = ref.get();
        if (!wheel)
            continue;
        if (movingForward) {
            wheel->brakeTorque = m_BrakeTorque * brake;
        } else if (brake > 0.0f) {
            wheel->brakeTorque = 0.0f;
            // Replaces the drive torque set above, and does so on all four wheels whatever the
            // drive type.
            wheel->motorTorque = -m_ReverseTorque * brake;
        }
    }
}

void CustomCarController::CapSpeed() {
    const float speed = glm::length(m_Rigidbody->velocity()) * kKmPerHour;
    const float boostLimit = carStats->GetBoostSpeedLimit();
    if (speed > boostLimit)
        m_Rigidbody->setVelocity(engine::SafeNormalize(m_Rigidbody->velocity()) *
                                 (boostLimit / kKmPerHour));
    // The area limit is applied after the boost limit, so the lower area value wins: at 210 km/h
    // with limits of 200 and 120 the car ends at 120. A nitro boost is held by the first cap
    // alone.
    const auto* driver = GetComponent<CustomCarAIControl>();
    const bool manualBoost = driver && driver->manualBoosting;
    if (!manualBoost && areaSpeedLimit > 0.0f && speed > areaSpeedLimit)
        m_Rigidbody->setVelocity(engine::SafeNormalize(m_Rigidbody->velocity()) *
                                 (areaSpeedLimit / kKmPerHour));
}

void CustomCarController::CalculateGearFactor() {
    const float f = 1.0f / NoOfGears;
    const float target = engine::InverseLerp(f * static_cast<float>(m_GearNum),
                                             f * static_cast<float>(m_GearNum + 1), SpeedRatio());
    // Closes part of the gap per call, so the revs glide after a gear change: a step of 0.02 s
    // moves the factor by a tenth of the way.
    m_GearFactor = engine::Lerp(m_GearFactor, target, engine::Time::deltaTime() * 5.0f);
}

void CustomCarController::CalculateRevs() {
    CalculateGearFactor();
    const float gearNumFactor = static_cast<float>(m_GearNum) / NoOfGears;
    // With the default boundary of 1 the range always ends at 1 and its start rises with the gear:
    // gear 0 spans 0 to 1, gear 2 spans 0.64 to 1. A gear factor of 0.5 then gives revs of 0.5 and
    // 0.82.
    const float revsRangeMin = ULerp(0.0f, m_RevRangeBoundary, CurveFactor(gearNumFactor));
    const float revsRangeMax = ULerp(m_RevRangeBoundary, 1.0f, gearNumFactor);
    revs_ = ULerp(revsRangeMin, revsRangeMax, m_GearFactor);
}

void CustomCarController::GearChanging() {
    const float f = 1.0f / NoOfGears;
    const float r = SpeedRatio();
    if (m_GearNum > 0 && r < f * static_cast<float>(m_GearNum))
        --m_GearNum;
    if (r > f * static_cast<float>(m_GearNum + 1) && m_GearNum < NoOfGears - 1)
        ++m_GearNum;
}

// Pushes along the car's own down axis, also in the air: at 20 m/s the default factor gives 2000
// newtons.
void CustomCarController::AddDownForce() {
    engine::WheelCollider* wheel = m_WheelColliders[0].get();
    engine::Rigidbody* body = wheel ? wheel->attachedRigidbody() : nullptr;
    if (body)
        body->AddForce(-node().up() * m_Downforce * glm::length(body->velocity()));
}

bool CustomCarController::AnySkidSoundPlaying() const {
    for (const auto& effect : m_WheelEffects) {
        if (effect && effect->PlayingAudio())
            return true;
    }
    return false;
}

void CustomCarController::CheckForWheelSpin() {
    const bool userCar = IsUserCar();
    for (std::size_t i = 0; i < 4; ++i) {
        engine::WheelCollider* wheel = m_WheelColliders[i].get();
        CustomWheelEffect* effect = m_WheelEffects[i].get();
        if (!wheel)
            continue;
        WheelHit hit;
        wheel->GetGroundHit(hit);
        const bool slipping = std::fabs(hit.forwardSlip) >= m_SkidSlipLimit ||
                              std::fabs(hit.sidewaysSlip) >= m_SkidSlipLimit;
        if (!effect)
            continue;
        if (slipping) {
            if (i >= 2)
                effect->EmitTyreSmoke();
            // One skid sound serves the whole car, so a second slipping wheel does not start
            // another. The wheel whose effect is playing stops it when it grips again, and another
            // slipping wheel can then take over.
            if (!AnySkidSoundPlaying() && userCar)
                effect->PlayAudio();
            continue;
        }
        if (effect->PlayingAudio() && userCar)
            effect->StopAudio();
        effect->EndSkidTrail();
    }
}

void CustomCarController::TractionControl() {
    // The speed, and so the curve's torque, is the same for every driven wheel.
    const float curveTorque = GetTorqueRuntimeBySpeed();
    // Each driven wheel adjusts the one shared torque in turn. With four driven wheels and one
    // spinning, a step changes it by -10 + 30 = +20, before the curve's cap.
    const auto [first, last] = DrivenWheels();
    for (std::size_t i = first; i < last; ++i) {
        WheelHit hit;
        if (m_WheelColliders[i])
            m_WheelColliders[i]->GetGroundHit(hit);
        AdjustTorque(hit.forwardSlip, curveTorque);
    }
}

void CustomCarController::AdjustTorque(float forwardSlip, float curveTorque) {
    // The slip is signed, so a negative one never cuts torque. Once the torque is below zero it is
    // raised again even while the wheel spins, which keeps it from falling further than one
    // decrement under zero.
    if (forwardSlip >= m_SlipLimit && m_CurrentTorque >= 0.0f) {
        m_CurrentTorque -= 10.0f * m_TractionControl;
        return;
    }
    m_CurrentTorque += 10.0f * m_TractionControl;
    if (m_CurrentTorque > curveTorque)
        m_CurrentTorque = curveTorque;
}
