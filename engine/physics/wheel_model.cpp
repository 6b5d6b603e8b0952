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

namespace {

// What every step of the tyre solve reads: the speed slips are measured against, whether the car
// is walking pace, and whether the brake holds the wheel still.
struct TyreState {
    float denom;
    bool walking;
    bool locked;
};

// The force that would make tyre and ground speeds meet this step, limited by the curve. A
// locked wheel is held by its brake, so only the body's mass resists.
float ForwardForce(const WheelFrictionCurve& forward, const TyreInput& in, float spin,
                   const TyreState& state) {
    const float slipVelocity = spin * in.radius - in.longVelocity;
    const float wheelTerm = state.locked ? 0.0f : in.radius * in.radius / in.inertia;
    const float longCancel = std::fabs(slipVelocity) / (in.dt * (1.0f / in.longMass + wheelTerm));
    const float longLimit = (state.walking && state.locked)
                                ? forward.Peak() * in.load
                                : forward.Evaluate(slipVelocity / state.denom) * in.load;
    return SignOrZero(slipVelocity) * std::min(longCancel, longLimit);
}

// The force that stops the sideways slide this step, limited by the curve.
float SidewaysForce(const WheelFrictionCurve& sideways, const TyreInput& in,
                    const TyreState& state) {
    const float latCancel = std::fabs(in.latVelocity) * in.latMass / in.dt;
    const float slipAngle = std::atan2(in.latVelocity, state.denom);
    const float latLimit =
        state.walking ? sideways.Peak() * in.load : sideways.Evaluate(slipAngle) * in.load;
    return -SignOrZero(in.latVelocity) * std::min(latCancel, latLimit);
}

// Scales both forces back inside the friction ellipse of the two peaks.
void LimitToFrictionEllipse(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways,
                            float load, float& longForce, float& latForce) {
    const float longMax = forward.Peak() * load;
    const float latMax = sideways.Peak() * load;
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
}

// The road pushes back on the wheel; a locked wheel stays locked while its brake holds.
float SpinAfterRoadReaction(float spin, float longForce, const TyreInput& in, bool locked) {
    const float reaction = longForce * in.radius;
    if (!locked)
        spin -= reaction * in.dt / in.inertia;
    else if (std::fabs(reaction) > in.brakeTorque)
        spin -= SignOrZero(reaction) * (std::fabs(reaction) - in.brakeTorque) * in.dt / in.inertia;
    return spin;
}

// Slips after the step, with the ground speeds the forces lead to.
void SlipsAfterStep(const TyreInput& in, TyreOutput& out) {
    const float longAfter = in.longVelocity + out.longForce * in.dt / in.longMass;
    const float latAfter = in.latVelocity + out.latForce * in.dt / in.latMass;
    const float denomAfter = std::max(std::fabs(longAfter), kLowSpeed);
    out.forwardSlip = (out.spin * in.radius - longAfter) / denomAfter;
    out.sidewaysSlip = std::atan2(latAfter, denomAfter);
}

}  // namespace

TyreOutput SolveTyre(const WheelFrictionCurve& forward, const WheelFrictionCurve& sideways,
                     const TyreInput& in) {
    TyreOutput out;
    out.spin = SpinInAir(in);
    const TyreState state{std::max(std::fabs(in.longVelocity), kLowSpeed),
                          std::fabs(in.longVelocity) < kLowSpeed,
                          in.brakeTorque > 0.0f && out.spin == 0.0f};
    float longForce = ForwardForce(forward, in, out.spin, state);
    float latForce = SidewaysForce(sideways, in, state);
    LimitToFrictionEllipse(forward, sideways, in.load, longForce, latForce);
    out.spin = SpinAfterRoadReaction(out.spin, longForce, in, state.locked);
    out.longForce = longForce;
    out.latForce = latForce;
    SlipsAfterStep(in, out);
    return out;
}

}  // namespace wheel_model
}  // namespace engine
