/*
 * Drives a simulated car over a flat road and checks its wheels' suspension, grip, steering and
 * ground reports. The fixture's constructor builds road and car afresh for each test, which then
 * sets torques, steering or a starting velocity, steps the runtime, and reads the outcome from the
 * car's node, its body or a wheel. The tests that drive first let the springs settle for half a
 * second.
 */
#include "engine/physics/wheel_collider.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/run_seconds.hpp"

namespace engine {
namespace {

/// A flat road (a triangle mesh of 10 m squares) and a 1200 kg car on four wheels.
class WheelColliderTest : public ::testing::Test {
  protected:
    WheelColliderTest() {
        InstallPhysics(runtime);
        auto mesh = std::make_shared<TriangleMesh>();
        constexpr int kRows = 300;
        // Row i holds vertices 2i (left) and 2i + 1 (right). The 301 rows run from z = -200 to z =
        // 2800, ample road for the fastest test.
        for (int i = 0; i <= kRows; ++i) {
            mesh->vertices.push_back({-50.0f, 0.0f, -200.0f + 10.0f * i});
            mesh->vertices.push_back({50.0f, 0.0f, -200.0f + 10.0f * i});
        }
        for (std::uint32_t i = 0; i < kRows; ++i) {
            // The order a, c, b makes the road face up: (c - a) x (b - a) = (0, 0, 10) x (100, 0,
            // 0) = (0, 1000, 0).
            const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
            mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
        }
        Node& road = Node::Create("Road");
        road.setTag("Terrain");
        road.AddComponent<MeshCollider>().setMesh(mesh);

        car = &Node::Create("Car");
        car->setPosition({0.0f, 0.62f, 0.0f});
        auto& box = car->AddComponent<BoxCollider>();
        box.setCenter({0.0f, 0.2f, 0.0f});
        box.setSize({1.8f, 0.6f, 4.0f});
        body = &car->AddComponent<Rigidbody>();
        body->setMass(1200.0f);
        body->setCenterOfMass({0.0f, -0.2f, 0.0f});
        // Front left, front right, rear left, rear right, with +z forward; the steering test
        // relies on 0 and 1 being the front pair.
        const std::array<Vector3, 4> mounts = {Vector3{-0.8f, -0.1f, 1.35f},
                                               {0.8f, -0.1f, 1.35f},
                                               {-0.8f, -0.1f, -1.35f},
                                               {0.8f, -0.1f, -1.35f}};
        for (std::size_t i = 0; i < 4; ++i) {
            Node& node = car->AddChild("Wheel" + std::to_string(i));
            node.setLocalPosition(mounts[i]);
            wheels[i] = &node.AddComponent<WheelCollider>();
            wheels[i]->radius = 0.35f;
            wheels[i]->forceAppPointDistance = 0.3f;
        }
    }

    void Seconds(float seconds) { RunSeconds(runtime, seconds); }
    void Motor(float perWheel) {
        for (WheelCollider* wheel : wheels)
            wheel->motorTorque = perWheel;
    }
    void Brake(float perWheel) {
        for (WheelCollider* wheel : wheels)
            wheel->brakeTorque = perWheel;
    }
    // Speed in three dimensions, so bouncing on the springs counts as well as creeping along the
    // road.
    float Speed() const { return glm::length(body->velocity()); }

