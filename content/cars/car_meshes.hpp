#pragma once

#include <memory>

#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"
#include "game/game_enums.hpp"

struct CarData;

namespace content {

/// How one car of a class looks.
struct CarLooks {
    engine::Color paint;       ///< the body material's colour (a decal material replaces it)
    engine::Color trim;        ///< stripes and spoiler, vertex colour
    float cabinHeight = 1.0f;  ///< cabin or cage height factor, 0.85..1.15
};

/// Looks picked from the car's name, the same every run.
[[nodiscard]] CarLooks LooksFor(const CarData& car);
/// The body of a class in the car's space (origin at the body's centre, +z forward): a rally
/// hatchback or an open buggy with a roll cage. Painted parts are white vertex colours so that
/// the material's colour shows; glass, bumpers and lamps carry their own.
[[nodiscard]] std::shared_ptr<engine::Mesh> BodyMesh(CarType type, const CarLooks& looks);
/// A tyre with a rim, its axle along x.
[[nodiscard]] std::shared_ptr<engine::Mesh> WheelMesh(float radius, float width);
/// The boost flame, pointing backwards (-z) from the origin.
[[nodiscard]] std::shared_ptr<engine::Mesh> FlameMesh();

}  // namespace content
