#include "engine/physics/detail/triangle_grid.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"

namespace engine::detail {
namespace {

/// Rolling ground of 2 m squares, each split in two, facing up; one square upside down.
std::shared_ptr<TriangleMesh> Hills() {
    auto mesh = std::make_shared<TriangleMesh>();
    constexpr int kSide = 30;
    for (int z = 0; z <= kSide; ++z) {
        for (int x = 0; x <= kSide; ++x) {
            const float height = std::sin(0.4f * x) * 1.5f + std::cos(0.3f * z);
            mesh->vertices.push_back({2.0f * x - 30.0f, height, 2.0f * z - 30.0f});
        }
    }
    for (std::uint32_t z = 0; z < kSide; ++z) {
        for (std::uint32_t x = 0; x < kSide; ++x) {
            const std::uint32_t a = z * (kSide + 1) + x, b = a + 1, c = a + kSide + 1, d = c + 1;
            if (x == 10 && z == 10)
                mesh->indices.insert(mesh->indices.end(), {a, b, c, b, d, c});
            else
                mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
    }
    return mesh;
}

// The grid answers as the physics world's tree of the same triangles does: same hits, same
// distances and normals, also for rays down shared edges and corners, slanted rays that cross
// several cells, rays from below and rays beside the mesh.
TEST(TriangleGrid, FindsWhatTheWorldsRayCastFinds) {
    Runtime runtime;
    InstallPhysics(runtime);
    const Vector3 scale{1.5f, 1.0f, 0.75f};
    const Vector3 place{3.0f, -2.0f, 7.0f};
    const Quaternion turn = AngleAxis(30.0f, kUp);
    const auto mesh = Hills();
    Node& ground = Node::Create("Ground");
    ground.SetPositionAndRotation(place, turn);
    ground.setLocalScale(scale);
    ground.AddComponent<MeshCollider>().setMesh(mesh);
    const TriangleGrid grid(*mesh, scale);

    std::mt19937 random(5);
    std::uniform_real_distribution<float> across(-34.0f, 34.0f);
    std::uniform_real_distribution<float> lean(-1.0f, 1.0f);
    int hits = 0;
    int otherNormals = 0;
    for (int i = 0; i < 3000; ++i) {
        // Every fourth ray starts over an inner grid corner (shared edges and a vertex).
        const auto corner = [&] { return 2.0f * std::round(across(random) / 2.4f); };
        Vector3 local = i % 4 == 0 ? Vector3(corner(), 8.0f, corner())
                                   : Vector3(across(random), 8.0f, across(random));
        Vector3 down{0.0f, -12.0f, 0.0f};
        if (i % 3 == 1)
            down += Vector3(8.0f * lean(random), 0.0f, 8.0f * lean(random));
        if (i % 10 == 9) {
            local.y = -8.0f;  // from below: the ground's back
            down = -down;
        }
        const Vector3 from = place + turn * (local * scale);
        const Vector3 direction = turn * (down * scale);
        RaycastQuery query;
        query.maxDistance = glm::length(direction);
        RaycastHit expected;
        const bool world = Physics::Raycast(from, direction, expected, query);

        TriangleGrid::Hit found;
        const bool ours = grid.Raycast(local * scale, (local + down) * scale, found);
        ASSERT_EQ(ours, world) << "ray " << i;
        if (!world)
            continue;
        ++hits;
        EXPECT_NEAR(found.fraction * query.maxDistance, expected.distance, 1e-3f) << "ray " << i;
        // On a shared edge either triangle may answer: always at corners, by chance elsewhere.
        if (i % 4 != 0)
            otherNormals += glm::length(turn * found.normal - expected.normal) > 1e-3f;
    }
    EXPECT_GT(hits, 2000);
    EXPECT_LE(otherNormals, 3);
}

TEST(TriangleGrid, KeepsANearerHitAndAnswersAnEmptyMesh) {
    const TriangleGrid grid(*Hills(), Vector3(1.0f));
    TriangleGrid::Hit hit;
    hit.fraction = 0.01f;
    EXPECT_FALSE(grid.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -5.0f, 0.0f}, hit));
    EXPECT_EQ(hit.fraction, 0.01f);

    const TriangleGrid empty(TriangleMesh{}, Vector3(1.0f));
    TriangleGrid::Hit none;
    EXPECT_FALSE(empty.Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -5.0f, 0.0f}, none));
}

}  // namespace
}  // namespace engine::detail
