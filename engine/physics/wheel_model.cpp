#include "engine/physics/wheel_model.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float SignOrZero(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    float value;
    if (s <= extremumSlip) {
        const float t = extremumSlip > 0.0f ? s / extremumSlip : 1.0f;
        value = extremumValue * t * (2.0f - t);  // steep at first, flat at the extremum
    } else if (s < asymptoteSlip) {
        const float t = (s - extremumSlip) / (asymptoteSlip - extremumSlip);
        value = extremumValue + (asymptoteValue - extremumValue) * t * t * (3.0f - 2.0f * t);
    } else {
        value = asymptoteValue;
    }
    return value * stiffness;
}

float WheelFrictionCurve::Peak() const {
    return std::max(extremumValue, asymptoteValue) * stiffness;
}

namespace wheel_model {

float SuspensionForce(const JointSpring& spring, float sprungWeight, float travel,
                      float compression, float compressionSpeed) {
    const float x = std::min(compression, travel);
    float force = sprungWeight + spring.spring * (x - spring.targetPosition * travel) +
                  spring.damper * compressionSpeed;
    if (compression > travel)
        force += 10.0f * spring.spring * (compression - travel);  // bump stop
    return std::max(force, 0.0f);
}

float ApplyBrake(float spin, float brakeTorque, float inertia, float dt) {
    if (brakeTorque <= 0.0f)
        return spin;
    // Compared as torques so that a "lock the wheel" torque of FLT_MAX cannot overflow.
    if (std::fabs(spin) * inertia <= brakeTorque * dt)
        return 0.0f;
    return spin - SignOrZero(spin) * brakeTorque * dt / inertia;
}

float SpinInAir(const TyreInput& in) {
    const float driven = in.spin + (in.motorTorque - in.dampingRate * in.spin) * in.dt / in.inertia;
    return ApplyBrake(driven, in.brakeTorque, in.inertia, in.dt);
}

TyreOutput SolveTyre(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways,
                     const TyreInput& in) {
    TyreOutput out;
    out.spin = SpinInAir(in);
    const float denom = std::max(std::fabs(in.longVelocity), kLowSpeed);
    const bool walking = std::fabs(in.longVelocity) < kLowSpeed;
    const bool locked = in.brakeTorque > 0.0f && out.spin == 0.0f;

    // Forward: the force that would make tyre and ground speeds meet this step, limited by the
    // curve. A locked wheel is held by its brake, so only the body's mass resists.
    const float slipVelocity = out.spin * in.radius - in.longVelocity;
    const float wheelTerm = locked ? 0.0f : in.radius * in.radius / in.inertia;
    const float longCancel = std::fabs(slipVelocity) / (in.dt * (1.0f / in.longMass + wheelTerm));
    const float longLimit = (walking && locked) ? forward.Peak() * in.load
                                                : forward.Evaluate(slipVelocity / denom) * in.load;
    float longForce = SignOrZero(slipVelocity) * std::min(longCancel, longLimit);

    // Sideways: the force that stops the sideways slide this step, limited by the curve.
    const float latCancel = std::fabs(in.latVelocity) * in.latMass / in.dt;
    const float slipAngle = std::atan2(in.latVelocity, denom);
    const float latLimit =
        walking ? sideways.Peak() * in.load : sideways.Evaluate(slipAngle) * in.load;
    float latForce = -SignOrZero(in.latVelocity) * std::min(latCancel, latLimit);

    // Friction ellipse of the two peaks.
    const float longMax = forward.Peak() * in.load;
    const float latMax = sideways.Peak() * in.load;
    if (longMax > 0.0f && latMax > 0.0f) {
        const float e = (longForce / longMax) * (longForce / longMax) +
                        (latForce / latMax) * (latForce / latMax);
        if (e > 1.0f) {
            const float scale = 1.0f / std::sqrt(e);
            longForce *= scale;
            latForce *= scale;
        }
    } else {
        longForce = latForce = 0.0f;
    }

    // The road pushes back on the wheel; a locked wheel stays locked while its brake holds.
    const float reaction = longForce * in.radius;
    if (!locked)
        out.spin -= reaction * in.dt / in.inertia;
    else if (std::fabs(reaction) > in.brakeTorque)
        out.spin -=
            SignOrZero(reaction) * (std::fabs(reaction) - in.brakeTorque) * in.dt / in.inertia;

    out.longForce = longForce;
    out.latForce = latForce;
    // Slips after the step, with the ground speeds this force leads to.
    const float longAfter = in.longVelocity + longForce * in.dt / in.longMass;
    const float latAfter = in.latVelocity + latForce * in.dt / in.latMass;
    const float denomAfter = std::max(std::fabs(longAfter), kLowSpeed);
    out.forwardSlip = (out.spin * in.radius - longAfter) / denomAfter;
    out.sidewaysSlip = std::atan2(latAfter, denomAfter);
    return out;
}

}  // namespace wheel_model
}  // namespace engine