    Runtime runtime;
    Node* car = nullptr;
    Rigidbody* body = nullptr;
    std::array<WheelCollider*, 4> wheels{};
};

TEST_F(WheelColliderTest, ACarAtRestNeitherJittersNorCreeps) {
    Seconds(2.0f);
    const Vector3 settled = car->position();
    // At 0.6 the mounts are at 0.5; less the 0.35 radius, 0.15 of spring length remains, half of
    // the 0.3 a hanging wheel drops in the last test.
    EXPECT_NEAR(settled.y, 0.6f, 0.03f) << "the springs hold the car at their target position";
    float fastest = 0.0f;
    // Sampled every frame for 8 s, since a car shaking in place could still end where it began.
    for (int i = 0; i < 400; ++i) {
        runtime.Frame(0.02);
        fastest = std::max(fastest, Speed());
    }
    EXPECT_LT(glm::length(car->position() - settled), 0.002f);
    EXPECT_LT(fastest, 0.01f);
    WheelHit hit;
    ASSERT_TRUE(wheels[0]->GetGroundHit(hit));
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    // A quarter of the weight, 2943 N, because the centre of mass lies midway between the mounts.
    EXPECT_NEAR(hit.force, 1200.0f * 9.81f / 4.0f, 150.0f);
    EXPECT_EQ(hit.collider->node().tag(), "Terrain");
}

TEST_F(WheelColliderTest, MotorTorqueDrivesStraightAndBrakesStopWithoutReversing) {
    Seconds(0.5f);
    Motor(500.0f);
    Seconds(6.0f);
    // Without losses, 4 * 500 / 0.35 N on 1200 kg gives about 4.8 m/s², or 28.6 m/s after 6 s; the
    // bound leaves room for slip.
    EXPECT_GT(body->velocity().z, 20.0f);
    EXPECT_LT(std::abs(car->position().x), 0.1f);
    EXPECT_GT(wheels[2]->rpm(), 0.0f);
    Motor(0.0f);
    Brake(1500.0f);
    Seconds(8.0f);
    EXPECT_LT(Speed(), 0.01f);
    const float stoppedAt = car->position().z;
    Seconds(2.0f);
    EXPECT_NEAR(car->position().z, stoppedAt, 0.002f) << "a braked car stays put";
    EXPECT_FLOAT_EQ(wheels[0]->rpm(), 0.0f);
}

TEST_F(WheelColliderTest, LockedWheelsSkidWithFullNegativeSlip) {
    Seconds(0.5f);
    body->setVelocity({0.0f, 0.0f, 20.0f});
    // Stops the wheels turning while the car slides on: the slip is then (0 - 20) / 20 = -1.
    for (WheelCollider* wheel : wheels)
        wheel->brakeTorque = 1e30f;
    Seconds(0.1f);
    WheelHit hit;
    ASSERT_TRUE(wheels[3]->GetGroundHit(hit));
    EXPECT_NEAR(hit.forwardSlip, -1.0f, 0.05f);
    EXPECT_LT(body->velocity().z, 20.0f);
}

TEST_F(WheelColliderTest, PositiveSteerAngleTurnsRight) {
    Seconds(0.5f);
    body->setVelocity({0.0f, 0.0f, 15.0f});
    Motor(200.0f);
    wheels[0]->steerAngle = wheels[1]->steerAngle = 15.0f;
    Seconds(2.0f);
    EXPECT_GT(car->position().x, 3.0f);
    const float yaw = car->eulerAngles().y;
    // Together the two bounds reject a left turn, whether it reads as a negative angle or as one
    // just under 360.
    EXPECT_GT(yaw, 20.0f);
    EXPECT_LT(yaw, 180.0f);
    Vector3 position;
    Quaternion rotation;
    wheels[0]->GetWorldPose(position, rotation);
    // The axle (the spin axis) is turned by the steering only.
    EXPECT_NEAR(SignedAngle(car->right(), rotation * kRight, car->up()), 15.0f, 0.5f);
}

TEST_F(WheelColliderTest, HoldsTheRoadAt480KmH) {
    Seconds(0.5f);
    // 480 / 3.6 is 133.3 m/s, about 2.7 m per frame and 267 m over the 2 s run.
    body->setVelocity({0.0f, 0.0f, 480.0f / 3.6f});
    Motor(1000.0f);
    float lowest = car->position().y;
    for (int i = 0; i < 100; ++i) {
        runtime.Frame(0.02);
        lowest = std::min(lowest, car->position().y);
    }
    EXPECT_GT(car->position().z, 250.0f);
    // The box's underside is 0.1 below the car's origin, so a level car at this height still
    // clears the road by 0.3.
    EXPECT_GT(lowest, 0.4f);
    for (WheelCollider* wheel : wheels)
        EXPECT_TRUE(wheel->isGrounded());
}

TEST_F(WheelColliderTest, AWheelInTheAirReportsNoGroundAndHangsAtFullTravel) {
    car->setPosition({0.0f, 20.0f, 0.0f});
    runtime.Frame(0.02);
    WheelHit hit;
    // A stale value, to show that a failed query clears the hit instead of leaving it as it was.
    hit.force = 5.0f;
    EXPECT_FALSE(wheels[1]->GetGroundHit(hit));
    EXPECT_EQ(hit.normal, Vector3(0.0f));
    EXPECT_EQ(hit.force, 0.0f);
    Vector3 position;
    Quaternion rotation;
    wheels[1]->GetWorldPose(position, rotation);
    // The mount is converted after the frame has run, so the car's fall during that frame cancels
    // out.
    EXPECT_NEAR(position.y, car->TransformPoint({0.8f, -0.1f, 1.35f}).y - 0.3f, 1e-3f);
}

}  // namespace
}  // namespace engine
