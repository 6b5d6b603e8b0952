#include "engine/physics/detail/gridded_mesh_shape.hpp"

#include <algorithm>
#include <utility>

namespace engine::detail {
namespace {

// A box query spanning more cells than this reads the tree instead (the edge data of a big
// triangle, a query over the whole stage): the same answer, found faster that way.
constexpr int kMaxCellsRead = 64;

}  // namespace

GriddedMeshShape::GriddedMeshShape(const TriangleMesh& mesh, btStridingMeshInterface& arrays,
                                   const btVector3& scale, CollisionTree& tree)
    : btBvhTriangleMeshShape(&arrays, true, false), mesh_(mesh), scale_(scale) {
    // Scales the triangles and their bounds without building; the tree is then built over the
    // scaled triangles as Bullet's own shape builds it.
    if ((getLocalScaling() - scale).length2() > SIMD_EPSILON)
        btTriangleMeshShape::setLocalScaling(scale);
    if (tree.empty())
        tree.build(m_meshInterface, true, m_localAabbMin, m_localAabbMax);
    setOptimizedBvh(&tree, scale);
    btOptimizedBvh& built = tree;
    tree_ = &built;
    if (!built.isQuantized())
        return;
    // The tree is stored in walk order, a subtree after its root; the root's escape index is
    // the number of nodes in use.
    const QuantizedNodeArray& nodes = built.getQuantizedNodeArray();
    const int used = nodes.size() == 0 ? 0 : nodes[0].isLeafNode() ? 1 : nodes[0].getEscapeIndex();
    std::vector<PlaneBox> bounds;
    for (int i = 0; i < used; ++i) {
        const btQuantizedBvhNode& node = nodes[i];
        if (!node.isLeafNode())
            continue;
        Leaf leaf{};
        std::copy_n(node.m_quantizedAabbMin, 3, leaf.lo);
        std::copy_n(node.m_quantizedAabbMax, 3, leaf.hi);
        leaf.part = node.getPartId();
        leaf.triangle = node.getTriangleIndex();
        leaves_.push_back(leaf);
        const btVector3 lo = built.unQuantize(leaf.lo);
        const btVector3 hi = built.unQuantize(leaf.hi);
        bounds.push_back({Vector2(lo.x(), lo.z()), Vector2(hi.x(), hi.z())});
    }
    // Cells a leaf wide: a car's box spans few of them, so its query merges short lists.
    grid_ = PlaneGrid(bounds, 1.0f);
}

template <class VisitLeaf>
bool GriddedMeshShape::ForEachNear(const unsigned short* lo, const unsigned short* hi,
                                   VisitLeaf&& visit) const {
    const btVector3 from = tree_->unQuantize(lo);
    const btVector3 to = tree_->unQuantize(hi);
    const PlaneBox box{Vector2(from.x(), from.z()), Vector2(to.x(), to.z())};
    const int cells = grid_.CellsOver(box);
    if (cells > kMaxCellsRead)
        return false;
    // A cell lists its leaves in the tree's order already; only several cells need merging.
    if (cells == 1) {
        grid_.ForEach(box, [&](std::uint32_t index) { visit(leaves_[index]); });
        return true;
    }
    // A callback that queries this shape again gets a list of its own.
    std::vector<std::uint32_t> found = std::move(scratch_);
    found.clear();
    grid_.ForEach(box, [&](std::uint32_t index) { found.push_back(index); });
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (std::uint32_t index : found)
        visit(leaves_[index]);
    scratch_ = std::move(found);
    return true;
}

void GriddedMeshShape::Visit(const Leaf& leaf, btTriangleCallback& callback) const {
    // As the tree's own callbacks read a triangle: scaled vertices, in index order.
    btVector3 triangle[3];
    const auto first = static_cast<std::size_t>(leaf.triangle) * 3;
    for (std::size_t j = 0; j < 3; ++j) {
        const Vector3& v = mesh_.vertices[mesh_.indices[first + j]];
        triangle[j] = btVector3(v.x * scale_.getX(), v.y * scale_.getY(), v.z * scale_.getZ());
    }
    callback.processTriangle(triangle, leaf.part, leaf.triangle);
}

void GriddedMeshShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
    // Before the tree is there (while the shape is scaled), the triangles are read one by one.
    if (!tree_) {
        btTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    if (!leaves_.empty()) {
        unsigned short lo[3], hi[3];
        tree_->quantizeWithClamp(lo, aabbMin, 0);
        tree_->quantizeWithClamp(hi, aabbMax, 1);
        const auto test = [&](const Leaf& leaf) {
            if (testQuantizedAabbAgainstQuantizedAabb(lo, hi, leaf.lo, leaf.hi))
                Visit(leaf, *callback);
        };
        if (ForEachNear(lo, hi, test))
            return;
    }
    btBvhTriangleMeshShape::processAllTriangles(callback, aabbMin, aabbMax);
}

}  // namespace engine::detail
