#pragma once

#include <memory>

#include "engine/render/mesh.hpp"

namespace engine {

/// Ready-made meshes centred on the origin, with normals, uv and uv2 (both 0..1 per face for a
/// box, over the whole surface otherwise). Sizes in metres.
namespace primitives {

/// A box of `size`, one submesh, 24 vertices (flat faces).
[[nodiscard]] std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
/// A flat rectangle in the xz plane facing +y, split into `divisions` squares a side.
[[nodiscard]] std::shared_ptr<Mesh> Plane(float width, float depth, int divisions = 1);
/// A cylinder along the x axis (a wheel), `segments` around, capped.
[[nodiscard]] std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments = 16);
/// A UV sphere.
[[nodiscard]] std::shared_ptr<Mesh> Sphere(float radius, int segments = 16, int rings = 8);

}  // namespace primitives
}  // namespace engine
