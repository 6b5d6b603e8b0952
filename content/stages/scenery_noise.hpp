#pragma once

#include <algorithm>

#include "engine/math/math.hpp"
#include "engine/render/color.hpp"

namespace content {

/// 0 at `edge0`, 1 at `edge1`, smooth between (either order).
[[nodiscard]] inline float Smooth(float edge0, float edge1, float x) {
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

/// Two octaves of gradient noise, 0 to 1.
[[nodiscard]] inline float Fbm(float x, float y) {
    return engine::PerlinNoise(x, y) * 0.67f +
           engine::PerlinNoise(x * 2.3f + 17.0f, y * 2.3f) * 0.33f;
}

[[nodiscard]] inline engine::Color Mix(const engine::Color& a, const engine::Color& b, float t) {
    return a * (1.0f - t) + b * t;
}

}  // namespace content
