/*
 * Checks the built-in meshes and their bounds as plain data, then drives cameras, particle systems
 * and trails inside a runtime that has a renderer installed. The mesh tests need no fixture; the
 * others use one whose nodes belong to its runtime. Particles are mostly advanced by hand with
 * Simulate, while trails move on only through whole runtime frames, so their expected counts
 * follow from the frame length and the distance moved per frame.
 */
#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/trail_renderer.hpp"

namespace engine {
namespace {

class RenderComponentsTest : public ::testing::Test {
  protected:
    // The runtime is already built when this body runs, since members are initialised before the
    // constructor's body wherever they are declared.
    RenderComponentsTest() { InstallRenderer(runtime); }
    Runtime runtime;
};

TEST(MeshTest, PrimitivesFaceOutwardAndBoundTheirVertices) {
    for (const auto& mesh : {primitives::Box({2.0f, 1.0f, 4.0f}), primitives::Plane(3.0f, 3.0f, 4),
                             primitives::Cylinder(0.5f, 0.3f), primitives::Sphere(1.0f)}) {
        SCOPED_TRACE(mesh->name);
        // An incomplete last triangle would make the loop below read past the end of the indices,
        // so this stops the test.
        ASSERT_EQ(mesh->indices.size() % 3, 0u);
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            const Vector3 a = mesh->positions[mesh->indices[i]];
            const Vector3 b = mesh->positions[mesh->indices[i + 1]];
            const Vector3 c = mesh->positions[mesh->indices[i + 2]];
            // The direction of the cross product follows the winding order of a, b, c, so a
            // triangle wound the wrong way gives a vector pointing inward.
            const Vector3 face = glm::cross(b - a, c - a);
            // A collapsed triangle has no direction: its dot product would be about zero and fail
            // the strict comparison below.
            if (glm::length(face) < 1e-6f)
                continue;  // the sphere's poles
            // The sum is left unnormalised because only the sign of the dot product counts.
            const Vector3 normal = mesh->normals[mesh->indices[i]] +
                                   mesh->normals[mesh->indices[i + 1]] +
                                   mesh->normals[mesh->indices[i + 2]];
            ASSERT_GT(glm::dot(face, normal), 0.0f) << "triangle " << i / 3;
        }
        for (const Vector3& p : mesh->positions) {
            // The small slack absorbs rounding. This shows that the bounds contain the vertices,
            // not that they fit tightly.
            EXPECT_TRUE(glm::all(glm::lessThanEqual(p, mesh->bounds().max() + 1e-5f)));
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, mesh->bounds().min() - 1e-5f)));
        }
    }
}

TEST(MeshTest, AppendMovesVerticesAndAddsASubmesh) {
    Mesh combined;
    const auto box = primitives::Box();
    Matrix4 moved(1.0f);
    // GLM matrices are indexed by column, so column 3 is the translation: ten units along x.
    moved[3] = Vector4(10.0f, 0.0f, 0.0f, 1.0f);
    combined.Append(*box, Matrix4(1.0f));
    combined.Append(*box, moved);
    // A box has 4 vertices for each of its 6 faces, so two boxes make 2 * 24 = 48.
    EXPECT_EQ(combined.vertexCount(), 48);
    ASSERT_EQ(combined.subMeshCount(), 2);
    // The first box fills indices 0 to 35 (6 faces * 2 triangles * 3), so the second submesh
    // starts at 36. Its indices are shifted by the 24 vertices already there, which turns its
    // first index from 0 into 24.
    EXPECT_EQ(combined.GetSubMesh(1).indexStart, 36u);
    EXPECT_EQ(combined.indices[36], 24u);
    // The default box reaches 0.5 from its centre, and the moved copy is centred at x = 10.
    EXPECT_FLOAT_EQ(combined.bounds().max().x, 10.5f);
    EXPECT_EQ(combined.uv2.size(), 48u);
    EXPECT_TRUE(combined.colors.empty());  // neither part had colours
}

