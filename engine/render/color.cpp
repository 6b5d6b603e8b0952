/*
 * Packs float colours into 32-bit integers and blends them.
 */
#include "engine/render/color.hpp"

namespace engine {
namespace {

std::uint32_t ToByte(float channel) {
    // Clamping stops a bright channel spilling into its neighbour's byte; adding 0.5 rounds, so
    // 0.5 becomes 128.
    return static_cast<std::uint32_t>(Clamp01(channel) * 255.0f + 0.5f);
}

}  // namespace

std::uint32_t Color::ToRGBA8() const {
    return ToByte(r) << 24 | ToByte(g) << 16 | ToByte(b) << 8 | ToByte(a);
}

Color Lerp(const Color& a, const Color& b, float t) {
    const float k = Clamp01(t);
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k,
            a.a + (b.a - a.a) * k};
}

}  // namespace engine
