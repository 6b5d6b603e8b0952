#include "engine/physics/detail/gridded_mesh_shape.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace engine::detail {
namespace {

// A bumpy terrain of small triangles with a few long ones across it (a road's side, a wall),
// scaled, so that leaves of every size share cells.
TriangleMesh Terrain() {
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

btTriangleIndexVertexArray Arrays(TriangleMesh& mesh) {
    return btTriangleIndexVertexArray(
        static_cast<int>(mesh.indices.size() / 3), reinterpret_cast<int*>(mesh.indices.data()),
        static_cast<int>(3 * sizeof(std::uint32_t)), static_cast<int>(mesh.vertices.size()),
        reinterpret_cast<btScalar*>(mesh.vertices.data()), static_cast<int>(sizeof(Vector3)));
}

// Every triangle a query hands on, in order, with its first vertex.
struct Seen {
    int triangle;
    float x, y, z;
    bool operator==(const Seen&) const = default;
};

class BoxRecorder final : public btTriangleCallback {
  public:
    void processTriangle(btVector3* triangle, int, int index) override {
        seen.push_back({index, triangle[0].x(), triangle[0].y(), triangle[0].z()});
    }
    std::vector<Seen> seen;
};

// Keeps the nearest hit as a ray test does, so later triangles are tested against it.
class RayRecorder final : public btTriangleRaycastCallback {
  public:
    RayRecorder(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    void processTriangle(btVector3* triangle, int part, int index) override {
        seen.push_back({index, triangle[0].x(), triangle[0].y(), triangle[0].z()});
        btTriangleRaycastCallback::processTriangle(triangle, part, index);
    }
    btScalar reportHit(const btVector3&, btScalar fraction, int, int index) override {
        hit = index;
        return fraction;
    }
    std::vector<Seen> seen;
    int hit = -1;
};

// The grid's answers are the tree's, triangle for triangle and in the same order: boxes from a
// car's size to a few cells, some beside the mesh or wider than the grid reads; short rays
// straight down and slanted, some missing the mesh.
TEST(GriddedMeshShape, HandsOnTheTreesTrianglesInTheTreesOrder) {
    TriangleMesh mesh = Terrain();
    btTriangleIndexVertexArray arrays = Arrays(mesh);
    const btVector3 scale(1.5f, 1.0f, 0.75f);
    GriddedMeshShape gridded(mesh, arrays, scale);
    btBvhTriangleMeshShape tree(&arrays, true);
    tree.setLocalScaling(scale);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-10.0f, 130.0f);
    std::uniform_real_distribution<float> z(-10.0f, 70.0f);
    std::uniform_real_distribution<float> size(0.1f, 8.0f);
    std::uniform_real_distribution<float> slant(-0.6f, 0.6f);
    int boxesWithTriangles = 0;
    int raysThatHit = 0;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 lo(x(random), -1.0f, z(random));
        const btVector3 hi = lo + btVector3(size(random), size(random), size(random)) *
                                      (i % 100 == 0 ? 40.0f : 1.0f);
        BoxRecorder fromGrid, fromTree;
        gridded.processAllTriangles(&fromGrid, lo, hi);
        tree.processAllTriangles(&fromTree, lo, hi);
        ASSERT_EQ(fromGrid.seen, fromTree.seen) << "box " << i;
        boxesWithTriangles += fromGrid.seen.empty() ? 0 : 1;

        const btVector3 from(x(random), 4.0f, z(random));
        const btVector3 slanted(slant(random), -6.0f, slant(random));
        const btVector3 to = from + (i % 2 == 0 ? btVector3(0.0f, -6.0f, 0.0f) : slanted);
        RayRecorder rayGrid(from, to), rayTree(from, to);
        gridded.RayTest(from, to, rayGrid);
        tree.performRaycast(&rayTree, from, to);
        ASSERT_EQ(rayGrid.seen, rayTree.seen) << "ray " << i;
        EXPECT_EQ(rayGrid.hit, rayTree.hit) << "ray " << i;
        EXPECT_EQ(rayGrid.m_hitFraction, rayTree.m_hitFraction) << "ray " << i;
        raysThatHit += rayGrid.hit >= 0 ? 1 : 0;
    }
    EXPECT_GT(boxesWithTriangles, 1000) << "the queries mostly meet the mesh";
    EXPECT_GT(raysThatHit, 500);
}

}  // namespace
}  // namespace engine::detail
