#pragma once

#include <cstdint>

#include "engine/math/math.hpp"

namespace engine {

/// An RGBA colour with straight (not premultiplied) alpha, each channel 0 to 1 (values above 1 are
/// allowed for light intensities). The one colour type of the renderer, the interface and the game.
struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}

    /// A colour from 0-255 channels: Color::Rgb8(255, 208, 81).
    [[nodiscard]] static constexpr Color Rgb8(int red, int green, int blue, int alpha = 255) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }
    /// From 0xRRGGBBAA bytes (the Batch2D vertex format).
    [[nodiscard]] static constexpr Color FromRGBA8(std::uint32_t rgba) {
        return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 16) & 0xFF) / 255.0f,
                static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgba & 0xFF) / 255.0f};
    }
    /// To 0xRRGGBBAA bytes, each channel clamped to 0..1.
    [[nodiscard]] std::uint32_t ToRGBA8() const;
    [[nodiscard]] constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    [[nodiscard]] Vector4 ToVector4() const { return {r, g, b, a}; }
    [[nodiscard]] Vector3 rgb() const { return {r, g, b}; }
    /// Rec. 709 luminance of the colour channels.
    [[nodiscard]] float grayscale() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }

    friend constexpr Color operator*(const Color& a, const Color& b) {
        return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
    }
    friend constexpr Color operator*(const Color& c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator+(const Color& a, const Color& b) {
        return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    friend constexpr bool operator==(const Color&, const Color&) = default;

    static const Color white, black, clear, gray, red;
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};

/// Blends every channel, t clamped to [0, 1].
[[nodiscard]] Color Lerp(const Color& a, const Color& b, float t);

}  // namespace engine
