// Grand-prix logos and the stamp of a cleared grand prix: badges with lettering.
#include <iterator>
#include <string>

#include "content/sprites/sprite_art.hpp"
#include "content/sprites/sprite_text.hpp"
#include "engine/ui/font.hpp"
#include "game/static_game_data.hpp"

namespace content {
namespace {

using engine::ui::kWhite;

// What one PaintLogo call needs: the event's name as owned text and three 0xRRGGBB colours, top
// and bottom for the banner's gradient and accent for its stripe. AddLogoArt copies it into the
// stored painter, which so doesn't depend on the loop's locals.
struct LogoStyle {
    std::string title;
    unsigned top, bottom, accent;
};

/// Banner colours (top, bottom, accent) by event, in the events' order; more events take them
/// round again.
constexpr unsigned kLogoColours[][3] = {
    {0xFF9A1F, 0xD8432B, 0xFFD23F},
    {0x3DDC84, 0x168A5B, 0xB6F36A},
    {0xA178FF, 0x5A2CC2, 0xFFC530},
    {0x3FA9FF, 0x1D4FC4, 0x7DF9FF},
};

// Cells where row + col is even come out dark. Each cell is cut to `clip`, so the grid may
// overshoot the shape: PaintLogo's 10 rows of 9.6 from y = 16 run to 112, past the banner's bottom
// at 108.
void PaintChecker(Canvas& c, const Shape& clip, Vector2 origin, int columns, int rows, float cell) {
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            const Rect r{origin.x + col * cell, origin.y + row * cell, cell, cell};
            const bool dark = (row + col) % 2 == 0;
            c.Fill(Intersect(RoundedRect(r, 0), clip),
                   dark ? Hex(0x141824, 0.85f) : kWhite.WithAlpha(0.9f));
        }
    }
}

void PaintLogo(Canvas& c, const LogoStyle& style, engine::ui::Font* bold) {
    // A slanted banner with rounded corners.
    const Shape banner = Grow(Polygon({{34, 24}, {240, 24}, {222, 100}, {16, 100}}), 8);
    PaintShadow(c, banner, 4, 5, 0.45f);
    c.Fill(Grow(banner, 3), Hex(0x0D1222));
    c.Fill(banner, LinearGradient({0, 16}, Hex(style.top), {0, 108}, Hex(style.bottom)));
    c.Fill(Intersect(banner, RoundedRect({0, 0, 256, 54}, 0)), kWhite.WithAlpha(0.12f));
    // The polygon overshoots the banner and is cut to it, so only its sloping top, rising from y =
    // 88 at the left to 80 at the right, is an edge of its own.
    c.Fill(Intersect(banner, Polygon({{0, 88}, {256, 80}, {256, 112}, {0, 112}})),
           Hex(style.accent));
    PaintChecker(c, Intersect(banner, Polygon({{10, 16}, {64, 16}, {40, 112}, {0, 112}})), {0, 16},
                 6, 10, 9.6f);
    c.Fill(Outline(Grow(banner, -4), 1.5f), kWhite.WithAlpha(0.55f));
    if (!bold)
        return;
    const float ppu = c.pixelsPerUnit();
    const Mask title = TextMask(*bold, style.title, 56, ppu, 0.2f);
    PaintText(c, title, {142, 56}, LinearGradient({0, 34}, kWhite, {0, 78}, Hex(0xFFE7A8)),
              Hex(0x0D1222), 3.0f);
    // At x = 136 the stripe runs from about y = 84 to the banner's bottom at 108, so a centre at y
    // = 95 keeps this line on it.
    const Mask sub = TextMask(*bold, "GRAND PRIX", 14, ppu, 0.2f);
    PaintText(c, sub, {136, 95}, Solid(kWhite), Hex(0x0D1222, 0.8f), 1.2f);
}

void PaintStamp(Canvas& c, engine::ui::Font* bold) {
    const Color red = Hex(0xE53935);
    const Shape frame = RoundedRect({8, 10, 204, 80}, 16);
    c.Fill(Outline(frame, 6), red);
    c.Fill(Outline(Grow(frame, -9), 2.5f), red);
    if (bold)
        PaintText(c, TextMask(*bold, "CLEAR!", 40, c.pixelsPerUnit(), 0.1f), {110, 52}, Solid(red),
                  red, 0.0f);
}

}  // namespace

// The painters hold the raw `bold` pointer, so the font must outlive the last painting of the
// list. Null is allowed and leaves out the lettering.
void AddLogoArt(ArtList& art, engine::ui::Font* bold) {
    // Each event's logo carries its short name.
    const auto& events = StaticGameData::raceDatas();
    for (std::size_t i = 0; i < events.size(); ++i) {
        // A fifth event has i = 4, and 4 % 4 = 0 gives it the first row again.
        const unsigned* colours = kLogoColours[i % std::size(kLogoColours)];
        const LogoStyle style{events[i]->raceName, colours[0], colours[1], colours[2]};
        art.push_back({events[i]->logoSpriteName,
                       {224, 112},
                       {},
                       [style, bold](Canvas& c) { PaintLogo(c, style, bold); },
                       {256, 128}});
    }
    art.push_back({"stamp_clear", {220, 100}, {}, [bold](Canvas& c) { PaintStamp(c, bold); }});
}

}  // namespace content
