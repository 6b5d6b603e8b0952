/*
 * Eases yaw exponentially toward the car's heading, then caps each step by the turn rate.
 */
#include "race/chase_heading.hpp"

#include <algorithm>
#include <cmath>

#include "engine/math/math.hpp"

void ChaseHeading::Step(float carYaw, float dt) {
    if (dt <= 0.0f)
        return;
    // After dampTime seconds the exponential leaves 1 % of the gap.
    constexpr float kLn100 = 4.60517f;
    const float gap = engine::DeltaAngle(yaw, carYaw);
    const float damped = dampTime > 0.0f ? gap * (1.0f - std::exp(-kLn100 * dt / dampTime)) : gap;
    const float limit = maxTurnRate * dt;
    yaw = engine::Repeat(yaw + std::clamp(damped, -limit, limit), 360.0f);
}
