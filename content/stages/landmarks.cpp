/*
 * Adds the one landmark that the terrain's look names, near the start of the main straight.
 * AddLandmark() picks the road sample and the side, then hands a base point to a shape function. A
 * shape goes whole into the scenery batch that `kitAt` gives for its base, even where it reaches
 * far beyond; only the rock gate asks three times, for each foot and for the span.
 */
#include "content/stages/landmarks.hpp"

#include <cmath>

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

/// Metres past the front of the grid where the landmark stands: near enough to clear the haze
/// from the start.
constexpr float kAhead = 150.0f;

/// A natural arch of banded red rock spanning the road, its feet beyond the barriers.
void RockGate(const KitAt& kitAt, const TrackSample& at, float half) {
    const Color bands[] = {{0.70f, 0.28f, 0.16f}, {0.88f, 0.50f, 0.30f}, {0.78f, 0.38f, 0.22f}};
    const float foot = half + 7.0f;
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base = at.position + at.right * (side * foot) - Vector3(0.0f, 1.0f, 0.0f);
        PropKit kit = kitAt(base);
        // Five layers of 4 m, starting 1 m below the road, end at 19 m, where the span begins.
        // Every other layer is 1.2 m narrower, and the yaw steps through 0, 4, 8, 0, 4 degrees,
        // mirrored on the other foot, so the pillars look uneven.
        for (int layer = 0; layer < 5; ++layer) {
            const float y = static_cast<float>(layer) * 4.0f;
            const float width = 9.0f - static_cast<float>(layer % 2) * 1.2f;
            kit.Box(base + Vector3(0.0f, y, 0.0f), {width, 4.0f, 9.0f - 0.6f * layer},
                    at.heading + side * 4.0f * static_cast<float>(layer % 3), bands[layer % 3]);
        }
        kit.Rock(base + at.right * (side * 4.0f), {5.0f, 3.0f, 5.0f}, 11u, bands[0] * 0.9f);
    }
    PropKit kit = kitAt(at.position);
    for (int layer = 0; layer < 3; ++layer) {
        const float y = 19.0f + static_cast<float>(layer) * 2.4f;
        kit.Box(at.position + Vector3(0.0f, y, 0.0f),
                {2.0f * foot + 8.0f - 3.0f * static_cast<float>(layer), 2.4f, 8.0f}, at.heading,
                bands[(layer + 1) % 3]);
    }
}

/// A tank on stilts, striped red and white, beside the road.
void WaterTower(const KitAt& kitAt, const Vector3& base, float yaw) {
    PropKit kit = kitAt(base);
    const Color steel{0.52f, 0.54f, 0.58f};
    for (float x : {-4.0f, 4.0f}) {
        for (float z : {-4.0f, 4.0f}) {
            const float a = yaw * engine::kDeg2Rad;
            // Turns the leg's offset about the vertical by the same yaw as the platform, so the
            // legs stay under its corners. At 4 m each way they stand about 5.7 m from the centre,
            // within the tank's 7 m radius.
            const Vector3 leg = base + Vector3(x * std::cos(a) + z * std::sin(a), 0.0f,
                                               -x * std::sin(a) + z * std::cos(a));
            kit.Box(leg, {0.7f, 22.0f, 0.7f}, yaw, steel);
        }
    }
    kit.Box(base + Vector3(0.0f, 9.0f, 0.0f), {8.6f, 0.5f, 8.6f}, yaw, steel);
    const Color red{0.86f, 0.16f, 0.12f}, white{0.96f, 0.95f, 0.92f};
    for (int band = 0; band < 4; ++band)
        kit.Frustum(base + Vector3(0.0f, 22.0f + 2.0f * static_cast<float>(band), 0.0f), 7.0f, 7.0f,
                    2.0f, 14, band % 2 == 0 ? red : white, yaw);
    kit.Frustum(base + Vector3(0.0f, 30.0f, 0.0f), 7.4f, 0.8f, 4.0f, 14, red * 0.9f, yaw);
}

