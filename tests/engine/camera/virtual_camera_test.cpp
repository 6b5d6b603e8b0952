/*
 * Checks where a virtual camera rig places the real camera, how it trails its target and which rig
 * is in charge. The test moves a car node and runs frames; the rig works out its placement from
 * the car, and the brain on the main camera's node copies position and lens from the active rig.
 * Results are read from the real camera, or from the rig when measuring its lag. Frames are 0.02 s
 * long, so 50 of them make one second.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"

namespace engine {
namespace {

class VirtualCameraTest : public ::testing::Test {
  protected:
    VirtualCameraTest() {
        // The renderer is installed before the camera component is created.
        InstallRenderer(runtime);
        Node& mainNode = Node::Create("Main Camera");
        mainNode.setTag("MainCamera");
        camera = &mainNode.AddComponent<Camera>();
        brain = &mainNode.AddComponent<CameraBrain>();
        car = &Node::Create("Car");
        rig = &Node::Create("Rig").AddComponent<VirtualCamera>();
        rig->follow = car;
        rig->lookAt = car;
        // Three units above the car and eight behind it along its forward axis, +z.
        rig->followOffset = {0.0f, 3.0f, -8.0f};
    }
    void Step(int frames = 1) { runtime.RunFrames(frames, 0.02); }

    Runtime runtime;
    // Plain pointers to components that live on their nodes; the fixture does not free them.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    Node* car = nullptr;
    VirtualCamera* rig = nullptr;
};

TEST_F(VirtualCameraTest, SitsBehindTheTargetTurnedByItsHeadingOnly) {
    rig->damping = Vector3(0.0f);
    car->setLocalPosition({10.0f, 0.0f, 5.0f});
    car->setLocalEulerAngles({20.0f, 90.0f, 15.0f});  // heading east, nose down, rolled
    Step();
    // A heading of 90 degrees turns the offset (0, 3, -8) into (-8, 3, 0), and adding the car's
    // position gives (2, 3, 5). Pitch and roll would shift this if they were used.
    const Vector3 expected{10.0f - 8.0f, 3.0f, 5.0f};
    EXPECT_NEAR(glm::distance(camera->node().position(), expected), 0.0f, 1e-4f);
    EXPECT_EQ(brain->activeCamera(), rig);
}

TEST_F(VirtualCameraTest, DampingClosesNinetyNinePercentOfAGapInItsTime) {
    rig->damping = {0.0f, 0.0f, 1.0f};  // lags only along the car's forward axis
    // Puts the rig at its follow placement first, so the jump below opens a gap of known size.
    Step();
    car->setLocalPosition({2.0f, 0.0f, 10.0f});
    // One percent is left after the full second, so half of it leaves the square root of 0.01, or
    // 10%: 1 m of 10.
    Step(25);  // half a second
    Vector3 gap = car->position() + rig->followOffset - rig->node().position();
    // Damping is zero sideways, so the 2 m jump in x is closed at once.
    EXPECT_NEAR(gap.x, 0.0f, 1e-4f);
    EXPECT_GT(gap.z, 0.5f);
    EXPECT_LT(gap.z, 1.5f);  // 10% of 10 m left after half the damping time
    Step(25);
    gap = car->position() + rig->followOffset - rig->node().position();
    // After the full second 1% of 10 m is left, which is 0.1 m.
    EXPECT_NEAR(gap.z, 0.1f, 0.02f);
}

TEST_F(VirtualCameraTest, FramesTheTargetAtItsScreenPosition) {
    rig->damping = Vector3(0.0f);
    rig->lens.fieldOfView = 65.0f;
    for (const float screenY : {0.5f, 0.63f, 0.75f}) {
        rig->screenY = screenY;
        Step();
        // Dividing by the pixel size turns the point into fractions of the screen, the unit
        // screenY uses.
        const Vector3 onScreen = camera->WorldToScreenPoint(car->position());
        EXPECT_NEAR(onScreen.y / static_cast<float>(camera->pixelHeight()), screenY, 1e-3f);
        EXPECT_NEAR(onScreen.x / static_cast<float>(camera->pixelWidth()), 0.5f, 1e-3f);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 65.0f);
    }
}

TEST_F(VirtualCameraTest, WithoutAFollowTargetItStaysAndKeepsLooking) {
    rig->damping = Vector3(0.0f);
    Step();
    const Vector3 placed = camera->node().position();
    // Position and aim are separate: without a follow target the rig stays put, but lookAt is
    // still set and turns it towards the car.
    rig->follow = nullptr;
    car->setLocalPosition({5.0f, 0.0f, 30.0f});
    Step(10);
    EXPECT_EQ(camera->node().position(), placed);
    const Vector3 onScreen = camera->WorldToScreenPoint(car->position());
    EXPECT_NEAR(onScreen.x, camera->pixelWidth() * 0.5f, 0.5f);
}

TEST_F(VirtualCameraTest, HighestPriorityLiveCameraDrivesAndASwitchCuts) {
    // A slow rig makes the cut visible: easing over from the other camera's place at height 50
    // would leave it far from its own placement after one frame.
    rig->damping = Vector3(5.0f);
    VirtualCamera& finish = Node::Create("Finish").AddComponent<VirtualCamera>();
    // Higher than the priority the rig was left with, so this camera takes over while its node is
    // active.
    finish.priority = 20;
    finish.node().setLocalPosition({0.0f, 50.0f, 0.0f});
    finish.lens.fieldOfView = 30.0f;
    Step();
    EXPECT_EQ(brain->activeCamera(), &finish);
    EXPECT_EQ(camera->node().position(), Vector3(0.0f, 50.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f);
    finish.node().SetActive(false);
    Step();
    EXPECT_EQ(brain->activeCamera(), rig);
    // A cut: the rig is at its follow placement at once despite its damping.
    EXPECT_NEAR(glm::distance(camera->node().position(), rig->followOffset), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
