#pragma once

// Internal to engine/physics: Bullet's quantised tree over a mesh's triangles, as bytes for a
// file and back.

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace engine::detail {

/// A mesh shape's tree that can be written out once built and read back instead of built.
class CollisionTree final : public btOptimizedBvh {
  public:
    /// Appends what queries read of the tree: its bounds and quantisation, its nodes in use and
    /// its subtree headers.
    void Write(std::vector<char>& out) const;
    /// Takes a tree from `Write`'s bytes; false, leaving the tree empty, unless they are whole
    /// and every link stays inside the tree and every leaf names one of `triangles` triangles.
    bool Read(const char* bytes, std::size_t size, std::uint32_t triangles);
    [[nodiscard]] bool empty() const { return m_curNodeIndex == 0; }
};

}  // namespace engine::detail
