// Side views of the cars the attendance reward gives ("img_" and the car's name).
#include "content/sprites/sprite_art.hpp"

namespace content {
namespace {

using engine::ui::kBlack;
using engine::ui::kWhite;

// All parts are fractions of `radius`, so wheels of 18 and 22 units keep the same proportions.
void PaintWheel(Canvas& c, Vector2 center, float radius) {
    c.Fill(Circle(center, radius), Hex(0x1A1D24));
    c.Fill(Ring(center, radius * 0.82f, radius * 0.16f), Hex(0x2E333D));
    // Gradient points are canvas positions, hence the offsets from `center.y`. They span the whole
    // tyre while the disc is half as large, so it shows only the middle half of the blend.
    c.Fill(Circle(center, radius * 0.5f), LinearGradient({0, center.y - radius}, Hex(0xE3E8EF),
                                                         {0, center.y + radius}, Hex(0x8C96A5)));
    c.Fill(Circle(center, radius * 0.16f), Hex(0x3A404B));
}

// `y` is the middle of the shadow, a pill 10 units tall centred across the canvas. At width 210 on
// a 240 canvas it starts at x = 15.
void PaintGround(Canvas& c, float y, float width) {
    c.Fill(RoundedRect({(c.width() - width) * 0.5f, y - 5, width, 10}, 5), kBlack.WithAlpha(0.35f),
           5);
}

// A wedge-shaped electric pickup in brushed steel.
void PaintCybertruck(Canvas& c) {
    PaintGround(c, 104, 210);
    const Shape body =
        Polygon({{14, 78}, {22, 56}, {120, 28}, {226, 60}, {230, 82}, {214, 92}, {26, 92}});
    // The grown shape goes down first; the body then covers all but a 2.5 unit dark rim.
    c.Fill(Grow(body, 2.5f), Hex(0x2A2F38));
    c.Fill(body, LinearGradient({0, 28}, Hex(0xF1F4F8), {0, 92}, Hex(0x9EA7B4)));
    c.Fill(Polygon({{58, 54}, {120, 36}, {170, 51}, {166, 58}, {62, 60}}), Hex(0x1D2636));
    c.Fill(Polygon({{70, 55}, {118, 41}, {150, 50}}), Hex(0x5C7AA8, 0.6f));
    c.Fill(Stroke({{24, 70}, {226, 70}}, 2), Hex(0x7B8494));
    c.Fill(RoundedRect({200, 62, 26, 4}, 2), Hex(0xFFF3C4));
    // Wheels come after the body here. The dark circle cuts an arch into the painted side, and the
    // smaller, lower wheel leaves a gap of 5 units above the tyre (67 to 72) but only 1 below.
    for (const float x : {60.0f, 184.0f}) {
        c.Fill(Circle({x, 88}, 21), Hex(0x2A2F38));
        PaintWheel(c, {x, 90}, 18);
    }
}

// A long-travel desert racer: tall tyres, open bed, a bright livery.
void PaintTrophyTruck(Canvas& c) {
    PaintGround(c, 106, 214);
    // Here the wheels come before the body, so its lower edge hides the tops of the tyres, which
    // reach up to y = 68.
    for (const float x : {56.0f, 186.0f}) {
        c.Fill(Stroke({{x, 68}, {x + 6, 92}}, 5), Hex(0x3A404B));
        PaintWheel(c, {x, 90}, 22);
    }
    // Joining cabin and sill into one shape lets the rim and the gradient run over both without a
    // seam.
    const Shape body = Union(Polygon({{16, 60},
                                      {40, 46},
                                      {92, 44},
                                      {110, 22},
                                      {158, 22},
                                      {172, 44},
                                      {226, 50},
                                      {230, 66},
                                      {18, 72}}),
                             RoundedRect({16, 58, 214, 14}, 6));
    c.Fill(Grow(body, 2.5f), Hex(0x2A1405));
    c.Fill(body, LinearGradient({0, 22}, Hex(0xFFB13B), {0, 72}, Hex(0xE0561B)));
    c.Fill(Polygon({{116, 27}, {152, 27}, {162, 44}, {104, 44}}), Hex(0x1D2636));
    c.Fill(Stroke({{22, 64}, {226, 58}}, 4), kWhite.WithAlpha(0.85f));
    c.Fill(RoundedRect({112, 14, 48, 6}, 3), Hex(0x2A2F38));
    for (const float x : {120.0f, 134.0f, 148.0f})
        c.Fill(Circle({x, 12}, 4), Hex(0xFFF3C4));
}

}  // namespace

void AddCarArt(ArtList& art) {
    // The canvas keeps the sprite's 2:1 shape because the scale is taken from the widths alone: at
    // 2 pixels per unit it is 2 * 200 / 240 = 1.67, giving 400 x 200 pixels.
    art.push_back({"img_cybertruck", {200, 100}, {}, PaintCybertruck, {240, 120}});
    art.push_back({"img_trophytruck", {200, 100}, {}, PaintTrophyTruck, {240, 120}});
}

}  // namespace content
