#pragma once

#include <string_view>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/ui/color.hpp"
#include "game/game_enums.hpp"

/// The corner icons: sprite name and whether it is mirrored (left corners use the right
/// corners' icons flipped horizontally; the flip also picks the side the needle swings to and
/// the car steers to).
namespace CornerEnumHelper {
/// "corner_1" to "corner_5"; empty for NONE or a number that names no corner.
[[nodiscard]] std::string_view GetCornerSpriteName(CornerType cornerType);
/// True for the left corners.
[[nodiscard]] bool GetCornerSpriteFlip(CornerType cornerType);
}  // namespace CornerEnumHelper

/// A colour ramp over 0..1: with red, yellow, green, 0 is red, 0.5 yellow, 1 green, blends
/// between. Grey when there are no colours.
struct ChangeSpriteColorByValue {
    std::vector<engine::ui::Color> colors{
        {0.93f, 0.25f, 0.21f, 1.0f}, {1.0f, 0.77f, 0.19f, 1.0f}, {0.25f, 0.76f, 0.29f, 1.0f}};

    [[nodiscard]] engine::ui::Color GetSpriteColor(float val) const;
};

/// A colour of the static tables (r, g, b, a) as an interface colour.
[[nodiscard]] inline engine::ui::Color ToUiColor(const engine::Vector4& c) {
    return {c.x, c.y, c.z, c.w};
}
