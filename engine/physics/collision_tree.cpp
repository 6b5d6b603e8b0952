/*
 * Saves a Bullet quantized bounding volume tree as one flat run of bytes and restores it without
 * rebuilding. The layout is the Fixed record, then the nodes, then the subtree headers, all as raw
 * memory, so writer and reader must agree on type layouts. Triangles are not stored; Read takes
 * their count to check the leaves against. Read returns false for data that does not fit, and the
 * tree is usable only after it returns true.
 */
#include "engine/physics/detail/collision_tree.hpp"

#include <cstring>

namespace engine::detail {
namespace {

/// The tree's fixed part, before its nodes and subtree headers.
struct Fixed {
    // Twelve four-byte members leave no padding, so the record is 48 bytes.
    float aabbMin[3], aabbMax[3], quantization[3];
    std::int32_t nodes;
    std::int32_t subtrees;
    std::int32_t traversalMode;
};

template <class T>
void Append(std::vector<char>& out, const T* items, std::size_t count) {
    // Copies object memory as it stands, so T must be trivially copyable and hold no pointers that
    // matter after loading.
    const auto* bytes = reinterpret_cast<const char*>(items);
    out.insert(out.end(), bytes, bytes + count * sizeof(T));
}

void ToFloats(const btVector3& v, float* out) {
    for (int i = 0; i < 3; ++i)
        out[i] = v[i];
}

}  // namespace

void CollisionTree::Write(std::vector<char>& out) const {
    Fixed fixed{};
    ToFloats(m_bvhAabbMin, fixed.aabbMin);
    ToFloats(m_bvhAabbMax, fixed.aabbMax);
    ToFloats(m_bvhQuantization, fixed.quantization);
    fixed.nodes = m_curNodeIndex;
    fixed.subtrees = m_SubtreeHeaders.size();
    fixed.traversalMode = static_cast<std::int32_t>(m_traversalMode);
    Append(out, &fixed, 1);
    // The count comes from m_curNodeIndex because the node array may be allocated larger than the
    // part in use.
    Append(out, &m_quantizedContiguousNodes[0], static_cast<std::size_t>(m_curNodeIndex));
    // Taking element 0 of an empty array would be invalid, so a tree without headers skips this.
    if (fixed.subtrees > 0)
        Append(out, &m_SubtreeHeaders[0], static_cast<std::size_t>(fixed.subtrees));
}

bool CollisionTree::Read(const char* bytes, std::size_t size, std::uint32_t triangles) {
    Fixed fixed{};
    if (size < sizeof fixed)
        return false;
    std::memcpy(&fixed, bytes, sizeof fixed);
    const auto nodes = static_cast<std::size_t>(fixed.nodes);
    const auto subtrees = static_cast<std::size_t>(fixed.subtrees);
    // A binary tree with one triangle per leaf has fewer than twice as many nodes as triangles: 10
    // triangles need at most 19. The sign tests come first, so the size sum never uses a converted
    // negative count, and a refusal here leaves the tree unchanged.
    if (fixed.nodes <= 0 || fixed.subtrees < 0 ||
        fixed.nodes > 2 * static_cast<std::int64_t>(triangles) || fixed.subtrees > fixed.nodes ||
        fixed.traversalMode < TRAVERSAL_STACKLESS || fixed.traversalMode > TRAVERSAL_RECURSIVE ||
        size !=
            sizeof fixed + nodes * sizeof(btQuantizedBvhNode) + subtrees * sizeof(btBvhSubtreeInfo))
        return false;
    m_quantizedContiguousNodes.resize(fixed.nodes);
    std::memcpy(&m_quantizedContiguousNodes[0], bytes + sizeof fixed,
                nodes * sizeof(btQuantizedBvhNode));
    m_SubtreeHeaders.resize(fixed.subtrees);
    if (subtrees > 0)
        std::memcpy(&m_SubtreeHeaders[0], bytes + sizeof fixed + nodes * sizeof(btQuantizedBvhNode),
                    subtrees * sizeof(btBvhSubtreeInfo));
    bool sound = true;
    for (int i = 0; i < fixed.nodes && sound; ++i) {
        const btQuantizedBvhNode& node = m_quantizedContiguousNodes[i];
        // A leaf must name an existing triangle of part 0. An inner node's escape index is the
        // jump past its subtree: it must go forward, so a walk always advances, and may land at
        // most one past the last node. With 8 nodes, node 3 may jump 5 but not 6.
        sound = node.isLeafNode()
                    ? node.getPartId() == 0 && node.getTriangleIndex() >= 0 &&
                          static_cast<std::uint32_t>(node.getTriangleIndex()) < triangles
                    : node.getEscapeIndex() > 0 && i + node.getEscapeIndex() <= fixed.nodes;
    }
    for (int i = 0; i < fixed.subtrees && sound; ++i) {
        const btBvhSubtreeInfo& subtree = m_SubtreeHeaders[i];
        // Each header's node range must be non-empty and lie inside the node array.
        sound = subtree.m_rootNodeIndex >= 0 && subtree.m_subtreeSize > 0 &&
                subtree.m_rootNodeIndex + subtree.m_subtreeSize <= fixed.nodes;
    }
    if (!sound) {
        // The arrays were already overwritten, so they are emptied rather than left holding
        // rejected nodes.
        m_quantizedContiguousNodes.clear();
        m_SubtreeHeaders.clear();
        return false;
    }
    m_bvhAabbMin.setValue(fixed.aabbMin[0], fixed.aabbMin[1], fixed.aabbMin[2]);
    m_bvhAabbMax.setValue(fixed.aabbMax[0], fixed.aabbMax[1], fixed.aabbMax[2]);
    m_bvhQuantization.setValue(fixed.quantization[0], fixed.quantization[1], fixed.quantization[2]);
    m_curNodeIndex = fixed.nodes;
    // Bullet keeps this count separately from the header array, so both must be set.
    m_subtreeHeaderCount = fixed.subtrees;
    m_traversalMode = static_cast<btTraversalMode>(fixed.traversalMode);
    // Makes Bullet walk the quantized nodes filled above instead of its unquantized array.
    m_useQuantization = true;
    return true;
}

}  // namespace engine::detail
