#pragma once

// Internal to engine/physics: the triangles of the static meshes in world space, for the short
// rays wheels cast at the ground and for asking whether a body's box can reach the ground.

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/plane_grid.hpp"

namespace engine::detail {

/// One static mesh as the world places it. The world's collider keeps the triangles alive;
/// `collider` is valid until the world's next Update.
struct GroundMesh {
    std::weak_ptr<const TriangleMesh> mesh;
    btTransform pose = btTransform::getIdentity();  // the collision object's, metres
    btVector3 scale{1.0f, 1.0f, 1.0f};  // the shape's scaling of the mesh's own coordinates
    int layer = 0;
    Collider* collider = nullptr;
};

/// Where a ray met a ground triangle.
struct GroundHit {
    float fraction = 1.0f;  // along the ray, 0 at its start
    btVector3 normal;       // the triangle's front, unit
    Collider* collider = nullptr;
    std::uint32_t triangle = 0;  // GroundTriangles::kNoTriangle when none was met
};

/// The triangles of all static meshes in one world-space grid over the x-z plane, each with its
/// plane and its edges' planes worked out once, so that a ray meets a triangle in a few dot
/// products. Rebuilt only when the meshes or their poses change (a scene reload of the same
/// stage keeps it).
class GroundTriangles {
  public:
    static constexpr std::uint32_t kNoTriangle = ~0u;

    /// Files `meshes`' triangles, unless they are the ones filed already at the same poses,
    /// in which case only their layers and colliders are taken.
    void Update(std::vector<GroundMesh> meshes);

    /// The nearest front face that the segment `from` to `to` crosses, on a mesh whose layer's
    /// bit is set in `layerMask`, nearer than `hit.fraction`. `hint`, the triangle the caller
    /// hit last (or kNoTriangle), is tried first; it is set to the one hit.
    bool Cast(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
              std::uint32_t& hint, GroundHit& hit) const;

    /// Whether a triangle filed near the box `lo` to `hi` (world, metres) reaches into its
    /// height range and the box reaches its plane: false means the box cannot touch any of
    /// these meshes.
    [[nodiscard]] bool Near(const btVector3& lo, const btVector3& hi) const;

    [[nodiscard]] std::size_t size() const { return triangles_.size(); }

  private:
    // Points p with normal . p == offset lie on it.
    struct Plane {
        float x, y, z, offset;
        [[nodiscard]] float Distance(const btVector3& p) const {
            return x * p.x() + y * p.y() + z * p.z() - offset;
        }
    };
    struct Triangle {
        Plane face;      // unit normal out of the front
        Plane edges[3];  // unit normals in the face, pointing in
        float lowest;    // y, metres
        float highest;
        std::uint32_t mesh;
    };

    [[nodiscard]] bool SameAsFiled(const std::vector<GroundMesh>& meshes) const;
    void File(const std::vector<GroundMesh>& meshes);
    void Test(std::uint32_t index, const btVector3& from, const btVector3& to,
              std::uint32_t layerMask, GroundHit& best) const;

    std::vector<GroundMesh> meshes_;
    std::vector<Triangle> triangles_;
    PlaneGrid grid_;
};

}  // namespace engine::detail
