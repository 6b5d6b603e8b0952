#pragma once

#include <memory>

#include "content/cars/car_parts.hpp"
#include "engine/render/color.hpp"
#include "engine/render/mesh.hpp"

namespace content {

/// A tyre with its rim and hub, its axle along x; off-road tyres carry tread blocks.
[[nodiscard]] std::shared_ptr<engine::Mesh> WheelMesh(float radius, float width, engine::Color rim,
                                                      bool knobbly);
/// The boost flame, pointing backwards (-z) from the origin.
[[nodiscard]] std::shared_ptr<engine::Mesh> FlameMesh();
/// The glowing faces of both tail lamps of `shape`, a little behind their lenses.
[[nodiscard]] std::shared_ptr<engine::Mesh> BrakeLightMesh(const CarShape& shape);
/// Soft glows in front of both head lamps, seen at night.
[[nodiscard]] std::shared_ptr<engine::Mesh> HeadLightGlowMesh(const CarShape& shape);
/// A front mudguard over a wheel of `radius`, centred on the wheel's axle.
[[nodiscard]] std::shared_ptr<engine::Mesh> MudguardMesh(float radius, float width, float height);

}  // namespace content
