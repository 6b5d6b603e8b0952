/*
 * Keeps keys sorted by time and interpolates between the two that surround the requested time.
 * Evaluate depends on the order set up by the constructor, which Linear and EaseInOut also go
 * through.
 */
#include "engine/math/animation_curve.hpp"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::sort(keys_.begin(), keys_.end(),
              [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so the slope becomes 0.
    const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0.0f, slope}, {t1, v1, slope, 0.0f}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty())
        return 0.0f;
    if (time <= keys_.front().time)
        return keys_.front().value;
    if (time >= keys_.back().time)
        return keys_.back().value;
    // The early returns guarantee a key on both sides, and the strict comparison makes next later
    // than time, so span is above zero even with duplicate key times.
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const Key& key) { return t < key.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    const float span = b.time - a.time;
    const float t = (time - a.time) / span;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float h00 = 2 * t3 - 3 * t2 + 1;
    const float h10 = t3 - 2 * t2 + t;
    const float h01 = -2 * t3 + 3 * t2;
    const float h11 = t3 - t2;
    // Tangents are slopes per unit of time while t runs from 0 to 1, hence the factor span. Linear
    // from (0, 0) to (2, 10) has slope 5; at time 1 this gives 1.25 + 5 - 1.25 = 5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
