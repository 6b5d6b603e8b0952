/*
 * Supplies the building blocks from which car bodies are assembled, each adding its boxes, bars
 * and drums to a CarKit owned by the caller. A body starts with a hull, takes on any of the other
 * parts in free order, and ends in Finished, which adds the tail lamps and moves the results into
 * the shape. Paired parts are placed by flipping the sign of x.
 */
#include "content/cars/car_parts.hpp"

#include <vector>

namespace content::parts {

using engine::Vector2;
using engine::Vector3;

// Lists the cross-sections from rear to front, the order Hull expects. With the default values
// they lie at z = -2, -1.84, -1.55, -1.2, 0.35, 0.9, 1.78 and 2.
void SaloonHull(CarKit& kit, const Saloon& s) {
    const float hw = s.halfWidth;
    const float screenRear = s.cabinRear - s.rearScreen;
    const float screenFront = s.cabinFront + s.frontScreen;
    // Belt height runs straight from tail to nose: halfway along the default car it is 0.25. The
    // clamp holds the end values for a z outside the body.
    const auto belt = [&](float z) {
        const float t = engine::Clamp((z - s.rear) / (s.front - s.rear), 0.0f, 1.0f);
        return engine::Lerp(s.beltRear, s.beltFront, t);
    };
    std::vector<Section> sections;
    sections.push_back({s.rear, hw * 0.93f, s.bottom + 0.04f, belt(s.rear) - 0.08f});
    // A deck needs its screen base more than 0.2 from the tail, which keeps it ahead of this
    // section at 0.16. Otherwise this section becomes the base, and the glass runs from here to
    // cabinRear whatever rearScreen says.
    sections.push_back({s.rear + 0.16f, hw, s.bottom, belt(s.rear)});
    // A hatch starts its rear screen at the tail; a saloon has a deck first.
    if (screenRear > s.rear + 0.2f)
        sections.push_back({screenRear, hw, s.bottom, belt(screenRear), 0.0f, 0.0f, true});
    else
        sections.back().screen = true;
    sections.push_back({s.cabinRear, hw, s.bottom, belt(s.cabinRear), s.roof, s.roofHalfWidth});
    // The screen flag belongs to the section where the glass begins, so the windscreen is flagged
    // here, at the roof's front end, and the rear screen at its base.
    sections.push_back(
        {s.cabinFront, hw, s.bottom, belt(s.cabinFront), s.roof, s.roofHalfWidth, true});
    // With roof left at 0 the deck closes only while the belt is not below 0; at the default nose
    // it is 0.2 - 0.12 = 0.08.
    sections.push_back({screenFront, hw, s.bottom, belt(screenFront)});
    sections.push_back({s.front - 0.22f, hw * 0.97f, s.bottom, belt(s.front) - s.noseDrop * 0.6f});
    sections.push_back({s.front, hw * 0.88f, s.bottom + 0.05f, belt(s.front) - s.noseDrop});
    kit.Hull(sections);
}

// Call it last. The panel heights come from a hull already added, and the lamps must go in before
// the triangles are counted and the mesh is built.
CarShape Finished(CarKit& kit, CarShape shape) {
    TailLamps(kit, shape.tailLamp, shape.tailLampSize);
    shape.panel = kit.panel();
    shape.triangles = kit.triangleCount();
    shape.body = kit.Build();
    return shape;
}

void Bumpers(CarKit& kit, float rear, float front, float y, float halfWidth, Finish finish) {
    kit.Box({halfWidth * 2.0f, 0.16f, 0.16f}, {0.0f, y, front}, finish);
    kit.Box({halfWidth * 2.0f, 0.16f, 0.16f}, {0.0f, y, rear}, finish);
}

void HeadLamps(CarKit& kit, const Vector3& at, float size, bool round) {
    for (const float side : {1.0f, -1.0f}) {
        const Vector3 p{at.x * side, at.y, at.z};
        if (round) {
            // The lens is 0.07 long against the ring's 0.05, so it stands 0.01 proud of the chrome
            // and is not hidden by it.
            kit.Drum(size * 0.5f + 0.02f, 0.05f, p, {0.0f, 0.0f, 1.0f}, Finish::Chrome, 10);
            kit.Drum(size * 0.5f, 0.07f, p, {0.0f, 0.0f, 1.0f}, Finish::Lamp, 10);
        } else {
            kit.Box({size * 1.6f, size * 0.6f, 0.06f}, p, Finish::Lamp);
        }
    }
}

void TailLamps(CarKit& kit, const Vector3& at, const Vector2& size) {
    kit.MirroredBox({size.x, size.y, 0.05f}, at, Finish::TailLamp);
}

void Wing(CarKit& kit, float z, float y, float width, float chord, float postHeight,
          Finish finish) {
    kit.Box({width, 0.05f, chord}, {0.0f, y, z}, finish, {-6.0f, 0.0f, 0.0f});
    for (const float side : {1.0f, -1.0f}) {
        // Posts hang from the plane's height down by postHeight. For a width of 1.4 they stand at
        // x = 0.448 either side, with the end plates at 0.7.
        kit.Box({0.05f, postHeight, 0.12f}, {side * width * 0.32f, y - postHeight * 0.5f, z},
                Finish::Dark);
        kit.Box({0.04f, 0.16f, chord * 1.05f}, {side * width * 0.5f, y + 0.03f, z}, finish);
    }
}

void Cage(CarKit& kit, float rear, float front, float belt, float top, float halfWidth,
          Finish finish) {
    constexpr float bar = 0.07f;
    const float inset = halfWidth * 0.8f;
    for (const float side : {1.0f, -1.0f}) {
        const float x = side * halfWidth, xt = side * inset;
        kit.Bar({x, belt, front}, {xt, top, front - 0.35f}, bar, finish);  // A pillar
        kit.Bar({x, belt, rear}, {xt, top, rear + 0.1f}, bar, finish);     // B pillar
        kit.Bar({xt, top, front - 0.35f}, {xt, top, rear + 0.1f}, bar, finish);
        kit.Bar({x, belt, rear}, {x * 0.6f, belt - 0.05f, rear - 0.5f}, bar, finish);  // brace
    }
    kit.Bar({-inset, top, front - 0.35f}, {inset, top, front - 0.35f}, bar, finish);
    kit.Bar({-inset, top, rear + 0.1f}, {inset, top, rear + 0.1f}, bar, finish);
    // One thinner diagonal braces the roof from left rear to right front.
    kit.Bar({-inset, top, rear + 0.1f}, {inset, top, front - 0.35f}, bar * 0.8f, finish);
}

void SpotLamps(CarKit& kit, int count, float halfSpan, float y, float z, float radius) {
    for (int i = 0; i < count; ++i) {
        // Four lamps over a half span of 0.6 sit at -0.6, -0.2, 0.2 and 0.6. A single lamp takes
        // the middle, which also avoids dividing by zero.
        const float t = count == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(count - 1);
        const Vector3 at{engine::Lerp(-halfSpan, halfSpan, t), y, z};
        // The housing sits 0.03 further back, leaving the lens in front of it.
        kit.Drum(radius + 0.025f, 0.1f, at - Vector3(0.0f, 0.0f, 0.03f), {0.0f, 0.0f, 1.0f},
                 Finish::Dark, 10);
        kit.Drum(radius, 0.1f, at, {0.0f, 0.0f, 1.0f}, Finish::Lamp, 10);
    }
}

void Exhausts(CarKit& kit, const Vector3& at, bool pair) {
    for (const float side : pair ? std::vector<float>{1.0f, -1.0f} : std::vector<float>{1.0f}) {
        const Vector3 p{at.x * side, at.y, at.z};
        kit.Drum(0.06f, 0.3f, p, {0.0f, 0.0f, 1.0f}, Finish::Chrome, 8);
        // The dark core sticks out 0.005 at each end, so the pipe looks hollow.
        kit.Drum(0.04f, 0.31f, p, {0.0f, 0.0f, 1.0f}, Finish::Dark, 8);
    }
}

void Arches(CarKit& kit, float halfTrack, float rearAxle, float frontAxle, float y, float radius,
            Finish finish) {
    for (const float z : {rearAxle, frontAxle}) {
        for (const float side : {1.0f, -1.0f}) {
            const float x = side * halfTrack;
            // A flat top with a lower, tilted piece before and behind it: for a radius of 0.4
            // those are centred 0.32 from the axle.
            kit.Box({0.34f, 0.07f, radius * 1.1f}, {x, y, z}, finish);
            kit.Box({0.34f, 0.07f, radius * 0.7f}, {x, y - 0.12f, z + radius * 0.8f}, finish,
                    {-38.0f, 0.0f, 0.0f});
            kit.Box({0.34f, 0.07f, radius * 0.7f}, {x, y - 0.12f, z - radius * 0.8f}, finish,
                    {38.0f, 0.0f, 0.0f});
        }
    }
}

void SpareWheel(CarKit& kit, const Vector3& at, const Vector3& axis, float radius) {
    kit.Drum(radius, 0.24f, at, axis, Finish::Tyre, 14);
    // Slightly thicker than the tyre, so the rim shows on both sides.
    kit.Drum(radius * 0.6f, 0.26f, at, axis, Finish::Rim, 10);
}

void Mirrors(CarKit& kit, float x, float y, float z) {
    kit.MirroredBox({0.14f, 0.1f, 0.06f}, {x, y, z}, Finish::Paint);
}

}  // namespace content::parts
