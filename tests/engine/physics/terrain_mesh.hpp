#pragma once

// A bumpy terrain of small triangles with one long one across it (a road's side, a wall), so
// that triangles of every size share cells, for the tests of the mesh queries.

#include <btBulletCollisionCommon.h>

#include <cmath>
#include <cstdint>

#include "engine/physics/collider.hpp"

namespace engine::detail {

inline TriangleMesh Terrain() {
    TriangleMesh mesh;
    constexpr int kSide = 40;
    for (int z = 0; z <= kSide; ++z) {
        for (int x = 0; x <= kSide; ++x) {
            const float height = 1.5f * std::sin(0.4f * static_cast<float>(x)) *
                                 std::cos(0.3f * static_cast<float>(z));
            mesh.vertices.emplace_back(2.0f * static_cast<float>(x), height,
                                       2.0f * static_cast<float>(z));
        }
    }
    const auto at = [](int x, int z) { return static_cast<std::uint32_t>(z * (kSide + 1) + x); };
    for (int z = 0; z < kSide; ++z) {
        for (int x = 0; x < kSide; ++x) {
            mesh.indices.insert(mesh.indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh.indices.insert(mesh.indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(),
                         {{0.0f, 3.0f, 10.0f}, {80.0f, 3.0f, 12.0f}, {40.0f, 6.0f, 60.0f}});
    mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    return mesh;
}

/// Bullet's view of `mesh`, which must outlive it.
inline btTriangleIndexVertexArray Arrays(TriangleMesh& mesh) {
    return btTriangleIndexVertexArray(
        static_cast<int>(mesh.indices.size() / 3), reinterpret_cast<int*>(mesh.indices.data()),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh.vertices.size()),
        reinterpret_cast<btScalar*>(mesh.vertices.data()), static_cast<int>(sizeof(Vector3)));
}

}  // namespace engine::detail
