/*
 * Builds the logo by painting layers back to front on a single canvas: streaks, shadow, dark rim,
 * banner, decoration and last the title. Gloss, stripe and chequers are cut to the banner with
 * Intersect, so their own areas can be rough and oversized. A null font ends the work before the
 * title step.
 */
#include "content/sprites/game_logo.hpp"

#include "content/sprites/canvas.hpp"
#include "content/sprites/sprite_art.hpp"
#include "content/sprites/sprite_text.hpp"
#include "engine/ui/font.hpp"

namespace content {
namespace {

using engine::ui::kWhite;

const Color kInk = Hex(0x0D1222);

void PaintChequers(Canvas& c, const Shape& clip, Vector2 origin, int columns, int rows,
                   float cell) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const Rect square{origin.x + col * cell, origin.y + row * cell, cell, cell};
            const Color colour = (row + col) % 2 == 0 ? kInk.WithAlpha(0.9f) : kWhite;
            c.Fill(Intersect(RoundedRect(square, 0), clip), colour);
        }
    }
}

// Speed streaks trailing off the banner's left end.
void PaintStreaks(Canvas& c) {
    const float ys[] = {70, 112, 154};
    const float lengths[] = {90, 130, 80};
    for (int i = 0; i < 3; ++i) {
        const float y = ys[i];
        // Each streak starts left of x = 0 (76 - 90 = -14 for the first), so the image edge cuts
        // it and its left round end stays hidden.
        c.Fill(Stroke({{76 - lengths[i], y}, {80, y}}, 9), Hex(palette::kYellow, 0.85f));
    }
}

}  // namespace

std::shared_ptr<engine::Texture> PaintGameLogo(engine::ui::Font* bold, float pixelsPerUnit) {
    Canvas c(kLogoWidth, kLogoHeight, pixelsPerUnit);
    const Shape banner = Grow(Polygon({{130, 40}, {745, 40}, {705, 180}, {90, 180}}), 12);
    PaintStreaks(c);
    PaintShadow(c, banner, 7, 9, 0.5f);
    c.Fill(Grow(banner, 5), kInk);
    c.Fill(banner, LinearGradient({0, 28}, Hex(0x3FA9FF), {0, 192}, Hex(0x1D3FB0)));
    // Gloss on the top half, a gold stripe along the bottom, chequers at the front.
    c.Fill(Intersect(banner, RoundedRect({0, 0, kLogoWidth, 100}, 0)), kWhite.WithAlpha(0.14f));
    c.Fill(Intersect(banner, Polygon({{0, 162}, {kLogoWidth, 150}, {kLogoWidth, 200}, {0, 200}})),
           Hex(palette::kYellow));
    // The grid must cover the whole clip area: 8 columns reach x = 624 + 156 = 780 and 9 rows
    // reach y = 199.5, past the banner's lower edge at 192.
    PaintChequers(c, Intersect(banner, Polygon({{668, 20}, {760, 20}, {760, 200}, {628, 200}})),
                  {624, 24}, 8, 9, 19.5f);
    c.Fill(Outline(Grow(banner, -6), 2.0f), kWhite.WithAlpha(0.6f));
    if (!bold)
        return std::make_shared<engine::Texture>(c.ToTexture());
    // The mask is measured in canvas pixels, so it needs the canvas's own scale to keep its size
    // against the banner.
    const Mask title = TextMask(*bold, "APEX SPRINT", 82, pixelsPerUnit, 0.22f);
    PaintText(c, title, {360, 100}, LinearGradient({0, 62}, kWhite, {0, 140}, Hex(0xFFE08A)), kInk,
              5.0f);
    return std::make_shared<engine::Texture>(c.ToTexture());
}

}  // namespace content
