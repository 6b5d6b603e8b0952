/*
 * Turns speed into a smoothed needle angle and race progress into a marker position. Missing nodes
 * are skipped, but the angle and progress values are still updated.
 */
#include "race/controls/race_gauges.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/math/math.hpp"

float SpeedGauge::TargetAngle(float speed) const {
    // At 100 of 200 km/h this is -90 + 135 = 45 degrees. maxSpeed must not be 0.
    return std::max(speed / maxSpeed * -180.0f + 135.0f, -135.0f);
}

void SpeedGauge::UpdateSpeed(float speed) {
    angle = engine::Lerp(angle, TargetAngle(speed), 0.1f);
    if (needle)
        needle->setLocalEulerAngles({0.0f, 0.0f, angle});
}

void SpeedGauge::PlayNeedleTween() {
    if (!needleTween)
        return;
    needleTween->setEnabled(true);
    needleTween->ResetToBeginning();
    needleTween->PlayForward();
}

void SpeedGauge::StopNeedleTween() {
    if (!needleTween)
        return;
    // Switching the tween off leaves its node at the angle the shake had reached, so the rotation
    // is zeroed by hand.
    needleTween->setEnabled(false);
    needleTween->node().setLocalEulerAngles({0.0f, 0.0f, 0.0f});
}

void RaceProgress::UpdateProgress(float value) {
    progress_ = value;
    if (!currentPoint)
        return;
    engine::Vector3 position = currentPoint->localPosition();
    position.x = minX + (maxX - minX) * value;
    currentPoint->setLocalPosition(position);
}
