#include "engine/physics/detail/ground_triangles.hpp"

#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <memory>
#include <random>
#include <vector>

#include "tests/engine/physics/terrain_mesh.hpp"

namespace engine::detail {
namespace {

// The nearest front face Bullet's own tree finds, as the world's ray test keeps it.
class NearestHit final : public btTriangleRaycastCallback {
  public:
    NearestHit(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    btScalar reportHit(const btVector3& normal, btScalar fraction, int, int) override {
        hit = true;
        this->normal = normal.normalized();
        return fraction;
    }
    bool hit = false;
    btVector3 normal;
};

// The triangles that reach into a box, found by points spread over each triangle the tree
// hands on.
class CountTriangles final : public btTriangleCallback {
  public:
    CountTriangles(const btVector3& lo, const btVector3& hi) : lo_(lo), hi_(hi) {}
    void processTriangle(btVector3* corners, int, int) override {
        constexpr int kSteps = 24;
        for (int i = 0; i <= kSteps; ++i) {
            for (int j = 0; i + j <= kSteps; ++j) {
                const float u = static_cast<float>(i) / kSteps, v = static_cast<float>(j) / kSteps;
                const btVector3 p =
                    corners[0] + (corners[1] - corners[0]) * u + (corners[2] - corners[0]) * v;
                if (TestPointAgainstAabb2(lo_, hi_, p)) {
                    ++count;
                    return;
                }
            }
        }
    }
    int count = 0;

  private:
    btVector3 lo_, hi_;
};

// The terrain placed, turned by `yaw` (radians), and scaled.
struct PosedTerrain {
    std::shared_ptr<TriangleMesh> mesh = std::make_shared<TriangleMesh>(Terrain());
    btTriangleIndexVertexArray arrays = Arrays(*mesh);
    btBvhTriangleMeshShape tree{&arrays, true};
    btTransform pose;
    btVector3 scale{1.5f, 1.0f, 0.75f};
    GroundTriangles ground;

