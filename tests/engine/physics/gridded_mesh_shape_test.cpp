#include "engine/physics/detail/gridded_mesh_shape.hpp"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "tests/engine/physics/terrain_mesh.hpp"

namespace engine::detail {
namespace {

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

// The grid's answers are the tree's, triangle for triangle and in the same order: boxes from a
// car's size to a few cells, some beside the mesh or wider than the grid reads.
TEST(GriddedMeshShape, HandsOnTheTreesTrianglesInTheTreesOrder) {
    TriangleMesh mesh = Terrain();
    btTriangleIndexVertexArray arrays = Arrays(mesh);
    const btVector3 scale(1.5f, 1.0f, 0.75f);
    CollisionTree built;
    GriddedMeshShape gridded(mesh, arrays, scale, built);
    btBvhTriangleMeshShape tree(&arrays, true);
    tree.setLocalScaling(scale);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> x(-10.0f, 130.0f);
    std::uniform_real_distribution<float> z(-10.0f, 70.0f);
    std::uniform_real_distribution<float> size(0.1f, 8.0f);
    int boxesWithTriangles = 0;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 lo(x(random), -1.0f, z(random));
        const btVector3 hi = lo + btVector3(size(random), size(random), size(random)) *
                                      (i % 100 == 0 ? 40.0f : 1.0f);
        BoxRecorder fromGrid, fromTree;
        gridded.processAllTriangles(&fromGrid, lo, hi);
        tree.processAllTriangles(&fromTree, lo, hi);
        ASSERT_EQ(fromGrid.seen, fromTree.seen) << "box " << i;
        boxesWithTriangles += fromGrid.seen.empty() ? 0 : 1;
    }
    EXPECT_GT(boxesWithTriangles, 1000) << "the queries mostly meet the mesh";
}

}  // namespace
}  // namespace engine::detail
