#pragma once

// Internal to engine/physics: a triangle mesh shape that finds the triangles near a box through a
// grid instead of walking its whole tree from the root.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/detail/collision_tree.hpp"
#include "engine/physics/detail/plane_grid.hpp"

namespace engine::detail {

/// Bullet's tree mesh, answering box queries (contacts, edge data) from a grid over the tree's
/// leaves. The triangles visited, their order and the arithmetic that tests them are the tree's
/// own, so every answer equals the tree walk's to the bit: the leaves pass the same quantised
/// box test, in the order the walk meets them.
class GriddedMeshShape final : public btBvhTriangleMeshShape {
  public:
    /// `mesh`, `arrays` (over its triangles) and `tree` outlive the shape; `tree` is the mesh's
    /// at `scale` read before, or empty to be built here.
    GriddedMeshShape(const TriangleMesh& mesh, btStridingMeshInterface& arrays,
                     const btVector3& scale, CollisionTree& tree);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

  private:
    struct Leaf {
        unsigned short lo[3];
        unsigned short hi[3];
        int part;
        int triangle;
    };

    /// Calls `visit(leaf)` for the leaves filed near the quantised box, in the tree's order,
    /// each once; false, visiting none, when the box spans too many cells for the grid to be
    /// the quicker way.
    template <class VisitLeaf>
    bool ForEachNear(const unsigned short* lo, const unsigned short* hi, VisitLeaf&& visit) const;
    void Visit(const Leaf& leaf, btTriangleCallback& callback) const;

    const TriangleMesh& mesh_;
    btVector3 scale_;
    const btOptimizedBvh* tree_ = nullptr;  // null until the shape is built
    std::vector<Leaf> leaves_;              // in the tree's order
    PlaneGrid grid_;
    mutable std::vector<std::uint32_t> scratch_;
};

}  // namespace engine::detail
