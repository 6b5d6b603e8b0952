#pragma once

#include <memory>

#include "content/cars/car_kit.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// A car model's looks: its body mesh and where the parts the builder adds around it go.
struct CarShape {
    std::shared_ptr<engine::Mesh> body{};
    std::shared_ptr<engine::Mesh> wheel{};         ///< filled in by CarShapeOf for the car's class
    engine::Vector3 headLamp{0.6f, 0.05f, 2.0f};   ///< the right head lamp (the left mirrors it)
    engine::Vector3 tailLamp{0.6f, 0.15f, -2.0f};  ///< the right tail lamp's face
    engine::Vector2 tailLampSize{0.3f, 0.1f};      ///< its width and height
    engine::Vector3 exhaust{0.3f, -0.1f, -2.0f};   ///< where the boost flame leaves
    bool mudguards = false;                        ///< front guards that steer with the wheels
    float mudguardHeight = 0.0f;                   ///< above the front wheel's centre
    engine::Color rim{0.62f, 0.64f, 0.68f};
    bool knobbly = false;                ///< off-road tread blocks on the tyres
    engine::Vector2 panel{-0.2f, 0.3f};  ///< heights of the painted flank, for the decals
    int triangles = 0;
};

// Parts shared by several cars, in car space. `front` and `rear` are z of the ends.
namespace parts {

/// A rally body: flat flanks, a bonnet falling to the nose, a cabin between `cabinRear` and
/// `cabinFront` (z of the roof's ends) and screens sloping `screen` metres to the belt line.
struct Saloon {
    float rear = -2.0f, front = 2.0f;
    float halfWidth = 0.88f;
    float bottom = -0.2f;
    float beltRear = 0.3f, beltFront = 0.2f;
    float noseDrop = 0.12f;  ///< how far the bonnet falls at the nose
    float cabinRear = -1.2f, cabinFront = 0.35f;
    float rearScreen = 0.35f, frontScreen = 0.55f;
    float roof = 0.85f;
    float roofHalfWidth = 0.66f;
};
void SaloonHull(CarKit& kit, const Saloon& s);

/// Adds the tail lamps and takes the finished body and its figures into `shape`.
[[nodiscard]] CarShape Finished(CarKit& kit, CarShape shape);
/// Bumpers across the ends at height `y`.
void Bumpers(CarKit& kit, float rear, float front, float y, float halfWidth, Finish finish);
/// Head lamps facing forward at `at` and its mirror image.
void HeadLamps(CarKit& kit, const engine::Vector3& at, float size, bool round);
/// Unlit tail lamp lenses at `at` and its mirror (the brake light glows over them).
void TailLamps(CarKit& kit, const engine::Vector3& at, const engine::Vector2& size);
/// A rear wing on two posts: its plane `width` wide at height `y` over `z`.
void Wing(CarKit& kit, float z, float y, float width, float chord, float postHeight, Finish finish);
/// A roll cage of four posts from the belt at `belt` to `top`, between `rear` and `front`.
void Cage(CarKit& kit, float rear, float front, float belt, float top, float halfWidth,
          Finish finish);
/// Round spot lamps in a row across `halfSpan` at `at` (y, z; x spread).
void SpotLamps(CarKit& kit, int count, float halfSpan, float y, float z, float radius);
/// Exhaust pipes leaving backwards at `at` (and mirrored when `pair`).
void Exhausts(CarKit& kit, const engine::Vector3& at, bool pair);
/// Fender flares above the four wheels.
void Arches(CarKit& kit, float halfTrack, float rearAxle, float frontAxle, float y, float radius,
            Finish finish);
/// A spare wheel lying or standing at `at`, its axle along `axis`.
void SpareWheel(CarKit& kit, const engine::Vector3& at, const engine::Vector3& axis, float radius);
/// Side mirrors on the cabin's front corners.
void Mirrors(CarKit& kit, float x, float y, float z);

}  // namespace parts

}  // namespace content
