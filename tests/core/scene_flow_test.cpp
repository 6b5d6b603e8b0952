/*
 * Steps a runtime frame by frame to find the exact moment one scene gives way to another: the
 * intro to the lobby, and the lobby to a fresh copy of itself behind a fade. The fixture builds
 * both scenes in code with just the controllers and the fade they need, and time moves only when a
 * test runs frames.
 */
#include <gtest/gtest.h>

#include "core/scene_controller.hpp"
#include "core/scene_transition_fade.hpp"

namespace {

class SceneFlowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        runtime.scenes().Register("Intro", [](engine::Scene&) {
            engine::Node::Create("IntroSceneController").AddComponent<IntroSceneController>();
        });
        runtime.scenes().Register("Ingame", [](engine::Scene&) {
            engine::Node::Create("IngameSceneController").AddComponent<IngameSceneController>();
            engine::Node& fade = engine::Node::Create("SceneTransitionFade");
            auto& animator = fade.AddComponent<engine::Animator>();
            animator.AddState("SceneTransitionFadeIn", {0.5f, {}});
            animator.AddState("SceneTransitionFadeOut", {0.5f, {}});
            fade.AddComponent<SceneTransitionFade>().animationRoot = &fade.AddChild("Cover");
        });
    }
    [[nodiscard]] std::string ActiveScene() { return runtime.scenes().activeScene()->name(); }
    engine::Runtime runtime;
};

TEST_F(SceneFlowTest, IntroMovesToIngameAfterTheSplashTime) {
    runtime.scenes().LoadSceneNow("Intro");
    EXPECT_NE(dynamic_cast<IntroSceneController*>(SceneController::instance()), nullptr);
    // These 99 frames stop one frame short of 2 s, so the single frame after them pins the change
    // to the moment the time is reached.
    runtime.RunFrames(99, 0.02);  // 1.98 s
    EXPECT_EQ(ActiveScene(), "Intro");
    runtime.Frame(0.02);
    EXPECT_EQ(ActiveScene(), "Ingame");
    EXPECT_NE(dynamic_cast<IngameSceneController*>(SceneController::instance()), nullptr);
}

TEST_F(SceneFlowTest, FadeLoadsTheSceneHalfASecondAfterItCloses) {
    runtime.scenes().LoadSceneNow("Ingame");
    runtime.Frame(0.02);
    auto* fade = engine::FindObjectOfType<SceneTransitionFade>();
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->transitionAnimator->currentState(), "SceneTransitionFadeOut");
    // The reload destroys this fade, so the test watches it through a Ref, which then tests false
    // where a raw pointer would dangle.
    engine::Ref<SceneTransitionFade> before(fade);
    fade->LoadScene("Ingame");
    EXPECT_EQ(fade->transitionAnimator->currentState(), "SceneTransitionFadeIn");
    // 24 frames make 0.48 s; the 25th completes the half second.
    runtime.RunFrames(24, 0.02);
    EXPECT_TRUE(before);
    runtime.Frame(0.02);
    EXPECT_FALSE(before) << "the scene was reloaded";
    EXPECT_NE(engine::FindObjectOfType<SceneTransitionFade>(), nullptr);
}

}  // namespace