    explicit PosedTerrain(float yaw)
        : pose(btQuaternion(btVector3(0.0f, 1.0f, 0.0f), yaw), btVector3(-20.0f, 3.0f, 5.0f)) {
        tree.setLocalScaling(scale);
        ground.Update({{mesh, pose, scale, 0, nullptr}});
    }
};

// Wheel rays straight down and slanted, from above and from below (where only back faces
// are met), some beside the mesh, some on the long triangle's edges: the grid finds the hit
// the tree does, whichever triangle it is told to try first.
TEST(GroundTriangles, MeetsWhatBulletsTreeMeets) {
    PosedTerrain terrain(0.7f);
    const btTransform toLocal = terrain.pose.inverse();
    std::mt19937 random(7);
    // Over the mesh's own extent and a little beyond, in its space.
    std::uniform_real_distribution<float> x(-10.0f, 130.0f);
    std::uniform_real_distribution<float> z(-10.0f, 70.0f);
    std::uniform_real_distribution<float> slant(-0.5f, 0.5f);
    std::uniform_int_distribution<std::uint32_t> anyTriangle(0, 4000);
    std::uint32_t hint = GroundTriangles::kNoTriangle;
    int hits = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 from =
            terrain.pose * btVector3(x(random), i % 7 == 0 ? -4.0f : 8.0f, z(random));
        const btVector3 down(i % 2 == 0 ? 0.0f : slant(random), -1.0f,
                             i % 2 == 0 ? 0.0f : slant(random));
        const btVector3 to = from + down * (i % 7 == 0 ? -12.0f : 12.0f);
        NearestHit expected(toLocal * from, toLocal * to);
        terrain.tree.performRaycast(&expected, toLocal * from, toLocal * to);
        if (i % 3 == 0)
            hint = anyTriangle(random);  // a stale or unrelated hint changes nothing
        GroundHit hit;
        ASSERT_EQ(terrain.ground.Cast(from, to, ~0u, hint, hit), expected.hit) << "ray " << i;
        if (!expected.hit)
            continue;
        ++hits;
        EXPECT_NEAR(hit.fraction, expected.m_hitFraction, 1e-5f) << "ray " << i;
        const btVector3 normal = terrain.pose.getBasis() * expected.normal;
        // On a seam the two may settle on either neighbour.
        EXPECT_GT(hit.normal.dot(normal), 0.99f) << "ray " << i;
        EXPECT_EQ(hint, hit.triangle);
    }
    EXPECT_GT(hits, 2000) << "the rays mostly meet the mesh";
}

// What a box may touch: a box the grid calls clear of the ground has no triangle reaching into
// it, and a box resting on the ground is near it. Unturned, so that boxes in the mesh's space
// and the world's are the same.
TEST(GroundTriangles, ABoxCalledClearMeetsNoTriangle) {
    PosedTerrain terrain(0.0f);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> x(-40.0f, 120.0f);
    std::uniform_real_distribution<float> y(-3.0f, 10.0f);
    std::uniform_real_distribution<float> z(-40.0f, 100.0f);
    int clear = 0;
    for (int i = 0; i < 2000; ++i) {
        const btVector3 lo(x(random), y(random), z(random));
        const btVector3 hi = lo + btVector3(4.0f, 1.2f, 2.0f);
        if (terrain.ground.Near(terrain.pose * lo, terrain.pose * hi))
            continue;
        ++clear;
        CountTriangles found(lo, hi);
        terrain.tree.processAllTriangles(&found, lo, hi);
        EXPECT_EQ(found.count, 0) << "box " << i;
    }
    EXPECT_GT(clear, 500);
    const btVector3 onGround = terrain.pose * btVector3(30.0f, 0.0f, 22.0f);
    EXPECT_TRUE(terrain.ground.Near(onGround - btVector3(2.0f, 2.0f, 1.0f),
                                    onGround + btVector3(2.0f, 2.0f, 1.0f)));
}

// Two floors on different layers: the mask decides which a ray stands on, a hit nearer than
// the one asked for is the only one reported, and the meshes are filed again when they move
// or go.
TEST(GroundTriangles, KeepsToLayersAndFollowsTheMeshes) {
    auto floor = std::make_shared<TriangleMesh>();
    floor->vertices = {{-10.0f, 0.0f, -10.0f}, {-10.0f, 0.0f, 10.0f}, {10.0f, 0.0f, 0.0f}};
    floor->indices = {0, 1, 2};
    const btTransform low = btTransform::getIdentity();
    const btTransform high(btQuaternion::getIdentity(), btVector3(0.0f, 2.0f, 0.0f));
    GroundTriangles ground;
    ground.Update({{floor, low, {1.0f, 1.0f, 1.0f}, 3, nullptr},
                   {floor, high, {1.0f, 1.0f, 1.0f}, 5, nullptr}});
    const btVector3 from(0.0f, 5.0f, 0.0f), to(0.0f, -5.0f, 0.0f);
    const struct {
        const char* name;
        std::uint32_t mask;
        float nearerThan;
        bool hit;
        float fraction;
    } cases[] = {
        {"both layers: the upper floor", ~0u, 1.0f, true, 0.3f},
        {"the lower floor's layer alone", 1u << 3, 1.0f, true, 0.5f},
        {"neither layer", 1u << 4, 1.0f, false, 0.0f},
        {"nothing nearer than an earlier hit", ~0u, 0.2f, false, 0.0f},
    };
    for (const auto& c : cases) {
        std::uint32_t hint = GroundTriangles::kNoTriangle;
        GroundHit hit;
        hit.fraction = c.nearerThan;
        ASSERT_EQ(ground.Cast(from, to, c.mask, hint, hit), c.hit) << c.name;
        if (c.hit) {
            EXPECT_NEAR(hit.fraction, c.fraction, 1e-6f) << c.name;
        }
    }

    const btTransform moved(btQuaternion::getIdentity(), btVector3(30.0f, 0.0f, 0.0f));
    ground.Update({{floor, moved, {1.0f, 1.0f, 1.0f}, 3, nullptr}});
    std::uint32_t hint = GroundTriangles::kNoTriangle;
    GroundHit hit;
    EXPECT_FALSE(ground.Cast(from, to, ~0u, hint, hit)) << "moved away";
    EXPECT_TRUE(ground.Cast(from + moved.getOrigin(), to + moved.getOrigin(), ~0u, hint, hit));
    ground.Update({});
    EXPECT_EQ(ground.size(), 0u);
}

}  // namespace
}  // namespace engine::detail
