// The corner icons of the steering guide: a road arrow bending right by the corner's angle
// (left corners show them mirrored).
#include <cmath>

#include "content/sprites/sprite_art.hpp"

namespace content {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

// The centre line of the arrow: up from the bottom, then an arc turning right by `turn`
// degrees on `radius`, then a short run out; fitted into the sprite with a margin.
std::vector<Vector2> CornerPath(float turn, float radius, float lead, float size) {
    std::vector<Vector2> p{{0, lead}, {0, 0}};
    const Vector2 center(radius, 0);
    for (int i = 1; i <= 24; ++i) {
        const float a = turn * static_cast<float>(i) / 24.0f * kDegToRad;
        p.push_back(center + Vector2(-std::cos(a), -std::sin(a)) * radius);
    }
    const float end = turn * kDegToRad;
    const Vector2 heading(std::sin(end), -std::cos(end));
    p.push_back(p.back() + heading * (radius * 0.35f));
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector2& q : p) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    const float margin = 26.0f;
    const float scale = (size - margin * 2.0f) / std::max(hi.x - lo.x, hi.y - lo.y);
    const Vector2 offset = Vector2(size * 0.5f) - (lo + hi) * 0.5f * scale;
    for (Vector2& q : p)
        q = q * scale + offset;
    return p;
}

void PaintCorner(Canvas& c, float turn, float radius, float lead) {
    std::vector<Vector2> path = CornerPath(turn, radius, lead, c.width());
    const Vector2 tip = path.back();
    const Vector2 dir = glm::normalize(tip - path[path.size() - 2]);
    const Vector2 side(-dir.y, dir.x);
    const float width = 15.0f;
    path.back() = tip - dir * (width * 0.9f);  // the head covers the end of the shaft
    const Shape head = Polygon({tip + dir * (width * 0.9f), path.back() + side * width * 1.25f,
                                path.back() - side * width * 1.25f});
    const Shape arrow = Union(Stroke(path, width), head);
    PaintShadow(c, arrow, 3, 3, 0.45f);
    c.Fill(Grow(arrow, 4), Hex(0x14203D));
    c.Fill(arrow, LinearGradient({0, 10}, Hex(0xFFFFFF), {0, c.height() - 10}, Hex(0xD6DEEA)));
    // A dashed centre line makes it read as a road.
    for (std::size_t i = 2; i + 2 < path.size(); i += 4)
        c.Fill(Stroke({path[i], path[i + 1]}, 2.5f), Hex(palette::kYellow));
}

}  // namespace

void AddCornerArt(ArtList& art) {
    const struct {
        const char* name;
        float turn, radius, lead;
    } corners[] = {
        {"corner_1", 45, 60, 40},   // RIGHT_45
        {"corner_2", 90, 40, 40},   // RIGHT_90
        {"corner_3", 120, 32, 40},  // RIGHT_120
        {"corner_4", 180, 26, 50},  // RIGHT_180, a hairpin
        {"corner_5", 75, 110, 20},  // RIGHT_ROUND, a long sweeper
    };
    for (const auto& corner : corners) {
        art.push_back(
            {corner.name,
             {96, 96},
             {},
             [corner](Canvas& c) { PaintCorner(c, corner.turn, corner.radius, corner.lead); },
             {128, 128}});
    }
}

}  // namespace content
