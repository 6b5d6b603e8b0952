#pragma once

#include <array>
#include <utility>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/animation_curve.hpp"
#include "engine/math/math.hpp"

namespace engine {
class Renderer;
class Rigidbody;
class WheelCollider;
}  // namespace engine
class CarStatsController;
class CustomWheelEffect;

/// Which wheels the engine drives.
enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };

/// The physical car: turns the driver's inputs, once per fixed step, into steering angles and
/// wheel torques on four wheel colliders, caps the speed, helps the car hold its heading, presses
/// it onto the road, cuts torque when the driven wheels spin, and works out a gear and an engine
/// rev value for the engine sound.
///
/// Units, kept exactly as the game has always mixed them: `CurrentSpeed` is miles per hour; the
/// stats are km/h numbers; the hard caps compare km/h with km/h, but the gear, rev and
/// torque-curve ratios put miles per hour against the km/h speed limit directly (about 0.62 at
/// the limit). Wheels 0 and 1 are the front (steered) wheels, 2 and 3 the rear ones.
class CustomCarController final : public engine::Component {
  public:
    static constexpr int NoOfGears = 5;

    CarDriveType m_CarDriveType = CarDriveType::FourWheelDrive;
    std::array<engine::Ref<engine::WheelCollider>, 4> m_WheelColliders;
    std::array<engine::Ref<engine::Node>, 4> m_WheelMeshes;
    std::array<engine::Ref<CustomWheelEffect>, 4> m_WheelEffects;
    /// Its local position becomes the rigid body's centre of mass.
    engine::Ref<engine::Node> m_CentreOfMassOffset;
    float m_MaximumSteerAngle = 25.0f;  ///< degrees at full steering input
    float m_SteerHelper = 0.6f;         ///< share of each heading change given to the velocity
    float m_TractionControl = 1.0f;     ///< 0 to 1
    /// Torque fraction as a function of CurrentSpeed / GetSpeedLimit().
    engine::AnimationCurve torqueCurve;
    float m_ReverseTorque = 500.0f;     ///< newton-metres per wheel at full reverse
    float m_MaxHandbrakeTorque = 0.0f;  ///< set to the largest float at start
    float m_Downforce = 100.0f;         ///< newtons per metre/second of speed
    /// Speed limit of the track area the car is in, km/h; 0 = none (set by speed triggers).
    float areaSpeedLimit = 0.0f;
    float m_RevRangeBoundary = 1.0f;
    float m_SlipLimit = 0.3f;  ///< slip above which traction control cuts the torque
    /// Slip above which a wheel smokes, lays a skid mark and starts the skid sound. Far below
    /// m_SlipLimit: the engine reports the slip left after the tyre's grip has acted, which is
    /// zero while the tyre holds and only grows once it slides (a rear tyre at the limit in a
    /// full-lock corner at 60 km/h reads about 0.05), so 0.3 would hide nearly every skid.
    float m_SkidSlipLimit = 0.03f;
    float m_BrakeTorque = 2000.0f;  ///< newton-metres per wheel at full brake

    /// The only driving input, once per fixed step: steering -1..1 (positive right), accel 0..1,
    /// footbrake -1..0 (the driver passes its signed throttle in both), handbrake 0..1.
    void Move(float steering, float accel, float footbrake, float handbrake);

    /// The torque curve's value at the current speed ratio, times the full torque.
    [[nodiscard]] float GetTorqueRuntimeBySpeed() const;
    [[nodiscard]] float GetAreaSpeedLimit() const { return areaSpeedLimit; }
    void SetAreaSpeedLimit(float speed) { areaSpeedLimit = speed; }

    /// Rigid-body speed in miles per hour.
    [[nodiscard]] float CurrentSpeed() const;
    [[nodiscard]] float CurrentSteerAngle() const { return m_SteerAngle; }
    [[nodiscard]] float BrakeInput() const { return brakeInput_; }
    [[nodiscard]] float AccelInput() const { return accelInput_; }
    /// Engine revs 0..1 for the engine sound.
    [[nodiscard]] float Revs() const { return revs_; }
    [[nodiscard]] int gearNum() const { return m_GearNum; }
    [[nodiscard]] float gearFactor() const { return m_GearFactor; }
    [[nodiscard]] float currentTorque() const { return m_CurrentTorque; }
    [[nodiscard]] bool AnySkidSoundPlaying() const;

    static float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }
    static float ULerp(float from, float to, float value) {
        return (1.0f - value) * from + value * to;
    }

  protected:
    void Start() override;
    /// Poses the visible wheels on their colliders, once per drawn frame: nothing reads them
    /// but the picture, so a run that draws nothing (headless play) poses nothing.
    void LateUpdate() override;

  private:
    void SteerHelper();
    void ApplyDrive(float accel, float brake);
    void CapSpeed();
    void CalculateGearFactor();
    void CalculateRevs();
    void GearChanging();
    void AddDownForce();
    void CheckForWheelSpin();
    void TractionControl();
    /// One driven wheel's traction control; `curveTorque` is the torque curve's at this speed.
    void AdjustTorque(float forwardSlip, float curveTorque);
    [[nodiscard]] bool IsUserCar() const;
    /// The indices [first, last) of the wheels the engine drives.
    [[nodiscard]] std::pair<std::size_t, std::size_t> DrivenWheels() const;
    [[nodiscard]] float SpeedRatio() const;

    engine::Ref<CarStatsController> carStats;
    engine::Ref<engine::Rigidbody> m_Rigidbody;
    const engine::Renderer* renderer_ = nullptr;  // poses the wheel meshes only when it draws
    float m_SteerAngle = 0.0f;
    int m_GearNum = 0;
    float m_GearFactor = 0.0f;
    float m_OldRotation = 0.0f;
    float m_CurrentTorque = 0.0f;
    float revs_ = 0.0f;
    float accelInput_ = 0.0f;
    float brakeInput_ = 0.0f;
};
