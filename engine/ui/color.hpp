#pragma once

#include <cstdint>

namespace engine::ui {

/// A colour with straight (not premultiplied) alpha, each channel 0 to 1.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    /// A colour from 0-255 channels: Color::Rgb8(255, 208, 81).
    [[nodiscard]] static constexpr Color Rgb8(int r, int g, int b, int a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// 0xRRGGBBAA, the vertex colour layout of the 2D batch.
    [[nodiscard]] std::uint32_t ToRgba8() const;
    [[nodiscard]] Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;
};

/// Blends from a to b by t, clamped to [0, 1].
[[nodiscard]] Color Lerp(const Color& a, const Color& b, float t);

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace engine::ui
