#pragma once

#include "engine/core/component.hpp"

/// Pulls a flying car's pitch and roll back to within 15 degrees of level at every fixed step
/// while enabled (switched on by a jump and left on for the rest of the race).
class CarStabilizer final : public engine::Component {
  public:
    /// How fast the angles are pulled, per second.
    float ratateTimeMutiplier = 3.0f;

    /// The angle (degrees, 0..360) after one pull: (15, 90] towards 15, (90, 345) towards 345,
    /// anything else unchanged.
    [[nodiscard]] static float Pull(float angle, float t);

  protected:
    void FixedUpdate() override;
};
