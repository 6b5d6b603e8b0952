/*
 * Checks rotation conventions, scalar helpers and animation curves against values worked out by
 * hand, with tolerances where rounding is expected.
 */
#include <gtest/gtest.h>

#include "engine/math/animation_curve.hpp"
#include "engine/math/math.hpp"

namespace engine {
namespace {

TEST(MathTest, EulerRoundTripsAndFollowsAxisConventions) {
    const Vector3 forward = Euler(0, 90, 0) * kForward;
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);  // positive yaw turns +z towards +x
    const Vector3 pitched = Euler(90, 0, 0) * kForward;
    EXPECT_NEAR(pitched.y, -1.0f, 1e-5f);  // positive pitch is nose down
    for (const Vector3 angles : {Vector3(10, 20, 30), Vector3(350, 100, 5), Vector3(0, 270, 0)}) {
        const Vector3 back = EulerAngles(Euler(angles));
        // Compares the rotations, not the angles, because different Euler triples can describe the
        // same rotation.
        EXPECT_LT(Angle(Euler(back), Euler(angles)), 0.01f);
    }
}

TEST(MathTest, ScalarHelpers) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Sign(-0.5f), -1.0f);
    EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
    // A range of zero length gives 0 where the plain formula would divide by zero.
    EXPECT_FLOAT_EQ(InverseLerp(2, 2, 3), 0.0f);
    // The factor 2 is clamped to 1, so the result stops at the end value.
    EXPECT_FLOAT_EQ(Lerp(0, 10, 2), 10.0f);
    // The shorter way round passes through 0: 20 degrees, not -340.
    EXPECT_FLOAT_EQ(DeltaAngle(350, 10), 20.0f);
    EXPECT_FLOAT_EQ(SignedAngle(kForward, kRight, kUp), 90.0f);
    EXPECT_FLOAT_EQ(PerlinNoise(1.5f, 2.25f), PerlinNoise(1.5f, 2.25f));
}

TEST(MathTest, CurveEvaluatesBetweenKeysAndHoldsEnds) {
    const AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(3.0f), 2.0f);
    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    // A slow start keeps the eased curve below the straight line early on.
    EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
}

}  // namespace
}  // namespace engine
