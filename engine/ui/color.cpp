#include "engine/ui/color.hpp"

#include "engine/math/math.hpp"

namespace engine::ui {
namespace {

std::uint32_t Channel(float v) {
    // Rounds to nearest without a library call: this runs for every interface vertex.
    return static_cast<std::uint32_t>(Clamp01(v) * 255.0f + 0.5f);
}

}  // namespace

std::uint32_t Color::ToRgba8() const {
    return Channel(r) << 24 | Channel(g) << 16 | Channel(b) << 8 | Channel(a);
}

Color Lerp(const Color& a, const Color& b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace engine::ui
