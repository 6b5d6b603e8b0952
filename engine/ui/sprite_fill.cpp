// Tiled and filled sprite geometry.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/sprite.hpp"

namespace engine::ui {
namespace {

constexpr float kTwoPi = 6.283185307179586f;

// The point where a ray from the centre at `angle` (radians clockwise from +y) leaves the
// rectangle.
Vector2 EdgePoint(const Rect& r, float angle) {
    const Vector2 c = r.center();
    const Vector2 d(std::sin(angle), std::cos(angle));
    const float tx = std::abs(d.x) > 1e-6f ? r.width * 0.5f / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? r.height * 0.5f / std::abs(d.y) : 1e30f;
    return c + d * std::min(tx, ty);
}

}  // namespace

void Sprite::FillTiled(WidgetGeometry& geometry, const SpriteData& sprite) const {
    const Rect r = localRect();
    const Uvs uv = FlippedUvs(sprite);
    const Vector2 tile = spriteSize();
    if (tile.x <= 0.0f || tile.y <= 0.0f)
        return;
    for (float y = r.y; y < r.y + r.height - 1e-4f; y += tile.y) {
        const float h = std::min(tile.y, r.y + r.height - y);
        for (float x = r.x; x < r.x + r.width - 1e-4f; x += tile.x) {
            const float w = std::min(tile.x, r.x + r.width - x);
            geometry.AddQuad(
                {x, y}, {x + w, y + h}, {uv.u0, uv.v0},
                {uv.u0 + (uv.u1 - uv.u0) * w / tile.x, uv.v0 + (uv.v1 - uv.v0) * h / tile.y},
                color());
        }
    }
}

void Sprite::FillFilled(WidgetGeometry& geometry, const SpriteData& sprite) const {
    const float fill = fillAmount();
    if (fill <= 0.0f)
        return;
    const Rect r = localRect();
    const Uvs uv = FlippedUvs(sprite);
    if (fillDirection() != FillDirection::Radial360) {
        // Keep `fill` of the rectangle and of the image along one axis, from its low end (or
        // its high end when inverted).
        const int axis = fillDirection() == FillDirection::Horizontal ? 0 : 1;
        Vector2 lo = r.min();
        Vector2 hi = r.max();
        Vector2 uvLo(uv.u0, uv.v0);
        Vector2 uvHi(uv.u1, uv.v1);
        if (invert()) {
            lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * fill;
            uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * fill;
        } else {
            hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * fill;
            uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * fill;
        }
        geometry.AddQuad(lo, hi, uvLo, uvHi, color());
        return;
    }
    if (fill >= 1.0f) {
        geometry.AddQuad(r.min(), r.max(), {uv.u0, uv.v0}, {uv.u1, uv.v1}, color());
        return;
    }
    // Radial: a fan from the centre over the part of the outline between the two angles,
    // passing through the corners on the way. Inverted fills run anticlockwise from the top,
    // which is the clockwise sector ending at 12 o'clock.
    const float start = invert() ? kTwoPi * (1.0f - fill) : 0.0f;
    const float end = invert() ? kTwoPi : kTwoPi * fill;
    const float corner = std::atan2(r.width, r.height);
    const float corners[4] = {corner, kTwoPi * 0.5f - corner, kTwoPi * 0.5f + corner,
                              kTwoPi - corner};
    std::vector<Vector2> outline{EdgePoint(r, start)};
    for (const float a : corners) {
        if (a > start && a < end)
            outline.push_back(EdgePoint(r, a));
    }
    outline.push_back(EdgePoint(r, end));

    const auto uvAt = [&](Vector2 p) {
        const Vector2 t = (p - r.min()) / r.size();
        return Vector2(uv.u0 + (uv.u1 - uv.u0) * t.x, uv.v0 + (uv.v1 - uv.v0) * t.y);
    };
    const auto first = static_cast<std::uint32_t>(geometry.vertices.size());
    geometry.vertices.push_back({r.center(), uvAt(r.center()), color()});
    for (const Vector2& p : outline)
        geometry.vertices.push_back({p, uvAt(p), color()});
    geometry.AddFan(first);
}

}  // namespace engine::ui
