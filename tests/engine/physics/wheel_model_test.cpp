/*
 * Tests the wheel formulas as plain functions, with no runtime or physics world: the friction
 * curve, the brake, the suspension and the tyre solver. Each case feeds in numbers and checks the
 * result against a hand calculation or a physical limit. The tyre tests share a freely rolling
 * wheel as a starting point, then add a slide, motor torque or brake torque to it.
 */
#include "engine/physics/wheel_model.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace engine {
namespace {

using wheel_model::TyreInput;

TEST(WheelFrictionCurve, RisesToTheExtremumThenSettlesOnTheAsymptote) {
    const WheelFrictionCurve curve{0.4f, 1.0f, 0.8f, 0.5f, 2.0f};
    struct Case {
        float slip, value;
    };
    // The last curve value, 2, scales the others: the peak is 1 * 2 at slip 0.4 and the tail 0.5 *
    // 2 from slip 0.8 on. Half way up the value is already 1.5, so the rise is not a straight
    // line. Negative slip gives the same positive value, which leaves the direction to the caller.
    for (const Case& c : {Case{0.0f, 0.0f}, Case{0.2f, 1.5f}, Case{0.4f, 2.0f}, Case{-0.4f, 2.0f},
                          Case{0.6f, 1.5f}, Case{0.8f, 1.0f}, Case{5.0f, 1.0f}}) {
        EXPECT_NEAR(curve.Evaluate(c.slip), c.value, 1e-5f) << c.slip;
    }
    EXPECT_FLOAT_EQ(curve.Peak(), 2.0f);
}

TEST(WheelModel, TheBrakePullsSpinTowardsZeroWithoutReversingIt) {
    // The brake removes 100 * 0.02 / 1 = 2 from the spin in a step. A spin of 1 would become -1,
    // so it stops at 0 instead.
    EXPECT_FLOAT_EQ(wheel_model::ApplyBrake(10.0f, 100.0f, 1.0f, 0.02f), 8.0f);
    EXPECT_FLOAT_EQ(wheel_model::ApplyBrake(-10.0f, 100.0f, 1.0f, 0.02f), -8.0f);
    EXPECT_FLOAT_EQ(wheel_model::ApplyBrake(1.0f, 100.0f, 1.0f, 0.02f), 0.0f);
    // Even the largest finite torque must give exactly zero, not infinity or NaN.
    EXPECT_FLOAT_EQ(wheel_model::ApplyBrake(1e6f, FLT_MAX, 1.0f, 0.02f), 0.0f);
    EXPECT_FLOAT_EQ(wheel_model::ApplyBrake(3.0f, 0.0f, 1.0f, 0.02f), 3.0f);
}

TEST(WheelModel, SuspensionHoldsTheWeightAtTheTargetAndOnlyPushes) {
    const JointSpring spring{30000.0f, 3000.0f, 0.5f};
    EXPECT_FLOAT_EQ(wheel_model::SuspensionForce(spring, 3000.0f, 0.3f, 0.15f, 0.0f), 3000.0f);
    // A fully extended wheel still moving outwards would need a negative force, which would pull
    // the car down; the result is held at 0.
    EXPECT_FLOAT_EQ(wheel_model::SuspensionForce(spring, 3000.0f, 0.3f, 0.0f, -2.0f), 0.0f);
    // The spring alone adds 30000 * 0.05 = 1500 N over these 5 cm, so a rise of more than 10000 N
    // has to come from the stop.
    EXPECT_GT(wheel_model::SuspensionForce(spring, 3000.0f, 0.3f, 0.35f, 0.0f),
              wheel_model::SuspensionForce(spring, 3000.0f, 0.3f, 0.3f, 0.0f) + 10000.0f)
        << "the bump stop past full travel";
}

TyreInput Rolling(float longVelocity, float latVelocity) {
    TyreInput in;
    in.load = 3000.0f;
    in.longVelocity = longVelocity;
    in.latVelocity = latVelocity;
    in.longMass = in.latMass = 300.0f;
    in.radius = 0.35f;
    in.inertia = 1.2f;
    // Spin matches road speed, 20 / 0.35 = 57.1 rad/s for example, so there is no forward slip
    // until a test adds torque.
    in.spin = longVelocity / in.radius;
    in.dt = 0.005f;
    return in;
}

TEST(WheelModel, TyreForceNeverOvershootsTheSlip) {
    const WheelFrictionCurve forward, sideways{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
    for (float lat : {0.001f, 0.05f, 0.5f, 3.0f, -3.0f}) {
        const TyreInput in = Rolling(20.0f, lat);
        const auto out = wheel_model::SolveTyre(forward, sideways, in);
        // Velocity after one step of the returned force. For a slide of 0.001 m/s, 60 N already
        // stops it: 60 * 0.005 / 300 = 0.001. A larger force would reverse the slide and make the
        // car shake from side to side.
        const float latAfter = lat + out.latForce * in.dt / in.latMass;
        EXPECT_LE(std::abs(latAfter), std::abs(lat) + 1e-6f) << lat;
        EXPECT_GE(latAfter * lat, -1e-9f) << "the slide is never pushed to the other side";
    }
    // A big slide saturates at the curve: the force is the sideways friction times the load.
    const auto sliding = wheel_model::SolveTyre(forward, sideways, Rolling(20.0f, 15.0f));
    // The slip angle atan2(15, 20) is 0.64, past the curve's 0.5, so friction is 0.75 and the
    // force -2250 N.
    EXPECT_NEAR(sliding.latForce, -sideways.Evaluate(std::atan2(15.0f, 20.0f)) * 3000.0f, 1.0f);
    EXPECT_GT(sliding.sidewaysSlip, 0.2f);
}

TEST(WheelModel, MotorTorqueBecomesTractionAndTooMuchSpinsTheWheel) {
    const WheelFrictionCurve forward, sideways;
    TyreInput in = Rolling(0.0f, 0.0f);
    in.motorTorque = 300.0f;
    const auto grip = wheel_model::SolveTyre(forward, sideways, in);
    EXPECT_GT(grip.longForce, 0.0f);
    EXPECT_LE(grip.longForce, 300.0f / in.radius + 1.0f) << "no more than the torque gives";
    in.motorTorque = 20000.0f;
    TyreInput spinning = in;
    // Carries just the spin from step to step while the road speed stays 0, as if the car were
    // held. After 0.1 s the wheel is spinning fast enough for the force to be limited by grip and
    // not by torque.
    for (int i = 0; i < 20; ++i)
        spinning.spin = wheel_model::SolveTyre(forward, sideways, spinning).spin;
    const auto out = wheel_model::SolveTyre(forward, sideways, spinning);
    EXPECT_LE(out.longForce, forward.Peak() * in.load + 1e-3f);
    EXPECT_GT(out.forwardSlip, 1.0f);
}

TEST(WheelModel, AtWalkingPaceFrictionIsStatic) {
    const WheelFrictionCurve forward, sideways;
    TyreInput in = Rolling(0.02f, 0.03f);
    in.brakeTorque = 1000.0f;
    const auto out = wheel_model::SolveTyre(forward, sideways, in);
    EXPECT_FLOAT_EQ(out.spin, 0.0f);
    // The force must cancel the speed in one step: 0.02 * 300 / 0.005 = 1200 N backwards, and 1800
    // N sideways for 0.03.
    EXPECT_NEAR(0.02f + out.longForce * in.dt / in.longMass, 0.0f, 1e-6f);
    EXPECT_NEAR(0.03f + out.latForce * in.dt / in.latMass, 0.0f, 1e-6f);
}

TEST(WheelModel, CombinedForcesStayInsideTheFrictionEllipse) {
    const WheelFrictionCurve forward, sideways;
    TyreInput in = Rolling(20.0f, 12.0f);
    in.brakeTorque = FLT_MAX;
    const auto out = wheel_model::SolveTyre(forward, sideways, in);
    // Each force as a share of its own peak. Shares of 0.6 and 0.8 lie just on the limit, since
    // 0.36 + 0.64 = 1, so full braking leaves less grip for the slide.
    const float l = out.longForce / (forward.Peak() * in.load);
    const float s = out.latForce / (sideways.Peak() * in.load);
    EXPECT_LE(l * l + s * s, 1.0f + 1e-4f);
    EXPECT_LT(out.longForce, 0.0f);
    EXPECT_LT(out.latForce, 0.0f);
}

}  // namespace
}  // namespace engine
