#pragma once

// Internal to engine/physics: a static mesh's triangles filed under the cells of a grid over its
// x-z plane, for the wheels' ground rays.

#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/physics/detail/plane_grid.hpp"

namespace engine {
struct TriangleMesh;
}

namespace engine::detail {

/// A wheel's ray is short and runs mostly up and down, so it crosses one cell or a few: it tests
/// only the triangles filed there instead of walking a tree of the whole road or terrain. A ray
/// that runs along the plane is answered too, at the cost of the cells it crosses.
class TriangleGrid {
  public:
    /// The mesh's vertices multiplied by `scale` (mesh space, metres).
    TriangleGrid(const TriangleMesh& mesh, const Vector3& scale);

    struct Hit {
        float fraction = 1.0f;  ///< along the segment: 0 at its start, 1 at its end
        Vector3 normal{0.0f};   ///< unit, mesh space, on the side the segment came from
    };
    /// Looks for the nearest triangle that the segment from `from` to `to` (mesh space) enters
    /// from its front (the side its winding faces) before `hit.fraction`. True, with `hit`
    /// updated, when there is one.
    bool Raycast(const Vector3& from, const Vector3& to, Hit& hit) const;

  private:
    struct Triangle {
        Vector3 corner[3];  // scaled
        Vector3 normal;     // not unit: (corner 1 - corner 0) x (corner 2 - corner 0)
        PlaneBox bounds;
    };

    std::vector<Triangle> triangles_;  // those with an area
    PlaneGrid cells_;
};

}  // namespace engine::detail
