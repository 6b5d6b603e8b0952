// Small pictograms: currencies, rewards, states and the shortcut and tab icons.
#include <cmath>

#include "content/sprites/sprite_art.hpp"

namespace content {
namespace {

using engine::ui::kWhite;

constexpr float kPi = 3.14159265f;

// Walks `points * 2` vertices around the center, starting straight above it and moving by pi /
// `points` each step. With 5 points that is 36 degrees, so vertex 0 is a tip at (center.x,
// center.y - outer) and vertex 1 a notch at 36 degrees on the inner radius. A count of zero
// returns an empty list.
std::vector<Vector2> StarPoints(Vector2 center, float outer, float inner, int points = 5) {
    std::vector<Vector2> p;
    for (int i = 0; i < points * 2; ++i) {
        const float a = kPi * static_cast<float>(i) / static_cast<float>(points);
        // Even vertices are tips and odd ones notches. The doubled count in the loop keeps the
        // pair balanced, so the outline closes from a notch back to the first tip.
        const float r = i % 2 == 0 ? outer : inner;
        p.emplace_back(center.x + std::sin(a) * r, center.y - std::cos(a) * r);
    }
    return p;
}

// Layers go down back to front, so the order of the fills matters: shadow, rim, face, groove,
// star, highlight, and last the dark edge.
void PaintCoin(Canvas& c) {
    const Vector2 center{32, 32};
    const Shape rim = Circle(center, 28);
    PaintShadow(c, rim, 2, 2);
    c.Fill(rim, LinearGradient({0, 4}, Hex(0xE9A400), {0, 60}, Hex(0xB87500)));
    // The face sits 1.5 units above the rim's center, so the rim looks thicker below. It shows 5.5
    // units at the bottom (60 against 54.5) and 2.5 at the top (6.5 against 4).
    const Vector2 face = center - Vector2(0, 1.5f);
    c.Fill(Circle(face, 24),
           RadialGradient(face - Vector2(6, 8), 34, Hex(0xFFF0A8), Hex(palette::kGold)));
    c.Fill(Ring(face, 19, 2.2f), Hex(0xDE9A00));
    const Shape star = Polygon(StarPoints(face, 12, 5.2f));
    // A pale copy of the star, 1.2 units lower, goes down first. What the darker star leaves
    // uncovered is a thin light line under its edges, which makes it look pressed into the metal.
    c.Fill(Offset(star, {0, 1.2f}), Hex(0xFFF6C8));
    c.Fill(star, Hex(0xE39B00));
    // The outlined circle is shifted 5 units toward the lower right. Its upper-left edge then
    // passes 19 units from the face center, inside the clip radius of 23, while the opposite edge
    // passes at 29 and is cut away. That leaves a crescent on the lit side.
    c.Fill(Intersect(Circle(face, 23), Outline(Circle(face + Vector2(3, 4), 24), 3)),
           kWhite.WithAlpha(0.45f));
    c.Fill(Outline(rim, 1.6f), Hex(0x8A5A00));
}

// A brilliant-cut gem in a box of `size` at `origin`, facets lit from the top-left.
void PaintGem(Canvas& c, Vector2 origin, float size, unsigned base) {
    // Maps points of a 64-unit grid into the box. With `origin` {6, 30} and `size` 58, the bottom
    // tip (32, 56) lands at (35, 80.75). Lengths such as the outline and shadow don't pass through
    // here, so they are scaled by `size` separately.
    const auto at = [&](float x, float y) { return origin + Vector2(x, y) * (size / 64.0f); };
    const Color col = Hex(base);
    const Shape whole = Polygon({at(8, 24), at(20, 10), at(44, 10), at(56, 24), at(32, 56)});
    PaintShadow(c, whole, size * 0.04f, size * 0.04f);
    // The silhouette is filled before the facets. The six facets share their corner points and
    // tile it exactly, so pixels only partly covered along a shared edge show gem color instead of
    // the background.
    c.Fill(whole, col);
    c.Fill(Polygon({at(8, 24), at(20, 10), at(25, 24)}), Shade(col, 0.35f));
    c.Fill(Polygon({at(20, 10), at(44, 10), at(39, 24), at(25, 24)}), Shade(col, 0.6f));
    c.Fill(Polygon({at(44, 10), at(56, 24), at(39, 24)}), Shade(col, 0.15f));
    c.Fill(Polygon({at(8, 24), at(25, 24), at(32, 56)}), Shade(col, -0.05f));
    c.Fill(Polygon({at(25, 24), at(39, 24), at(32, 56)}), Shade(col, 0.3f));
    c.Fill(Polygon({at(39, 24), at(56, 24), at(32, 56)}), Shade(col, -0.3f));
    c.Fill(Outline(whole, size * 0.03f), Shade(col, -0.6f));
    // Four tips and four notches make a narrow glint on the crown. At size 64 its tips reach 5.76
    // units and its notches 1.28.
    c.Fill(Polygon(StarPoints(at(20, 16), size * 0.09f, size * 0.02f, 4)), kWhite.WithAlpha(0.95f));
}

void PaintAd(Canvas& c) {
    const Shape screen = RoundedRect({6, 12, 52, 40}, 10);
    PaintShadow(c, screen, 2, 2);
    PaintEmbossed(c, screen, Hex(0xF0365A));
    c.Fill(RoundedRect({11, 16, 42, 12}, 5), kWhite.WithAlpha(0.2f));
    c.Fill(Polygon({{26, 22}, {42, 32}, {26, 42}}), kWhite);
}

void PaintLock(Canvas& c) {
    const Color steel = Hex(0xB9C3CF);
    // The wider dark arc goes under the steel one to give the shackle an edge. Both are painted
    // before the body, which then hides whatever part of them reaches below y = 27.
    c.Fill(Arc({32, 28}, 11, 6.5f, -90, 90, false), Shade(steel, -0.55f));
    c.Fill(Arc({32, 28}, 11, 4.0f, -90, 90, false), steel);
    const Shape body = RoundedRect({13, 27, 38, 29}, 7);
    PaintShadow(c, body, 2, 2);
    PaintEmbossed(c, body, Hex(palette::kGold));
    c.Fill(Union(Circle({32, 38}, 4.5f), RoundedRect({30, 38, 4, 10}, 2)), Hex(0x5A3A00));
}

// `metal` is a packed RGB value from which every fill but the shadow is shaded, so the gold,
// silver and bronze cups need no color tables of their own.
void PaintTrophy(Canvas& c, unsigned metal) {
    const Color col = Hex(metal);
    const Shape cup =
        Union(Polygon({{16, 10}, {48, 10}, {45, 28}, {19, 28}}), Circle({32, 26}, 13));
    const Shape handles = Union(Ring({16, 20}, 7, 3.5f), Ring({48, 20}, 7, 3.5f));
    const Shape stem = RoundedRect({28, 36, 8, 10}, 2);
    const Shape base = RoundedRect({18, 45, 28, 9}, 3);
    // The joined silhouette serves the shadow and the dark rim. Growing the parts one by one would
    // put dark lines where the stem meets the cup and base.
    const Shape all = Union(Union(cup, handles), Union(stem, base));
    PaintShadow(c, all, 2, 2);
    c.Fill(Grow(all, 1.5f), Shade(col, -0.6f));
    // The handles are filled before the cup because the rings overlap its sides; the cup then
    // covers their inner parts and they look attached behind it.
    c.Fill(handles, Shade(col, -0.1f));
    c.Fill(cup, LinearGradient({16, 0}, Shade(col, 0.45f), {48, 0}, Shade(col, -0.2f)));
    c.Fill(stem, Shade(col, -0.15f));
    c.Fill(base, LinearGradient({0, 45}, Shade(col, 0.2f), {0, 54}, Shade(col, -0.3f)));
    c.Fill(Polygon(StarPoints({32, 22}, 7, 3)), Shade(col, 0.7f));
}

// The same path is stroked twice, the wider dark stroke first, so the white tick keeps a dark edge
// against the green disc.
void PaintCheck(Canvas& c) {
    PaintGlossyDisc(c, {32, 32}, 27, Hex(palette::kGreen));
    const std::vector<Vector2> tick{{20, 33}, {28, 41}, {44, 24}};
    c.Fill(Stroke(tick, 9), Hex(0x1E6B25));
    c.Fill(Stroke(tick, 6), kWhite);
}

// Draws no background of its own, so the close icon is a bare cross, while the not-qualified icon
// paints a red disc first and calls this on top.
void PaintCross(Canvas& c, float thickness) {
    // The bars are merged before they are grown. The backing is translucent, so two separate fills
    // would darken twice where the bars cross.
    const Shape x =
        Union(Stroke({{18, 18}, {46, 46}}, thickness), Stroke({{46, 18}, {18, 46}}, thickness));
    c.Fill(Grow(x, 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(x, kWhite);
}

// The cone is common to both states: sound on adds two waves, sound off adds a small cross. Either
// way the result is one shape, so the backing and the white fill below serve both.
void PaintSpeaker(Canvas& c, bool on) {
    const Shape speaker = Polygon({{10, 25}, {20, 25}, {32, 14}, {32, 50}, {20, 39}, {10, 39}});
    Shape all = speaker;
    if (on) {
        all = Union(all, Arc({32, 32}, 10, 4, 40, 140));
        all = Union(all, Arc({32, 32}, 19, 4, 45, 135));
    } else {
        all = Union(all, Union(Stroke({{40, 24}, {54, 40}}, 5), Stroke({{54, 24}, {40, 40}}, 5)));
    }
    c.Fill(Grow(all, 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(all, kWhite);
}

void PaintGear(Canvas& c) {
    Shape gear = Circle({32, 32}, 17);
    for (int i = 0; i < 8; ++i) {
        // Teeth stand 45 degrees apart, the first pointing straight up. `d` points outward and `n`
        // lies across the tooth. For i = 0 the corners are (37.5, 18), (36, 7), (28, 7) and (26.5,
        // 18), so a tooth narrows from 11 to 8 units. It starts at 14 units, inside the disc of
        // radius 17, which leaves no gap at its root.
        const float a = kPi * 2.0f * static_cast<float>(i) / 8.0f;
        const Vector2 d(std::sin(a), -std::cos(a));
        const Vector2 n(-d.y, d.x);
        const Vector2 o(32, 32);
        gear = Union(gear, Polygon({o + d * 14.0f + n * 5.5f, o + d * 25.0f + n * 4.0f,
                                    o + d * 25.0f - n * 4.0f, o + d * 14.0f - n * 5.5f}));
    }
    // The hole is cut before the gear is grown for its backing, so the dark edge also runs inward
    // and narrows the opening from a radius of 7.5 to 5.
    gear = Subtract(gear, Circle({32, 32}, 7.5f));
    c.Fill(Grow(gear, 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(gear, LinearGradient({0, 6}, kWhite, {0, 58}, Hex(0xD5DBE5)));
}

void PaintClipboard(Canvas& c) {
    const Shape board = RoundedRect({12, 10, 40, 48}, 6);
    PaintShadow(c, board, 2, 2);
    PaintEmbossed(c, board, Hex(0xC98B4B));
    c.Fill(RoundedRect({17, 16, 30, 38}, 3), Hex(0xFDFDFD));
    c.Fill(RoundedRect({24, 6, 16, 9}, 3), Hex(0x7D8796));
    for (int i = 0; i < 3; ++i) {
        // Rows fall at y = 24, 33 and 42. A tick spans y - 2 to y + 3, so the last one ends near
        // 45, well above the sheet's bottom at 54.
        const float y = 24.0f + 9.0f * static_cast<float>(i);
        c.Fill(Stroke({{20, y}, {23, y + 3}, {27, y - 2}}, 2.2f), Hex(palette::kGreen));
        c.Fill(RoundedRect({30, y - 1, 14, 3}, 1.5f), Hex(0x9AA5B5));
    }
}

void PaintCarIcon(Canvas& c) {
    const Shape body =
        Union(RoundedRect({6, 30, 52, 15}, 6), Polygon({{16, 31}, {23, 19}, {41, 19}, {50, 31}}));
    // The wheels are kept apart from the body so they can be filled later in a dark tone. They are
    // centered on its bottom edge at y = 45, and must come after it to show in front.
    const Shape wheels = Union(Circle({19, 45}, 7), Circle({45, 45}, 7));
    c.Fill(Grow(Union(body, wheels), 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(body, LinearGradient({0, 19}, kWhite, {0, 45}, Hex(0xD0D7E2)));
    c.Fill(Polygon({{20, 30}, {25, 22}, {39, 22}, {45, 30}}), Hex(0x4A6FA5));
    c.Fill(wheels, Hex(0x20283D));
    c.Fill(Union(Circle({19, 45}, 3), Circle({45, 45}, 3)), Hex(0xC9CFD8));
}

void PaintWrench(Canvas& c) {
    // The slot runs from above the disc down to its center at y = 21, leaving two jaws that open
    // upward. It is cut before the handle is joined, so it can't bite into the handle.
    Shape head = Subtract(Circle({42, 21}, 12), RoundedRect({38, 5, 8, 16}, 2));
    const Shape wrench = Union(head, Stroke({{38, 27}, {16, 50}}, 9));
    c.Fill(Grow(wrench, 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(wrench, LinearGradient({0, 8}, kWhite, {0, 56}, Hex(0xCED5E0)));
}

void PaintFlag(Canvas& c) {
    const Shape pole = RoundedRect({12, 8, 5, 50}, 2);
    const Rect cloth{17, 10, 36, 26};
    const Shape flag = RoundedRect(cloth, 3);
    c.Fill(Grow(Union(pole, flag), 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(pole, Hex(0xE2E6EC));
    c.Fill(flag, kWhite);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Cells with an even sum are skipped because the white cloth already shows there; the
            // top-left cell is therefore white.
            if ((row + col) % 2 == 0)
                continue;
            // Four columns of 9 fill the width of 36 exactly, while three rows of 8.67 come to
            // 26.01, a hair over the 26-unit height. The intersection with the flag trims that
            // excess and follows the rounded corners.
            const Rect cell{cloth.x + col * 9.0f, cloth.y + row * 8.67f, 9.0f, 8.67f};
            c.Fill(Intersect(RoundedRect(cell, 0), flag), Hex(0x1B2030));
        }
    }
}

void PaintChevron(Canvas& c, bool right) {
    // The two paths mirror each other about x = 32: 24 pairs with 40, and 42 with 22. Change both
    // together to keep the arrows symmetrical.
    const std::vector<Vector2> p = right ? std::vector<Vector2>{{24, 14}, {42, 32}, {24, 50}}
                                         : std::vector<Vector2>{{40, 14}, {22, 32}, {40, 50}};
    c.Fill(Stroke(p, 14), Hex(0x20283D, 0.85f));
    c.Fill(Stroke(p, 9), kWhite);
}

void PaintGaugeIcon(Canvas& c) {
    const Shape arc = Arc({32, 38}, 20, 6, -110, 110);
    const Shape needle = Stroke({{32, 38}, {44, 24}}, 4.5f);
    const Shape all = Union(Union(arc, needle), Circle({32, 38}, 5));
    c.Fill(Grow(all, 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(all, kWhite);
    // Repeats the center, radius and width of the white arc so the red zone lands exactly on it. A
    // change to one arc has to be made to the other, and this fill must stay after the white one.
    c.Fill(Arc({32, 38}, 20, 6, 40, 110), Hex(palette::kRed));
}

void PaintTorque(Canvas& c) {
    Shape arrows =
        Union(Arc({32, 32}, 17, 6, 20, 160, false), Arc({32, 32}, 17, 6, 200, 340, false));
    // The second arc and head are the first pair turned half a circle about (32, 32): (40, 49)
    // becomes (24, 15), and the arc angles differ by 180.
    arrows = Union(arrows, Polygon({{40, 49}, {52, 42}, {54, 55}}));
    arrows = Union(arrows, Polygon({{24, 15}, {12, 22}, {10, 9}}));
    c.Fill(Grow(arrows, 2.5f), Hex(0x20283D, 0.85f));
    c.Fill(arrows, kWhite);
}

// Builds the flame on a 64-unit grid, then scales it by `s` and moves it by `o`. `at` handles
// points only, so the circle's radius is multiplied by `s` on its own.
Shape FlameShape(Vector2 o, float s) {
    const auto at = [&](float x, float y) { return o + Vector2(x, y) * s; };
    return Union(Polygon({at(32, 4), at(46, 26), at(48, 40), at(40, 54), at(24, 54), at(16, 40),
                          at(18, 26)}),
                 Circle(at(32, 42), 15 * s));
}

void PaintFlame(Canvas& c) {
    const Shape outer = FlameShape({0, 0}, 1.0f);
    c.Fill(Grow(outer, 2.0f), Hex(0x7A1E00));
    c.Fill(outer, LinearGradient({0, 4}, Hex(0xFFD23F), {0, 58}, Hex(0xFF4E00)));
    // The inner flame is the same shape at 0.6. The x offset of 12.8 keeps it centered, since 32 *
    // 0.6 + 12.8 = 32. It runs from y = 24.4 to 56.2, inside the outer one's 4 to 57.
    c.Fill(FlameShape({12.8f, 22}, 0.6f),
           LinearGradient({0, 24}, Hex(0xFFFFFF), {0, 58}, Hex(0xFFE27A)));
}

void PaintRedDot(Canvas& c) {
    c.Fill(Circle({14, 14}, 13), kWhite);
    c.Fill(Circle({14, 14}, 10.5f), LinearGradient({0, 4}, Hex(0xFF6B5E), {0, 24}, Hex(0xD7261C)));
}

// Uses coordinates up to 82, so it needs the 96-unit entry below rather than the 64-unit table.
void PaintHand(Canvas& c) {
    const Shape finger = RoundedRect({38, 6, 16, 46}, 8);
    const Shape palm = RoundedRect({28, 40, 44, 42}, 16);
    const Shape thumb = Stroke({{30, 58}, {18, 46}}, 14);
    const Shape hand = Union(Union(finger, palm), thumb);
    PaintShadow(c, hand, 3, 3);
    c.Fill(Grow(hand, 3), Hex(0x20283D));
    c.Fill(hand, LinearGradient({0, 6}, kWhite, {0, 82}, Hex(0xDCE3EC)));
    c.Fill(RoundedRect({41, 9, 10, 9}, 4), Hex(0xF2C9B8));
}

using Painter = void (*)(Canvas&);

}  // namespace

// Appends one entry per icon, holding its name, size and painter. No drawing happens here; the
// painter is stored for a later call with a canvas.
void AddIconArt(ArtList& art) {
    // This table is for 64 by 64 icons. `Painter` is a plain function pointer, which a lambda
    // converts to only when it captures nothing, so an icon that needs captured state has to be
    // pushed separately.
    const struct {
        const char* name;
        Painter paint;
    } icons[] = {
        {"icon_coin", PaintCoin},
        {"icon_ad", PaintAd},
        {"icon_lock", PaintLock},
        {"icon_check", PaintCheck},
        {"icon_close", [](Canvas& c) { PaintCross(c, 8); }},
        {"icon_not_qualified",
         [](Canvas& c) {
             PaintGlossyDisc(c, {32, 32}, 27, Hex(palette::kRed));
             PaintCross(c, 7);
         }},
        {"icon_pause",
         [](Canvas& c) {
             const Shape bars =
                 Union(RoundedRect({18, 14, 10, 36}, 3), RoundedRect({36, 14, 10, 36}, 3));
             c.Fill(Grow(bars, 2.5f), Hex(0x20283D, 0.85f));
             c.Fill(bars, kWhite);
         }},
        {"icon_play",
         [](Canvas& c) {
             const Shape play = Polygon({{22, 14}, {50, 32}, {22, 50}});
             c.Fill(Grow(play, 2.5f), Hex(0x20283D, 0.85f));
             c.Fill(play, kWhite);
         }},
        {"icon_sound_on", [](Canvas& c) { PaintSpeaker(c, true); }},
        {"icon_sound_off", [](Canvas& c) { PaintSpeaker(c, false); }},
        {"icon_settings", PaintGear},
        {"icon_mission", PaintClipboard},
        {"icon_car", PaintCarIcon},
        {"icon_tuning", PaintWrench},
        {"icon_race", PaintFlag},
        {"icon_arrow_left", [](Canvas& c) { PaintChevron(c, false); }},
        {"icon_arrow_right", [](Canvas& c) { PaintChevron(c, true); }},
        {"icon_speed", PaintGaugeIcon},
        {"icon_torque", PaintTorque},
        {"icon_boost", PaintFlame},
        {"icon_star",
         [](Canvas& c) {
             const Shape star = Polygon(StarPoints({32, 34}, 27, 12));
             PaintShadow(c, star, 2, 2);
             PaintEmbossed(c, star, Hex(palette::kYellow), 2.2f);
         }},
        {"icon_trophy_gold", [](Canvas& c) { PaintTrophy(c, palette::kGold); }},
        {"icon_trophy_silver", [](Canvas& c) { PaintTrophy(c, 0xC3CBD6); }},
        {"icon_trophy_bronze", [](Canvas& c) { PaintTrophy(c, 0xD38A4F); }},
    };
    for (const auto& icon : icons)
        art.push_back({icon.name, {64, 64}, {}, icon.paint});
    art.push_back({"icon_jewel", {64, 64}, {}, [](Canvas& c) {
                       PaintGem(c, {0, 0}, 64, palette::kCyan);
                   }});
    // The order sets the overlap: the blue and purple gems go down first, then the larger cyan one
    // covers their inner edges.
    art.push_back({"icon_juwelgroup_Big", {128, 96}, {}, [](Canvas& c) {
                       PaintGem(c, {6, 30}, 58, 0x2E8BF0);
                       PaintGem(c, {64, 30}, 58, 0xB05CF6);
                       PaintGem(c, {30, 4}, 68, palette::kCyan);
                   }});
    art.push_back({"red_dot", {28, 28}, {}, PaintRedDot});
    art.push_back({"icon_hand", {96, 96}, {}, PaintHand});
}

}  // namespace content
