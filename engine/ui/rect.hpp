#pragma once

#include <algorithm>

#include "engine/math/math.hpp"

namespace engine::ui {

/// An axis-aligned rectangle; in UI space (units, y up) `y` is the bottom edge.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    [[nodiscard]] static Rect FromMinMax(Vector2 min, Vector2 max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    [[nodiscard]] Vector2 min() const { return {x, y}; }
    [[nodiscard]] Vector2 max() const { return {x + width, y + height}; }
    [[nodiscard]] Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    [[nodiscard]] Vector2 size() const { return {width, height}; }
    [[nodiscard]] bool Contains(Vector2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    [[nodiscard]] bool Overlaps(const Rect& o) const {
        return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
    }
    /// The common part of two rectangles (zero size when they do not overlap).
    [[nodiscard]] Rect Intersect(const Rect& o) const {
        const Vector2 lo = glm::max(min(), o.min());
        const Vector2 hi = glm::max(lo, glm::min(max(), o.max()));
        return FromMinMax(lo, hi);
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
