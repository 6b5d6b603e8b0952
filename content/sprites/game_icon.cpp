/*
 * Paints a square app icon on a canvas 100 units wide, whatever its pixel size, by laying shapes
 * over one another from the backdrop up. Order decides what shows, so lettering comes last, and a
 * null font yields the unlettered banner.
 */
#include "content/sprites/game_icon.hpp"

#include "content/sprites/canvas.hpp"
#include "content/sprites/sprite_art.hpp"
#include "content/sprites/sprite_text.hpp"
#include "engine/ui/font.hpp"

namespace content {
namespace {

using engine::ui::kWhite;

constexpr float kSize = 100.0f;  // design units across
const Color kInk = Hex(0x0D1222);

}  // namespace

std::shared_ptr<engine::Texture> PaintGameIcon(engine::ui::Font* bold, int pixels) {
    const float ppu = static_cast<float>(pixels) / kSize;
    Canvas c(kSize, kSize, ppu);
    c.Fill(RoundedRect({0, 0, kSize, kSize}, 0),
           RadialGradient({50, 40}, 75, Hex(0x24365F), Hex(0x0B1020)));
    // Drawn before the banner, which hides their right ends: at y 30 its slanted left edge is near
    // x 20.6, short of 24.
    for (const float y : {30.0f, 70.0f})
        c.Fill(Stroke({{6, y}, {24, y}}, 3), Hex(palette::kYellow, 0.85f));
    const Shape banner = Polygon({{22, 24}, {92, 24}, {80, 76}, {10, 76}});
    PaintShadow(c, banner, 2, 3, 0.5f);
    // Only a 1.5-unit rim stays visible once the banner covers the rest.
    c.Fill(Grow(banner, 1.5f), kInk);
    c.Fill(banner, LinearGradient({0, 24}, Hex(0x3FA9FF), {0, 76}, Hex(0x1D3FB0)));
    c.Fill(Intersect(banner, RoundedRect({0, 0, kSize, 48}, 0)), kWhite.WithAlpha(0.14f));
    c.Fill(Intersect(banner, Polygon({{0, 68}, {kSize, 66}, {kSize, 80}, {0, 80}})),
           Hex(palette::kYellow));
    c.Fill(Outline(Grow(banner, -1.5f), 0.6f), kWhite.WithAlpha(0.6f));
    if (!bold)
        return std::make_shared<engine::Texture>(c.ToTexture());
    const Paint ink = LinearGradient({0, 30}, kWhite, {0, 62}, Hex(0xFFE08A));
    // Masks are measured in canvas pixels, so they need the canvas's own `ppu`.
    PaintText(c, TextMask(*bold, "APEX", 25, ppu, 0.22f), {51, 40}, ink, kInk, 1.6f);
    PaintText(c, TextMask(*bold, "SPRINT", 13, ppu, 0.22f), {48, 59}, ink, kInk, 1.2f);
    return std::make_shared<engine::Texture>(c.ToTexture());
}

}  // namespace content
