// Frames, panels, buttons and bars: the sliced sprites screens are built from.
#include "content/sprites/sprite_art.hpp"

namespace content {
namespace {

using engine::ui::kBlack;
using engine::ui::kWhite;

// A raised pill button: a darker lip under a lighter face with a gloss, on a soft shadow.
void PaintButton(Canvas& c, const Color& base) {
    // On the 96-unit canvas the body spans 6 to 90 across and 5 to 89 down. The 7 units left below
    // take the shadow, which drops by 3 and blurs by 4.
    const Rect body{6, 5, c.width() - 12, c.height() - 12};
    const Shape lip = RoundedRect(body, 24);
    PaintShadow(c, lip, 3, 4);
    c.Fill(lip, Shade(base, -0.38f));
    // The face ends 7 units above the lip's bottom (82 against 89), and that uncovered strip is
    // what makes the button look raised.
    const Rect faceRect{body.x, body.y, body.width, body.height - 7};
    const Shape face = RoundedRect(faceRect, 24);
    c.Fill(face, LinearGradient({0, faceRect.y}, Shade(base, 0.28f),
                                {0, faceRect.y + faceRect.height}, base));
    const Rect glossRect{faceRect.x + 6, faceRect.y + 4, faceRect.width - 12,
                         faceRect.height * 0.42f};
    c.Fill(RoundedRect(glossRect, 16),
           LinearGradient({0, glossRect.y}, kWhite.WithAlpha(0.38f),
                          {0, glossRect.y + glossRect.height}, kWhite.WithAlpha(0.04f)));
    c.Fill(Outline(lip, 1.6f), Shade(base, -0.6f).WithAlpha(0.7f));
}

// The body sits nearer the top (8 units) than the bottom (12), since the shadow drops by 5 and
// blurs by 8 and would otherwise be cut off at the sprite's edge.
void PaintWindow(Canvas& c) {
    const Rect body{10, 8, c.width() - 20, c.height() - 20};
    const Shape shape = RoundedRect(body, 30);
    PaintShadow(c, shape, 5, 8, 0.45f);
    c.Fill(shape,
           LinearGradient({0, body.y}, Hex(0xFFFFFF), {0, body.y + body.height}, Hex(0xE6ECF5)));
    c.Fill(Outline(Grow(shape, -5), 1.5f), Hex(0xD3DBE8));
    c.Fill(Outline(shape, 2.5f), Hex(0x9AA8BF));
}

// On 64 units the body starts at x = 4 and its corners have radius 16, so they end at 20, inside
// the border of 24 that the callers give. A larger radius needs a larger border, or the curve gets
// stretched.
void PaintCard(Canvas& c, const Color& top, const Color& bottom, const Color& edge) {
    const Rect body{4, 3, c.width() - 8, c.height() - 8};
    const Shape shape = RoundedRect(body, 16);
    PaintShadow(c, shape, 2, 3, 0.25f);
    c.Fill(shape, LinearGradient({0, body.y}, top, {0, body.y + body.height}, bottom));
    c.Fill(Outline(shape, 2.0f), edge);
}

void PaintDarkPanel(Canvas& c) {
    const Shape shape = RoundedRect({2, 2, c.width() - 4, c.height() - 4}, 18);
    c.Fill(shape, LinearGradient({0, 0}, Hex(palette::kNavy, 0.86f), {0, c.height()},
                                 Hex(0x0E1529, 0.86f)));
    c.Fill(Outline(shape, 1.5f), kWhite.WithAlpha(0.18f));
}

// The track fills the sprite edge to edge. The lighter inner shape is shrunk by 1.5 and moved down
// by 2, so the top 3.5 units keep the dark fill, while at the bottom it is cut to the track.
void PaintBar(Canvas& c) {
    const Rect r{0, 0, c.width(), c.height()};
    const Shape track = RoundedRect(r, c.height() * 0.5f);
    c.Fill(track, Hex(0x0B1020, 0.8f));
    // A darker top edge reads as the track being sunk in.
    c.Fill(Intersect(track, Offset(Grow(track, -1.5f), {0, 2})), Hex(0x2A3552, 0.9f));
    c.Fill(Outline(track, 1.2f), kBlack.WithAlpha(0.5f));
}

void PaintBarFill(Canvas& c) {
    const Rect r{1, 1, c.width() - 2, c.height() - 2};
    const Shape fill = RoundedRect(r, r.height * 0.5f);
    c.Fill(fill, LinearGradient({0, r.y}, kWhite, {0, r.y + r.height}, Hex(0xC9CED6)));
    c.Fill(RoundedRect({r.x + 4, r.y + 2, r.width - 8, r.height * 0.35f}, r.height * 0.2f),
           kWhite.WithAlpha(0.6f));
}

// The knob is centred on the middle of the pill's round end. At 112 x 56 the track is 104 x 48
// from (4, 4), so the knob sits at x = 84 when on and 28 when off, with radius 20 leaving a 4-unit
// rim.
void PaintToggle(Canvas& c, bool on) {
    const Rect r{4, 4, c.width() - 8, c.height() - 8};
    const Shape track = RoundedRect(r, r.height * 0.5f);
    PaintShadow(c, track, 2, 3, 0.3f);
    PaintEmbossed(c, track, Hex(on ? palette::kGreen : palette::kGray));
    const float knobX = on ? r.x + r.width - r.height * 0.5f : r.x + r.height * 0.5f;
    PaintGlossyDisc(c, {knobX, r.center().y}, r.height * 0.5f - 4, Hex(0xF5F7FA));
}

// Gives the four sides the same border, with any fraction dropped. `canvas` stays 0, so the
// painter draws in the sprite's own units; art on another grid must set it afterwards, as the
// window does.
SpriteArt Sliced(std::string name, Vector2 size, float border, std::function<void(Canvas&)> paint) {
    const int b = static_cast<int>(border);
    return {std::move(name), size, {b, b, b, b}, std::move(paint)};
}

}  // namespace

// Call this before filling the shape itself: later fills go on top, and only the part that sticks
// out stays visible.
void PaintShadow(Canvas& canvas, const Shape& shape, float drop, float blur, float alpha) {
    canvas.Fill(Offset(shape, {0, drop}), kBlack.WithAlpha(alpha), blur);
}

// The dark disc underneath is moved down by 8% of the radius and shows as a lower rim, so the art
// reaches 1.08 radii below the centre and callers must leave room for it.
void PaintGlossyDisc(Canvas& c, Vector2 center, float radius, const Color& base) {
    const Shape disc = Circle(center, radius);
    c.Fill(Offset(disc, {0, radius * 0.08f}), Shade(base, -0.45f));
    c.Fill(Circle(center, radius * 0.96f),
           LinearGradient({0, center.y - radius}, Shade(base, 0.3f), {0, center.y + radius},
                          Shade(base, -0.1f)));
    // The highlight is the overlap of two circles. For radius 24 they have radii 19.2 and 18, the
    // second 13.2 higher, so it runs from 19.2 above the centre to 4.8 below it.
    c.Fill(Intersect(Circle(center, radius * 0.8f),
                     Circle(center - Vector2(0, radius * 0.55f), radius * 0.75f)),
           engine::ui::kWhite.WithAlpha(0.3f));
    // Below radius 20 the 5% would give less than one unit, so the outline is held at 1.
    c.Fill(Outline(disc, std::max(1.0f, radius * 0.05f)), Shade(base, -0.6f).WithAlpha(0.8f));
}

// The gradient is fitted to the shape's bounds, so a shape of any size or place gets the full
// range from light to dark.
void PaintEmbossed(Canvas& c, const Shape& shape, const Color& base, float outline) {
    const Rect b = shape.bounds;
    c.Fill(shape,
           LinearGradient({0, b.y}, Shade(base, 0.25f), {0, b.y + b.height}, Shade(base, -0.15f)));
    c.Fill(Outline(shape, outline), Shade(base, -0.55f));
}

void AddPanelArt(ArtList& art) {
    const struct {
        const char* name;
        unsigned color;
    } buttons[] = {{"button_blue", palette::kBlue},     {"button_green", palette::kGreen},
                   {"button_yellow", palette::kYellow}, {"button_orange", palette::kOrange},
                   {"button_red", palette::kRed},       {"button_purple", palette::kPurple},
                   {"button_gray", palette::kGray}};
    for (const auto& button : buttons) {
        const Color base = Hex(button.color);
        // The border counts in the packed 80 units, not the canvas's 96: the lip's side corners
        // end at (6 + 24) * 80 / 96 = 25, within the 27.
        art.push_back({button.name,
                       {80, 80},
                       {27, 28, 27, 25},
                       [base](Canvas& c) { PaintButton(c, base); },
                       {96, 96}});
    }
    // The window's left corners end at 10 + 30 = 40 on the 128 canvas, which is 30 of the 96
    // packed units and inside the border of 36. `canvas` must be set before push_back, which
    // stores a copy.
    SpriteArt window = Sliced("panel_window", {96, 96}, 36, PaintWindow);
    window.canvas = {128, 128};
    art.push_back(window);
    art.push_back(Sliced("panel_card", {64, 64}, 24, [](Canvas& c) {
        PaintCard(c, Hex(0xFFFFFF), Hex(0xEEF2F8), Hex(0xC4CEDD));
    }));
    art.push_back(Sliced("panel_card_dark", {64, 64}, 24, [](Canvas& c) {
        PaintCard(c, Hex(0x34446E), Hex(0x243152), Hex(0x121a30));
    }));
    art.push_back(Sliced("panel_dark", {64, 64}, 24, PaintDarkPanel));
    art.push_back(Sliced("tab_on", {64, 64}, 24, [](Canvas& c) {
        PaintCard(c, Hex(0xFFD75A), Hex(palette::kOrange), Hex(0xB8560A));
    }));
    art.push_back(Sliced("tab_off", {64, 64}, 24, [](Canvas& c) {
        PaintCard(c, Hex(0x3A4C7A), Hex(0x26345A), Hex(0x111a33));
    }));
    art.push_back(Sliced("frame_select", {64, 64}, 24, [](Canvas& c) {
        const Shape frame = RoundedRect({4, 4, 56, 56}, 18);
        c.Fill(Outline(frame, 6), Hex(palette::kYellow, 0.45f), 3);
        c.Fill(Outline(frame, 3.5f), Hex(palette::kYellow));
    }));
    // The 12 units around the rectangle give the blur of 9 room to fade, and borders of 28 leave 8
    // units in the middle.
    art.push_back(Sliced("shadow_soft", {64, 64}, 28, [](Canvas& c) {
        c.Fill(RoundedRect({12, 12, 40, 40}, 10), kBlack.WithAlpha(0.5f), 9);
    }));
    // Borders must add up to less than the size: 11 + 11 leaves only 2 of the 24 units of height
    // between them.
    art.push_back(Sliced("bar_bg", {48, 24}, 11, PaintBar));
    art.push_back(Sliced("bar_fill", {48, 24}, 11, PaintBarFill));
    art.push_back(Sliced("scroll_track", {16, 48}, 7, [](Canvas& c) {
        c.Fill(RoundedRect({2, 2, 12, 44}, 6), Hex(0x0B1020, 0.35f));
    }));
    art.push_back(Sliced("scroll_thumb", {16, 48}, 7, [](Canvas& c) {
        c.Fill(RoundedRect({2, 2, 12, 44}, 6), Hex(0xFFFFFF, 0.85f));
    }));
    art.push_back({"toggle_on", {112, 56}, {}, [](Canvas& c) { PaintToggle(c, true); }});
    art.push_back({"toggle_off", {112, 56}, {}, [](Canvas& c) { PaintToggle(c, false); }});
    art.push_back({"white", {8, 8}, {}, [](Canvas& c) {
                       // Overshoots the sprite by one unit on each side, so that its edge pixels
                       // are fully covered and not softened.
                       c.Fill(RoundedRect({-1, -1, 10, 10}, 0), kWhite);
                   }});
    art.push_back({"circle", {64, 64}, {}, [](Canvas& c) {
                       c.Fill(Circle({32, 32}, 31), kWhite);
                   }});
    art.push_back(
        {"glow",
         {64, 64},
         {},
         [](Canvas& c) {
             // The circle touches the canvas edges, but its alpha has fallen to 0 there, so no rim
             // shows.
             c.Fill(Circle({64, 64}, 64),
                    RadialGradient({64, 64}, 64, kWhite.WithAlpha(0.9f), kWhite.WithAlpha(0.0f)));
         },
         {128, 128}});
    art.push_back({"ring",
                   {96, 96},
                   {},
                   [](Canvas& c) {
                       c.Fill(Ring({64, 64}, 58, 9), kWhite);
                   },
                   {128, 128}});
    // The boost's rush at a screen edge: a glow fading inwards, crossed by speed lines of
    // different lengths that fade out towards the middle of the screen.
    art.push_back(
        {"boost_streaks", {64, 256}, {}, [](Canvas& c) {
             c.Fill(
                 RoundedRect({-1, -1, 66, 258}, 0),
                 LinearGradient({0, 0}, kWhite.WithAlpha(0.55f), {64, 0}, kWhite.WithAlpha(0.0f)));
             // Pairs of y and length; the longest, 62, still ends inside the sprite's 64 units.
             const float lines[][2] = {{14, 58},  {31, 40},  {52, 62},  {77, 34},
                                       {96, 50},  {121, 60}, {140, 30}, {163, 54},
                                       {188, 44}, {207, 62}, {229, 36}, {246, 48}};
             // Lines start at x = -2 to hide their ends beyond the screen-edge side, and each
             // gradient uses the line's own length, so short and long ones alike fade to nothing
             // at their tips.
             for (const auto& [y, length] : lines)
                 c.Fill(Stroke({{-2, y}, {length, y}}, 2.2f),
                        LinearGradient({0, 0}, kWhite, {length, 0}, kWhite.WithAlpha(0.0f)));
         }});
}

}  // namespace content
