#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/tween.hpp"

/// The analogue speedometer: a needle that follows the player's speed, smoothed by a tenth of
/// the remaining difference per frame, and shakes during boosts. 135 degrees at standstill,
/// -45 at `maxSpeed`, the stop at -135 (1.5 × `maxSpeed`).
class SpeedGauge final : public engine::Component {
  public:
    engine::Ref<engine::Node> needle;              ///< turned about its local Z axis
    engine::Ref<engine::ui::Tweener> needleTween;  ///< the shake, on the needle's parent
    float maxSpeed = 200.0f;                       ///< km/h of the dial's reference mark
    float angle = 135.0f;                          ///< current needle angle, degrees

    void SetMaxSpeed(float speed) { maxSpeed = speed; }
    /// Once per frame with the player's speed in km/h.
    void UpdateSpeed(float speed);
    void PlayNeedleTween();
    void StopNeedleTween();
    /// The angle the needle is heading for at `speed` km/h.
    [[nodiscard]] float TargetAngle(float speed) const;
};

/// A progress bar: a marker that slides from `minX` (0) to `maxX` (1) along local X. The value
/// is not clamped.
class RaceProgress final : public engine::Component {
  public:
    engine::Ref<engine::Node> currentPoint;
    float minX = 0.0f;
    float maxX = 100.0f;

    void UpdateProgress(float value);
    /// The value last shown.
    [[nodiscard]] float progress() const { return progress_; }

  private:
    float progress_ = 0.0f;
};