TEST(MeshTest, TransformedBoundsHoldTheRotatedBox) {
    const Bounds unit{{0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}};
    // Extents are half sizes. Turned by 45 degrees about y, the x extent becomes cos 45 + sin 45 =
    // 1.414, while y lies on the axis and keeps 1.
    const Bounds turned = unit.Transformed(glm::mat4_cast(Euler(0.0f, 45.0f, 0.0f)));
    EXPECT_NEAR(turned.extents.x, std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(turned.extents.y, 1.0f, 1e-5f);
}

TEST_F(RenderComponentsTest, CameraScreenPointsAndRaysAgree) {
    Node& node = Node::Create("Camera");
    node.setLocalPosition({1.0f, 2.0f, 3.0f});
    node.setLocalEulerAngles({10.0f, 30.0f, 0.0f});
    Camera& camera = node.AddComponent<Camera>();
    const Vector3 ahead = node.TransformPoint({0.0f, 0.0f, 10.0f});
    const Vector3 centre = camera.WorldToScreenPoint(ahead);
    // The expected centre is that of a 1280 by 720 screen. The z of a screen point is the distance
    // ahead of the camera in world units, here 10.
    EXPECT_NEAR(centre.x, 640.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-2f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-3f);
    // A point up and to the right of the centre is up and right on the screen (y down).
    const Vector3 corner = camera.WorldToScreenPoint(node.TransformPoint({2.0f, 2.0f, 10.0f}));
    EXPECT_GT(corner.x, 640.0f);
    EXPECT_LT(corner.y, 360.0f);
    const Ray ray = camera.ScreenPointToRay({corner.x, corner.y});
    // The distance is measured from the ray's own origin, so the check holds wherever along the
    // line of sight the ray starts.
    const Vector3 back =
        ray.GetPoint(glm::length(node.TransformPoint({2.0f, 2.0f, 10.0f}) - ray.origin));
    EXPECT_NEAR(glm::distance(back, node.TransformPoint({2.0f, 2.0f, 10.0f})), 0.0f, 1e-2f);
}

TEST_F(RenderComponentsTest, ParticlesLiveTheirLifetimeAndEmitAtTheirRate) {
    Node& node = Node::Create("Smoke");
    ParticleSystem& smoke = node.AddComponent<ParticleSystem>();
    // Equal ends of the range make the lifetime fixed, so the counts below are exact.
    smoke.startLifetime = {0.5f, 0.5f};
    smoke.rateOverTime = 20.0f;
    smoke.maxParticles = 1000;
    EXPECT_TRUE(smoke.isPlaying());  // play on awake
    smoke.Simulate(0.25f);
    // 20 per second for 0.25 s gives 5.
    EXPECT_EQ(smoke.particleCount(), 5);
    smoke.Stop();
    smoke.Emit(3);  // a burst works while stopped
    EXPECT_EQ(smoke.particleCount(), 8);
    // At the old rate 0.3 s would add six more, but a stopped system only ages what it has. The
    // burst is now 0.3 s old and the next step takes it to 0.6, past its 0.5.
    smoke.Simulate(0.3f);
    EXPECT_EQ(smoke.particleCount(), 3);  // the first five are past half a second
    smoke.Simulate(0.3f);
    EXPECT_EQ(smoke.particleCount(), 0);
    // The cap holds for bursts too: of the ten asked for, four are made.
    smoke.maxParticles = 4;
    smoke.Emit(10);
    EXPECT_EQ(smoke.particleCount(), 4);
}

TEST_F(RenderComponentsTest, ParticlesGrowFadeFallAndLeaveTheGameRandomAlone) {
    Node& node = Node::Create("Dust");
    ParticleSystem& dust = node.AddComponent<ParticleSystem>();
    dust.playOnAwake = false;
    dust.startSpeed = {0.0f, 0.0f};
    dust.startLifetime = {2.0f, 2.0f};
    dust.gravityModifier = 1.0f;
    dust.sizeOverLifetimeEnd = 3.0f;
    // Seeding twice with the same value gives the same first draw, unless Emit takes a number from
    // the shared generator in between.
    Random::InitState(7);
    const float expected = Random::value();
    Random::InitState(7);
    dust.Emit(1);
    EXPECT_EQ(Random::value(), expected);
    dust.Simulate(1.0f);
    const Particle& p = dust.particles().at(0);
    // After 1 s of a 2 s life the particle is halfway: its size is (1 + 3) / 2 = 2 and its alpha
    // has fallen from 1 to 0.5. With no start speed, its velocity is gravity alone.
    EXPECT_NEAR(dust.SizeOf(p), 2.0f, 1e-5f);
    EXPECT_NEAR(dust.ColorOf(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-4f);
}

TEST_F(RenderComponentsTest, OneShotSystemStopsAfterItsDuration) {
    ParticleSystem& sparks = Node::Create("Sparks").AddComponent<ParticleSystem>();
    // Emission ends at 0.5 s and the last particle lives 0.2 s more, so one second of steps leaves
    // time to spare.
    sparks.looping = false;
    sparks.duration = 0.5f;
    sparks.rateOverTime = 10.0f;
    sparks.startLifetime = {0.2f, 0.2f};
    for (int i = 0; i < 10; ++i)
        sparks.Simulate(0.1f);
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_EQ(sparks.particleCount(), 0);
}

TEST_F(RenderComponentsTest, TrailLaysPointsInTheWorldAndForgetsThemAfterItsTime) {
    Node& car = Node::Create("Car");
    Node& wheel = car.AddChild("Wheel");
    TrailRenderer& skid = wheel.AddComponent<TrailRenderer>();
    skid.time = 5.0f;
    skid.minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        // Only the parent moves, so points can be laid only if the trail follows the wheel's world
        // position. Steps of 0.2 first reach the 0.5 minimum after three frames, hence the spacing
        // of 0.6.
        car.setLocalPosition({0.2f * static_cast<float>(i), 0.0f, 0.0f});
        runtime.Frame(0.1);
    }
    EXPECT_EQ(skid.points().size(), 4u);  // at x = 0, 0.6, 1.2, 1.8
    // Re-parented and carried away, the mark stays where it was laid.
    Node& detached = Node::Create("Skid Trails - Detached");
    wheel.SetParent(&detached);
    // Switched off before the jump, so that the 50 units moved lay no new point.
    skid.emitting = false;
    detached.setLocalPosition({50.0f, 0.0f, 0.0f});
    runtime.Frame(0.1);
    ASSERT_EQ(skid.points().size(), 4u);
    EXPECT_NEAR(skid.points().back().position.x, 1.8f, 1e-4f);
    // The clock stands at 1.1 s and 41 frames take it to 5.2 s. The second point, laid at 0.4 s,
    // lasts until 5.4 s.
    runtime.RunFrames(41, 0.1);
    EXPECT_EQ(skid.points().size(), 3u);  // the first, laid at 0.1 s, went at 5.1 s
    // This reaches 6.2 s, past the end of the last point, which was laid at 1.0 s.
    runtime.RunFrames(10, 0.1);
    EXPECT_TRUE(skid.points().empty());
}

TEST_F(RenderComponentsTest, ParticlesAndTrailsRestWhileNoFrameIsDrawn) {
    Node& wheel = Node::Create("Wheel");
    ParticleSystem& smoke = wheel.AddComponent<ParticleSystem>();
    smoke.rateOverTime = 10.0f;
    TrailRenderer& skid = wheel.AddComponent<TrailRenderer>();
    Renderer::Of(runtime)->drawEachFrame = false;
    // One second at 10 per second would otherwise make particles, and the trail would lay its
    // first point.
    runtime.RunFrames(10, 0.1);
    EXPECT_EQ(smoke.particleCount(), 0);
    EXPECT_TRUE(skid.points().empty());
    // Drawn again, they move on from where they rested.
    Renderer::Of(runtime)->drawEachFrame = true;
    runtime.RunFrames(10, 0.1);
    EXPECT_GT(smoke.particleCount(), 0);
    // The wheel stands still, so the trail gets its first point and no other.
    EXPECT_EQ(skid.points().size(), 1u);
}

}  // namespace
}  // namespace engine
