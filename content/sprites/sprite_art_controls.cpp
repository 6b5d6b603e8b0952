// The race's round touch buttons and the generic round buttons of the screens.
#include "content/sprites/sprite_art.hpp"

namespace content {
namespace {

using engine::ui::kWhite;

// A big round button with a bright rim, a glow and a symbol.
void PaintActionButton(Canvas& c, unsigned color, const Shape& symbol) {
    // `symbol` is painted where it already lies, so the caller must build it around this same
    // centre.
    const Vector2 center = Vector2(c.width(), c.height()) * 0.5f;
    // On a 128 unit canvas r is 56: the glow has radius 62, the white disc 58 and the coloured
    // disc 54, which leaves a white rim 4 units wide.
    const float r = c.width() * 0.5f - 8.0f;
    c.Fill(Circle(center, r + 6), Hex(color, 0.35f), 6);
    c.Fill(Circle(center, r + 2), kWhite);
    PaintGlossyDisc(c, center, r - 2, Hex(color));
    // A darkened copy 3 units larger goes under the white symbol to set it off from the glossy
    // disc.
    c.Fill(Grow(symbol, 3), Shade(Hex(color), -0.6f).WithAlpha(0.7f));
    c.Fill(symbol, kWhite);
}

// The second chevron is the first moved 24 units right. At 45 degrees that puts the lines about 17
// apart, so strokes of 10 leave a gap of about 7.
Shape Chevrons(Vector2 c) {
    return Union(Stroke({{c.x - 22, c.y - 20}, {c.x - 2, c.y}, {c.x - 22, c.y + 20}}, 10),
                 Stroke({{c.x + 2, c.y - 20}, {c.x + 22, c.y}, {c.x + 2, c.y + 20}}, 10));
}

// The points follow the outline in order, with the two inner notches at (-2, 4) and (2, -6);
// swapping points would make the edges cross.
Shape Bolt(Vector2 c) {
    return Polygon({{c.x + 6, c.y - 30},
                    {c.x - 16, c.y + 4},
                    {c.x - 2, c.y + 4},
                    {c.x - 8, c.y + 30},
                    {c.x + 16, c.y - 6},
                    {c.x + 2, c.y - 6}});
}

Shape Landing(Vector2 c) {
    // Shaft and head overlap by 4 units so they join without a gap, and the tip stops 6 units
    // above the ground bar.
    const Shape arrow = Union(RoundedRect({c.x - 6, c.y - 28, 12, 26}, 3),
                              Polygon({{c.x - 18, c.y - 6}, {c.x + 18, c.y - 6}, {c.x, c.y + 12}}));
    return Union(arrow, RoundedRect({c.x - 26, c.y + 18, 52, 8}, 4));
}

}  // namespace

void AddControlArt(ArtList& art) {
    // The middle of the 128 unit canvas, captured by value because the painters run after this
    // function has returned.
    const Vector2 mid{64, 64};
    const Vector2 size{112, 112}, canvas{128, 128};
    art.push_back({"button_boost",
                   size,
                   {},
                   [mid](Canvas& c) { PaintActionButton(c, palette::kOrange, Chevrons(mid)); },
                   canvas});
    art.push_back({"button_nitro",
                   size,
                   {},
                   [mid](Canvas& c) { PaintActionButton(c, 0x1E88E5, Bolt(mid)); },
                   canvas});
    art.push_back({"button_landing",
                   size,
                   {},
                   [mid](Canvas& c) { PaintActionButton(c, palette::kGreen, Landing(mid)); },
                   canvas});
    const struct {
        const char* name;
        unsigned color;
    } discs[] = {{"button_circle_blue", palette::kBlue},
                 {"button_circle_green", palette::kGreen},
                 {"button_circle_red", palette::kRed},
                 {"button_circle_yellow", palette::kYellow},
                 {"button_circle_dark", 0x2B3656}};
    for (const auto& disc : discs) {
        // Worked out here and copied into the painter, which outlives `discs`.
        const Color base = Hex(disc.color);
        art.push_back({disc.name,
                       {72, 72},
                       {},
                       [base](Canvas& c) {
                           // The disc sits 2 units above the canvas middle to leave room below:
                           // the shadow's edge falls at 48 + 40 + 3 = 91 of 96 before blurring.
                           PaintShadow(c, Circle({48, 48}, 40), 3, 4);
                           PaintGlossyDisc(c, {48, 46}, 40, base);
                       },
                       {96, 96}});
    }
}

}  // namespace content
