#pragma once

#include <string_view>

#include "content/sprites/canvas.hpp"

namespace engine::ui {
class Font;
}

namespace content {

/// A word or line set in `font` as a coverage mask `size` design units tall (the em) at the
/// canvas's resolution, slanted to the right by `slant` (x per y) for an italic look.
[[nodiscard]] Mask TextMask(engine::ui::Font& font, std::string_view text, float size,
                            float pixelsPerUnit, float slant = 0.0f);

/// Paints a mask centred on `center` with a fill and an outline `outline` units thick.
void PaintText(Canvas& canvas, const Mask& mask, Vector2 center, const Paint& fill,
               const Color& outlineColor, float outline);

}  // namespace content
