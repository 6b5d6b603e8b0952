#pragma once

#include "engine/math/math.hpp"

/// Where a car's paint texture keeps what: the car's body is box-projected onto one square
/// texture shared by its meshes and its decal painter, so a stripe painted at a place along the
/// car lands at that place on every body. Car space: x right, y up, z forward, metres.
///
///   rows   0..80   the right side, seen from the right (front to the right)
///   rows  80..160  the left side, mirrored (front to the right as well)
///   rows 160..240  the top, the car's length across, its width down (left side first)
///   columns 240..256 of rows 0..80: the front (left half) and rear (right half) bands
///   row   240..256 flat patches: white, paint, accent, dark
namespace content::decal {

constexpr int kSize = 256;
constexpr int kLengthPixels = 240;
constexpr int kBandPixels = 80;

constexpr float kRear = -2.3f;  ///< z of the texture's first column
constexpr float kFront = 2.3f;  ///< z of its last
constexpr float kTop = 1.0f;    ///< y of a side's first row (anything higher samples it)
constexpr float kBottom = -0.55f;
constexpr float kHalfWidth = 1.0f;  ///< x of the top band's last row
constexpr float kPixelsPerMetre = kLengthPixels / (kFront - kRear);

/// Flat colours for parts that carry their own vertex colour (white) or follow the decal.
enum class Patch { White = 0, Paint = 1, Accent = 2, Dark = 3 };

[[nodiscard]] inline engine::Vector2 Texel(float column, float row) {
    return {column / kSize, row / kSize};
}
[[nodiscard]] inline float Column(float z) {
    return engine::Clamp((z - kRear) * kPixelsPerMetre, 0.5f, kLengthPixels - 0.5f);
}
[[nodiscard]] inline float SideRow(float y) {
    return engine::Clamp((kTop - y) * kPixelsPerMetre, 0.5f, kBandPixels - 0.5f);
}
/// A point of the right (x > 0) or left side.
[[nodiscard]] inline engine::Vector2 SideUv(float y, float z, bool right) {
    return Texel(Column(z), SideRow(y) + (right ? 0.0f : kBandPixels));
}
[[nodiscard]] inline engine::Vector2 TopUv(float x, float z) {
    const float row = (x + kHalfWidth) * 0.5f / kHalfWidth * kBandPixels;
    return Texel(Column(z), 2 * kBandPixels + engine::Clamp(row, 0.5f, kBandPixels - 0.5f));
}
/// A point of a face looking forward or back: the band of heights at the texture's edge.
[[nodiscard]] inline engine::Vector2 EndUv(float y, bool front) {
    return Texel(front ? 244.0f : 252.0f, SideRow(y));
}
[[nodiscard]] inline engine::Vector2 PatchUv(Patch patch) {
    return Texel(30.0f + 60.0f * static_cast<float>(patch), 248.0f);
}

}  // namespace content::decal