/// A white tower mill with a dark cap and four sails turned towards the road.
void Windmill(const KitAt& kitAt, const Vector3& base, const Vector3& toRoad) {
    PropKit kit = kitAt(base);
    kit.Frustum(base, 5.5f, 3.4f, 17.0f, 8, {0.95f, 0.94f, 0.90f});
    kit.Frustum(base + Vector3(0.0f, 17.0f, 0.0f), 3.9f, 0.6f, 4.0f, 8, {0.30f, 0.24f, 0.22f});
    // 4.2 m towards the road puts the sails in front of the cap, whose radius is at most 3.9 m.
    const Vector3 hub = base + Vector3(0.0f, 17.5f, 0.0f) + toRoad * 4.2f;
    // `toRoad` must not be vertical: the cross product would be zero and could not be normalised.
    const Vector3 across = glm::normalize(glm::cross(toRoad, Vector3(0.0f, 1.0f, 0.0f)));
    const Color sail{0.88f, 0.84f, 0.76f}, frame{0.45f, 0.30f, 0.20f};
    for (int i = 0; i < 4; ++i) {
        // The sails stand at 20, 110, 200 and 290 degrees. The last reaches lowest, about 12.2 m
        // below the hub, which still leaves some 5 m above the base.
        const float a = (static_cast<float>(i) * 90.0f + 20.0f) * engine::kDeg2Rad;
        const Vector3 out = across * std::cos(a) + Vector3(0.0f, std::sin(a), 0.0f);
        const Vector3 side = glm::cross(toRoad, out) * 1.3f;
        const Vector3 near = hub + out * 1.5f, far = hub + out * 13.0f;
        // A quad faces one side only, so each is added twice, towards the road and away from it.
        for (float face : {1.0f, -1.0f}) {
            kit.Quad(near, far, far + side, near + side, sail, toRoad * face);
            kit.Quad(near - side * 0.12f, far - side * 0.12f, far, near, frame, toRoad * face);
        }
    }
}

/// A hot-air balloon in bright gores, `size` metres across, its basket below.
void Balloon(PropKit kit, const Vector3& base, float size, Color a, Color b) {
    const float r = size * 0.5f;
    // Bottom radius, top radius and height of each ring, as fractions of `r`. Each top radius
    // equals the next bottom radius, so the outline has no steps. At a size of 16, `r` is 8 and
    // the heights add up to 3.45 * 8 = 27.6 m.
    const float rings[][3] = {{0.25f, 0.75f, 0.9f},
                              {0.75f, 1.0f, 0.8f},
                              {1.0f, 0.9f, 0.7f},
                              {0.9f, 0.55f, 0.6f},
                              {0.55f, 0.0f, 0.45f}};
    Vector3 p = base + Vector3(0.0f, 2.5f, 0.0f);
    int band = 0;
    for (const auto& ring : rings) {
        kit.Frustum(p, ring[0] * r, ring[1] * r, ring[2] * r, 12, band++ % 2 == 0 ? a : b);
        p.y += ring[2] * r;
    }
    kit.Box(base, {1.4f, 1.1f, 1.4f}, 0.0f, {0.50f, 0.34f, 0.20f});
}

}  // namespace

void AddLandmark(const KitAt& kitAt, const Terrain& terrain, const TrackLayout& main) {
    const float half = main.description.roadWidth * 0.5f;
    const TrackSample at = main.At(main.description.gridFront + kAhead);
    // The side away from the first corner, where nothing else of the lap runs.
    float turns = 0.0f;
    for (const TrackSegment& s : main.description.segments)
        turns += s.turn;
    // The sign of all the segments' turns added up decides, not the first corner alone. A positive
    // sum gives -1, the side opposite `at.right`; zero or a negative sum gives 1.
    const float outside = turns > 0.0f ? -1.0f : 1.0f;
    const auto ground = [&](Vector3 p) {
        // Sunk by 0.3 m so that a base on a slight slope does not show a gap underneath.
        p.y = terrain.HeightAt(p.x, p.z) - 0.3f;
        return p;
    };
    switch (terrain.look().landmark) {
        case Landmark::RockGate:
            RockGate(kitAt, at, half);
            break;
        case Landmark::WaterTower:
            WaterTower(kitAt, ground(at.position + at.right * (outside * (half + 26.0f))),
                       at.heading + 45.0f);
            break;
        case Landmark::Windmill:
            Windmill(kitAt, ground(at.position + at.right * (outside * (half + 32.0f))),
                     at.right * -outside);
            break;
        case Landmark::Balloons: {
            const Color colours[][2] = {{{0.92f, 0.18f, 0.16f}, {0.98f, 0.82f, 0.16f}},
                                        {{0.16f, 0.42f, 0.92f}, {0.96f, 0.96f, 0.96f}},
                                        {{0.96f, 0.50f, 0.12f}, {0.56f, 0.22f, 0.70f}}};
            // Metres further along than `at`, side as a factor on `outside`, and height above the
            // road there. The balloons so alternate between the outside, the inside and the
            // outside again.
            const float spots[][3] = {
                {0.0f, 1.0f, 34.0f}, {60.0f, -1.0f, 24.0f}, {130.0f, 1.0f, 44.0f}};
            for (int i = 0; i < 3; ++i) {
                const TrackSample there = main.At(at.distance + spots[i][0]);
                const Vector3 p = there.position +
                                  there.right * (spots[i][1] * outside * (half + 30.0f)) +
                                  Vector3(0.0f, spots[i][2], 0.0f);
                Balloon(kitAt(p), p, 16.0f, colours[i][0], colours[i][1]);
            }
            break;
        }
    }
}

}  // namespace content
