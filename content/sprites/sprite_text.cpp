/*
 * Turns a string into a coverage mask, one float per pixel, and lays such masks on a canvas with
 * an optional outline. Masks are measured in pixels but placed in canvas units, so the density
 * given when building one should match that of the canvas that receives it. Color enters only at
 * painting, which lets one mask serve for both outline and fill.
 */
#include "content/sprites/sprite_text.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.hpp"
#include "engine/ui/text_layout.hpp"

namespace content {

// Works in two passes: the first rasterizes the glyphs and finds pen positions, ascent and
// descent; the second copies them into a mask whose size is then known. Empty text gives a blank
// mask 2 pixels wide and 1 high.
Mask TextMask(engine::ui::Font& font, std::string_view text, float size, float pixelsPerUnit,
              float slant) {
    // Never below 1 pixel, even for tiny text. Size 14 at 2 pixels per unit gives 28.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(size * pixelsPerUnit)));
    std::vector<engine::ui::GlyphBitmap> glyphs;
    std::vector<float> pens;
    float pen = 0.0f;
    int ascent = 0, descent = 0;
    for (const char32_t cp : engine::ui::DecodeUtf8(text)) {
        engine::ui::GlyphBitmap g = font.Rasterize(cp, pixelSize);
        ascent = std::max(ascent, static_cast<int>(g.bearingY));
        descent = std::max(descent, g.height - static_cast<int>(g.bearingY));
        pens.push_back(pen);
        pen += g.advance;
        glyphs.push_back(std::move(g));
    }
    const int height = ascent + descent;
    // Room for the slant: a mask 50 pixels high at 0.2 needs 10 more columns, since its top row
    // shifts by that much.
    const int lean = static_cast<int>(std::ceil(static_cast<float>(height) * slant));
    Mask mask;
    mask.width = static_cast<int>(std::ceil(pen)) + lean + 2;
    mask.height = std::max(1, height);
    mask.coverage.assign(static_cast<std::size_t>(mask.width) * mask.height, 0.0f);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const engine::ui::GlyphBitmap& g = glyphs[i];
        const int top = ascent - static_cast<int>(g.bearingY);
        for (int y = 0; y < g.height; ++y) {
            const int my = top + y;
            // Rows higher up lean further right.
            const float shift = static_cast<float>(height - my) * slant;
            for (int x = 0; x < g.width; ++x) {
                // The added 1 is the left half of the 2-pixel margin in the mask width.
                const int mx = static_cast<int>(std::lround(pens[i] + g.bearingX + shift)) + x + 1;
                // Bearings can still push a pixel outside the mask; it is dropped.
                if (mx < 0 || mx >= mask.width || my < 0 || my >= mask.height)
                    continue;
                float& c = mask.coverage[static_cast<std::size_t>(my) * mask.width + mx];
                // Takes the larger value where neighboring glyphs overlap, so coverage doesn't add
                // up past 1.
                c = std::max(c, g.coverage[static_cast<std::size_t>(y) * g.width + x] / 255.0f);
            }
        }
    }
    return mask;
}

void PaintText(Canvas& canvas, const Mask& mask, Vector2 center, const Paint& fill,
               const Color& outlineColor, float outline) {
    const Vector2 size = Vector2(static_cast<float>(mask.width), static_cast<float>(mask.height)) /
                         canvas.pixelsPerUnit();
    const Vector2 topLeft = center - size * 0.5f;
    if (outline > 0.0f) {
        // The outline is the mask laid down around a circle of `outline` units.
        for (int i = 0; i < 16; ++i) {
            // Sixteen copies stand 22.5 degrees apart. They must precede the final fill, which
            // covers their middle and leaves the border.
            const float a = 6.2831853f * static_cast<float>(i) / 16.0f;
            canvas.FillMask(mask, topLeft + Vector2(std::cos(a), std::sin(a)) * outline,
                            Solid(outlineColor));
        }
        canvas.FillMask(mask, topLeft + Vector2(0, outline * 0.6f), Solid(outlineColor));
    }
    canvas.FillMask(mask, topLeft, fill);
}

}  // namespace content
