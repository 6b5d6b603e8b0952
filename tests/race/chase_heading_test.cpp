#include "race/chase_heading.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/math.hpp"

namespace race_test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;  // seconds

/// Drives a heading behind a car turning at `carRate` degrees a second for `seconds`; returns
/// the largest turn of the heading in one frame (degrees) and leaves the gap in `lag`.
float Follow(ChaseHeading& heading, float& carYaw, float carRate, float seconds, float& lag) {
    float largest = 0.0f;
    for (long frame = 0; frame < std::lround(seconds / kFrame); ++frame) {
        carYaw = engine::Repeat(carYaw + carRate * kFrame, 360.0f);
        const float before = heading.yaw;
        heading.Step(carYaw, kFrame);
        largest = std::max(largest, std::abs(engine::DeltaAngle(before, heading.yaw)));
    }
    lag = std::abs(engine::DeltaAngle(heading.yaw, carYaw));
    return largest;
}

TEST(ChaseHeadingTest, FollowsACornerClosely) {
    ChaseHeading heading;
    float car = 350.0f, lag = 0.0f;
    heading.Snap(car);
    // A hard corner: 60 degrees a second for 1.5 s, across north.
    Follow(heading, car, 60.0f, 1.5f, lag);
    EXPECT_LT(lag, 5.0f) << "degrees behind the car";
    Follow(heading, car, 0.0f, 1.0f, lag);
    EXPECT_LT(lag, 0.1f) << "straight behind once the road is straight";
}

TEST(ChaseHeadingTest, ASpinDoesNotWhipTheCameraRound) {
    ChaseHeading heading;
    float car = 0.0f, lag = 0.0f;
    heading.Snap(car);
    // Two turns in a second and a half, then the car points down the road again.
    const float largest = Follow(heading, car, 480.0f, 1.5f, lag);
    EXPECT_LE(largest, heading.maxTurnRate * kFrame + 1e-3f);
    EXPECT_NEAR(engine::DeltaAngle(car, 0.0f), 0.0f, 0.5f) << "the car points down the road";
    Follow(heading, car, 0.0f, 2.0f, lag);
    EXPECT_LT(lag, 0.5f) << "back behind the car";
}

TEST(ChaseHeadingTest, NoTimeNoTurn) {
    ChaseHeading heading;
    heading.Snap(10.0f);
    heading.Step(90.0f, 0.0f);
    EXPECT_FLOAT_EQ(heading.yaw, 10.0f) << "a paused frame";
}

}  // namespace
}  // namespace race_test
