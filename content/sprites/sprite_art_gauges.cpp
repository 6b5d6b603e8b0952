// Dials, needles, zones and progress marks of the race controls and the result screen.
#include <cmath>

#include "content/sprites/sprite_art.hpp"

namespace content {
namespace {

using engine::ui::kBlack;
using engine::ui::kWhite;

constexpr float kDegToRad = 0.017453292519943295f;

Vector2 Polar(Vector2 center, float radius, float degrees) {
    return center + Vector2(std::sin(degrees * kDegToRad), -std::cos(degrees * kDegToRad)) * radius;
}

// Tick marks every `step` degrees from `from` to `to`, every `major`-th one longer.
void PaintTicks(Canvas& c, Vector2 center, float radius, float from, float to, float step,
                int major, const Color& color) {
    int i = 0;
    for (float a = from; a <= to + 0.01f; a += step, ++i) {
        const bool big = i % major == 0;
        const float len = big ? 16.0f : 8.0f;
        c.Fill(
            Stroke({Polar(center, radius - len, a), Polar(center, radius, a)}, big ? 4.0f : 2.5f),
            color);
    }
}

// The steering dial of the corner guide: a wheel rim with a gauge band over its top.
void PaintSteeringDial(Canvas& c) {
    const Vector2 o{128, 128};
    c.Fill(Circle(o, 124), kBlack.WithAlpha(0.35f), 4);
    c.Fill(Circle(o, 118), RadialGradient(o, 118, Hex(0x2A3A63, 0.85f), Hex(0x131B33, 0.9f)));
    c.Fill(Ring(o, 112, 10), LinearGradient({0, 10}, Hex(0x9FB3D9), {0, 246}, Hex(0x40507A)));
    c.Fill(Arc(o, 88, 20, -135, 135), Hex(0x0A1020, 0.7f));
    PaintTicks(c, o, 100, -135, 135, 15, 3, kWhite.WithAlpha(0.8f));
    // Spokes and hub of a steering wheel, low so the needle stands out.
    for (const float a : {90.0f, 180.0f, 270.0f})
        c.Fill(Stroke({Polar(o, 22, a), Polar(o, 80, a)}, 12), Hex(0x5A6C96, 0.8f));
    c.Fill(Circle(o, 26), Hex(0x3C4B74));
    c.Fill(Ring(o, 26, 3), Hex(0x9FB3D9));
}

// A needle pointing up from the middle of the sprite's bottom edge, the point it turns about
// (a widget with the Bottom pivot); the hub is a sprite of its own drawn over it.
void PaintNeedle(Canvas& c, const Color& color) {
    const float cx = c.width() * 0.5f;
    const float base = c.height();
    const Shape needle = Polygon(
        {{cx, 4}, {cx + 6, base - 10}, {cx + 4, base}, {cx - 4, base}, {cx - 6, base - 10}});
    c.Fill(Offset(needle, {2, 2}), kBlack.WithAlpha(0.4f), 2);
    c.Fill(needle,
           LinearGradient({cx - 6, 0}, Shade(color, 0.35f), {cx + 6, 0}, Shade(color, -0.25f)));
    c.Fill(Outline(needle, 1.2f), Shade(color, -0.6f));
}

void PaintSpeedometer(Canvas& c) {
    const Vector2 o{128, 128};
    c.Fill(Circle(o, 122), kBlack.WithAlpha(0.35f), 4);
    c.Fill(Circle(o, 116), RadialGradient(o, 116, Hex(0x1E2A48, 0.9f), Hex(0x0C1224, 0.92f)));
    c.Fill(Ring(o, 114, 5), Hex(0x8FA3CC));
    // Standstill at the lower left, the speed limit up right, the stop at the lower right.
    c.Fill(Arc(o, 96, 12, -135, 45, false), Hex(0x4FC3F7));
    c.Fill(Arc(o, 96, 12, 45, 135, false), Hex(palette::kRed));
    PaintTicks(c, o, 88, -135, 135, 13.5f, 2, kWhite.WithAlpha(0.9f));
}

void PaintBoostGauge(Canvas& c) {
    const Rect bar{4, 6, c.width() - 8, c.height() - 12};
    const Shape track = RoundedRect(bar, bar.height * 0.5f);
    PaintShadow(c, track, 2, 3, 0.4f);
    c.Fill(track, Hex(0x0B1020, 0.85f));
    // Zones along the bar: bad, good, perfect, good, bad (the boost result table).
    const struct {
        float from, to;
        unsigned color;
    } zones[] = {{0.00f, 0.47f, 0x5B6683},
                 {0.47f, 0.62f, palette::kYellow},
                 {0.62f, 0.78f, palette::kGreen},
                 {0.78f, 0.93f, palette::kYellow},
                 {0.93f, 1.00f, 0x5B6683}};
    const Rect inner{bar.x + 4, bar.y + 4, bar.width - 8, bar.height - 8};
    for (const auto& zone : zones) {
        const Rect part{inner.x + inner.width * zone.from, inner.y,
                        inner.width * (zone.to - zone.from), inner.height};
        c.Fill(Intersect(RoundedRect(part, 0), RoundedRect(inner, inner.height * 0.5f)),
               LinearGradient({0, inner.y}, Shade(Hex(zone.color), 0.3f),
                              {0, inner.y + inner.height}, Hex(zone.color)));
    }
    c.Fill(Outline(track, 2), Hex(0xC9D3E6));
}

void PaintPointer(Canvas& c) {
    const float cx = c.width() * 0.5f;
    const Shape pointer = Union(Polygon({{cx - 11, 4}, {cx + 11, 4}, {cx, 20}}),
                                RoundedRect({cx - 2.5f, 14, 5, c.height() - 18}, 2));
    c.Fill(Grow(pointer, 2), Hex(0x20283D));
    c.Fill(pointer, kWhite);
}

void PaintMapPin(Canvas& c) {
    const Shape pin = Union(Circle({20, 18}, 15), Polygon({{8, 26}, {32, 26}, {20, 46}}));
    PaintShadow(c, pin, 2, 2);
    PaintEmbossed(c, pin, Hex(palette::kYellow));
    c.Fill(Circle({20, 18}, 6), Hex(0x20283D));
}

void PaintRoundMarker(Canvas& c, unsigned color, bool glow) {
    if (glow)
        c.Fill(Circle({32, 32}, 31), Hex(color, 0.5f), 4);
    PaintGlossyDisc(c, {32, 32}, 24, Hex(color));
}

void PaintRankBadge(Canvas& c) {
    const Vector2 o{80, 76};
    Shape ribbon = Union(Polygon({{48, 110}, {66, 110}, {58, 154}, {46, 142}, {34, 150}}),
                         Polygon({{94, 110}, {112, 110}, {126, 150}, {114, 142}, {102, 154}}));
    c.Fill(ribbon, Hex(0xF0F3F8));
    c.Fill(Outline(ribbon, 2), Hex(0x9AA6BA));
    std::vector<Vector2> rosette;
    for (int i = 0; i < 32; ++i) {
        const float r = i % 2 == 0 ? 70.0f : 62.0f;
        rosette.push_back(Polar(o, r, 360.0f * static_cast<float>(i) / 32.0f));
    }
    const Shape outer = Polygon(rosette);
    PaintShadow(c, outer, 3, 4);
    c.Fill(outer, LinearGradient({0, 6}, kWhite, {0, 146}, Hex(0xD9DFEA)));
    c.Fill(Outline(outer, 2), Hex(0x9AA6BA));
    c.Fill(Circle(o, 52), LinearGradient({0, 24}, Hex(0xFFFFFF), {0, 128}, Hex(0xE5EAF2)));
    c.Fill(Ring(o, 52, 3), Hex(0xB8C2D3));
}

void PaintFlare(Canvas& c) {
    const Vector2 o{64, 64};
    for (int i = 0; i < 12; ++i) {
        const float a = 30.0f * static_cast<float>(i);
        const float len = i % 2 == 0 ? 62.0f : 44.0f;
        c.Fill(Polygon({Polar(o, 6, a - 8), Polar(o, len, a), Polar(o, 6, a + 8)}),
               kWhite.WithAlpha(0.55f), 2);
    }
    c.Fill(Circle(o, 30), RadialGradient(o, 30, kWhite, kWhite.WithAlpha(0.0f)));
}

}  // namespace

void AddGaugeArt(ArtList& art) {
    // The dials are painted on a 256 grid and packed at 224 units; the zone and needles share
    // that scale and turn about the dial's centre (their Bottom pivot).
    constexpr float k = 224.0f / 256.0f;
    art.push_back({"dial_wheel", {224, 224}, {}, PaintSteeringDial, {256, 256}});
    art.push_back({"speedometer", {224, 224}, {}, PaintSpeedometer, {256, 256}});
    art.push_back({"dial_zone",
                   {112 * k, 112 * k},
                   {},
                   [](Canvas& c) {
                       // Centred on 12 o'clock, 60 degrees wide; the guide turns it.
                       c.Fill(Arc({56, 112}, 88, 24, -30, 30, false), kWhite.WithAlpha(0.35f), 3);
                       c.Fill(Arc({56, 112}, 88, 20, -30, 30, false), kWhite);
                   },
                   {112, 112}});
    art.push_back({"needle",
                   {32 * k, 120 * k},
                   {},
                   [](Canvas& c) { PaintNeedle(c, Hex(palette::kYellow)); },
                   {32, 120}});
    art.push_back({"speed_needle",
                   {32 * k, 120 * k},
                   {},
                   [](Canvas& c) { PaintNeedle(c, Hex(palette::kRed)); },
                   {32, 120}});
    art.push_back({"needle_hub", {28, 28}, {}, [](Canvas& c) {
                       c.Fill(Circle({14, 15}, 13), kBlack.WithAlpha(0.4f), 1.5f);
                       c.Fill(Circle({14, 14}, 12), Hex(0x2B3656));
                       c.Fill(Circle({14, 14}, 7),
                              LinearGradient({0, 7}, Hex(0xFFFFFF), {0, 21}, Hex(0xAEB8C8)));
                   }});
    art.push_back({"boost_gauge", {400, 48}, {}, PaintBoostGauge});
    art.push_back({"boost_needle", {28, 72}, {}, PaintPointer});
    art.push_back({"progress_marker", {40, 48}, {}, PaintMapPin});
    art.push_back({"round_open", {64, 64}, {}, [](Canvas& c) {
                       PaintRoundMarker(c, palette::kGreen, false);
                   }});
    art.push_back({"round_next", {64, 64}, {}, [](Canvas& c) {
                       PaintRoundMarker(c, palette::kOrange, true);
                   }});
    art.push_back(
        {"round_notopen", {64, 64}, {}, [](Canvas& c) { PaintRoundMarker(c, 0x6B7488, false); }});
    art.push_back({"triangle_arrow", {32, 24}, {}, [](Canvas& c) {
                       const Shape t = Polygon({{3, 3}, {29, 3}, {16, 21}});
                       c.Fill(Grow(t, 1.5f), Hex(0x7A4A00));
                       c.Fill(t, Hex(palette::kYellow));
                   }});
    art.push_back({"rank_bg", {128, 128}, {}, PaintRankBadge, {160, 160}});
    art.push_back({"effect_flare", {96, 96}, {}, PaintFlare, {128, 128}});
}

}  // namespace content
