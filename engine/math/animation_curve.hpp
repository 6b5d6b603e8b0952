#pragma once

#include <vector>

namespace engine {

/// A curve of keys with tangents, evaluated by cubic Hermite interpolation; used for easing.
/// Before the first key and after the last the curve holds the end values.
class AnimationCurve {
  public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
        float inTangent = 0.0f;   ///< slope arriving at the key
        float outTangent = 0.0f;  ///< slope leaving the key
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    /// A smooth ease-in-out from (t0, v0) to (t1, v1) with flat ends.
    [[nodiscard]] static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }
    [[nodiscard]] bool empty() const { return keys_.empty(); }

  private:
    std::vector<Key> keys_;
};

}  // namespace engine
