#pragma once

// The tyre and suspension model behind WheelCollider, as plain functions of one wheel's state so
// that it can be read and tested on its own.
//
// Suspension. Compression x runs from 0 (wheel hanging at full travel) to the suspension distance
// (wheel pushed fully up). The spring holds the car at the target position: its force along the
// ground normal is  Fz = sprungWeight + spring * (x - target * distance) + damper * dx/dt,  never
// negative (the wheel can only push). Past full compression a stiff bump stop takes over.
//
// Slip. The contact patch moves over the ground with v_long (along the wheel's rolling
// direction) and v_lat (across it, positive to the right); the tyre surface turns with
// spin * radius. Forward slip is the slip ratio (spin * radius - v_long) / max(|v_long|, 1 m/s):
// positive when the wheel spins faster than the ground (driving), negative when it drags
// (braking), -1 for a locked wheel. Sideways slip is the slip angle atan2(v_lat, max(|v_long|,
// 1 m/s)) in radians, positive when the patch slides to the right.
//
// Force. Each friction curve turns |slip| into a friction coefficient; times the load Fz and the
// curve's stiffness it gives the force magnitude, directed against the slip. Two limits keep the
// model calm at 50 Hz: (1) a force never exceeds the one that would cancel the slip velocity
// within this step (so the wheel cannot overshoot and shake), and (2) the combined force stays
// inside the friction ellipse of the two curves' peaks. At walking pace (below 1 m/s) the
// sideways force, and the forward force of a braked wheel, become static friction: whatever
// cancels the slip, up to the peak, so a parked car does not creep.
//
// Spin. Motor torque drives the wheel, the longitudinal force acts back on it (force * radius),
// bearing damping slows it; the brake then pulls the spin towards zero but never through zero.

#include "engine/math/math.hpp"

namespace engine {

/// Friction coefficient as a function of |slip|: rises from 0 to the extremum (value at
/// extremumSlip), eases to the asymptote (value at asymptoteSlip) and stays there.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;  ///< multiplies the whole curve (grip of the surface and tyre)

    [[nodiscard]] float Evaluate(float slip) const;
    /// The largest coefficient the curve reaches, stiffness included.
    [[nodiscard]] float Peak() const;
};

/// Suspension spring settings.
struct JointSpring {
    float spring = 35000.0f;      ///< newtons per metre of compression
    float damper = 4500.0f;       ///< newtons per metre/second of compression speed
    float targetPosition = 0.5f;  ///< rest position as a share of the travel, 0 = hanging, 1 = up
};

namespace wheel_model {

/// Speed below which slips are measured against 1 m/s and friction turns static, metres/second.
inline constexpr float kLowSpeed = 1.0f;

/// Suspension force along the contact normal, newtons (>= 0).
[[nodiscard]] float SuspensionForce(const JointSpring& spring, float sprungWeight, float travel,
                                    float compression, float compressionSpeed);

/// One wheel on the ground for one step.
struct TyreInput {
    float load = 0.0f;          ///< Fz, newtons
    float longVelocity = 0.0f;  ///< contact patch over the ground along the rolling direction, m/s
    float latVelocity = 0.0f;   ///< the same across, positive to the right, m/s
    float longMass = 0.0f;      ///< this wheel's share of the body's effective mass along, kg
    float latMass = 0.0f;       ///< the same across, kg
    float spin = 0.0f;         ///< wheel angular velocity, radians/second, positive rolling forward
    float radius = 0.5f;       ///< metres
    float inertia = 1.0f;      ///< wheel moment of inertia, kg m²
    float motorTorque = 0.0f;  ///< newton-metres, positive drives forward
    float brakeTorque = 0.0f;  ///< newton-metres, >= 0
    float dampingRate = 0.25f;  ///< bearing damping torque per radian/second
    float dt = 0.02f;           ///< step, seconds
};

struct TyreOutput {
    float longForce = 0.0f;  ///< on the body along the rolling direction, newtons
    float latForce = 0.0f;   ///< on the body to the right, newtons
    float spin = 0.0f;       ///< wheel angular velocity after the step
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
};

[[nodiscard]] TyreOutput SolveTyre(const WheelFrictionCurve& forward,
                                   const WheelFrictionCurve& sideways, const TyreInput& in);

/// Spin of a wheel in the air after one step: motor, damping and brake only.
[[nodiscard]] float SpinInAir(const TyreInput& in);

/// The brake pulls `spin` towards zero by torque * dt / inertia without reversing it.
[[nodiscard]] float ApplyBrake(float spin, float brakeTorque, float inertia, float dt);

}  // namespace wheel_model
}  // namespace engine
