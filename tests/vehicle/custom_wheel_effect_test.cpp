// Tyre smoke, sprays and skid marks of one wheel.
#include "vehicle/custom_wheel_effect.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/particle_system.hpp"

namespace {

// Builds one wheel with a smoke system and a skid effect on a road scene, with the effect's fields
// filled in before its first frame. Tests then trigger slips by hand and follow the marks left
// behind.
class CustomWheelEffectTest : public ::testing::Test {
  protected:
    CustomWheelEffectTest() {
        runtime.scenes().Register("Road", [](engine::Scene&) {});
        runtime.scenes().LoadSceneNow("Road");
        wheel = &engine::Node::Create("Wheel_RL");
        wheel->AddComponent<engine::WheelCollider>().radius = 0.4f;
        smoke = &wheel->AddChild("Smoke").AddComponent<engine::ParticleSystem>();
        effect = &wheel->AddComponent<CustomWheelEffect>();
        effect->skidParticles = smoke;
        effect->SkidTrailTemplate = [](engine::Node& mark) { mark.setTag("SkidMark"); };
        runtime.RunFrames(1, 0.02);
    }
    // One slip followed by one frame. The frame matters: the mark begun by the slip is laid as
    // frames run.
    void Skid() {
        effect->EmitTyreSmoke();
        runtime.RunFrames(1, 0.02);
    }

    engine::Runtime runtime;
    engine::Node* wheel = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    CustomWheelEffect* effect = nullptr;
};

TEST_F(CustomWheelEffectTest, AFinishedMarkStaysOnTheRoadForTenSecondsWhileANewSkidLaysANewOne) {
    // The height equals the wheel's radius of 0.4, which puts the contact patch at y = 0.
    wheel->setPosition({0.0f, 0.4f, 0.0f});
    Skid();
    ASSERT_TRUE(effect->skidding());
    engine::Node* first = effect->currentSkidTrail();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), wheel);
    EXPECT_EQ(first->position(), engine::Vector3(0.0f)) << "at the tyre's contact patch";
    EXPECT_EQ(smoke->particleCount(), 1);

    effect->EndSkidTrail();
    // Moving 30 m on would drag the first mark along if it were still attached to the wheel.
    wheel->setPosition({0.0f, 0.4f, 30.0f});
    Skid();
    engine::Node* second = effect->currentSkidTrail();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(first->parent(), CustomWheelEffect::skidTrailsDetachedParent());
    EXPECT_EQ(first->parent()->name(), "Skid Trails - Detached");
    EXPECT_EQ(first->position(), engine::Vector3(0.0f)) << "left where it was laid";

    // The mark is about to be destroyed, so the plain pointer could no longer be used; the
    // reference turns false instead.
    const engine::Ref<engine::Node> left = first;
    runtime.RunFrames(490, 0.02);  // 9.8 s
    EXPECT_TRUE(left);
    // 20 more frames bring the total to about 10.2 s, just past the ten seconds a finished mark is
    // kept.
    runtime.RunFrames(20, 0.02);
    EXPECT_FALSE(left);
    EXPECT_TRUE(effect->currentSkidTrail()) << "the mark being laid stays";
}

TEST_F(CustomWheelEffectTest, TheRoadHoldsAtMostItsShareOfMarksTheOldestGoingFirst) {
    engine::Ref<engine::Node> oldest;
    // Ten marks more than the limit, so the first one laid must have made way.
    for (int i = 0; i < CustomWheelEffect::MAX_DETACHED_SKID_TRAILS + 10; ++i) {
        Skid();
        if (i == 0)
            oldest = effect->currentSkidTrail();
        effect->EndSkidTrail();
        runtime.RunFrames(1, 0.02);
    }
    EXPECT_EQ(CustomWheelEffect::skidTrailsDetachedParent()->childCount(),
              CustomWheelEffect::MAX_DETACHED_SKID_TRAILS);
    EXPECT_FALSE(oldest);
}

TEST_F(CustomWheelEffectTest, SprayOnlyWhileSteeredOrSkidding) {
    auto& spray = wheel->AddChild("Spray").AddComponent<engine::ParticleSystem>();
    effect->steeringParticle = &spray;
    effect->EmitTyreSmoke();  // the first slip starts a mark; no spray yet
    EXPECT_EQ(spray.particleCount(), 0);
    runtime.RunFrames(1, 0.02);
    // The mark now exists from the frame before, so this slip counts as skidding and sprays once.
    effect->EmitTyreSmoke();
    EXPECT_EQ(spray.particleCount(), 1);
    // Steering sprays by itself, without a new frame or slip, and adds the second particle.
    effect->EmitSteerEffect();
    EXPECT_EQ(spray.particleCount(), 2);
}

}  // namespace
