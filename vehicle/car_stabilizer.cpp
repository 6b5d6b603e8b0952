/*
 * Eases pitch, then roll, towards the level band by a fraction of the remaining angle per step.
 */
#include "vehicle/car_stabilizer.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"

float CarStabilizer::Pull(float angle, float t) {
    if (angle > 15.0f && angle <= 90.0f)
        return engine::Lerp(angle, 15.0f, t);
    // 345 is 15 degrees on the other side of level: with t 0.06, 300 becomes 302.7.
    if (angle > 90.0f && angle < 345.0f)
        return engine::Lerp(angle, 345.0f, t);
    return angle;
}

void CarStabilizer::FixedUpdate() {
    const float t = engine::Time::deltaTime() * ratateTimeMutiplier;
    engine::Vector3 euler = node().eulerAngles();
    euler.x = Pull(euler.x, t);
    node().setEulerAngles(euler);
    // Read again so that roll starts from the rotation the pitch pull left.
    euler = node().eulerAngles();
    euler.z = Pull(euler.z, t);
    node().setEulerAngles(euler);
}
