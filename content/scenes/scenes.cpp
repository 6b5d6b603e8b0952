#include "content/scenes/scenes.hpp"

#include "content/scenes/ingame_ui.hpp"
#include "core/scene_controller.hpp"
#include "core/scene_transition_fade.hpp"
#include "engine/core/runtime.hpp"

namespace content {
namespace {

void BuildIntro(engine::Scene&) {
    engine::Node::Create("IntroSceneController").AddComponent<IntroSceneController>();
}

void BuildFade() {
    engine::Node& fade = engine::Node::Create("SceneTransitionFade");
    auto& animator = fade.AddComponent<engine::Animator>();
    animator.AddState("SceneTransitionFadeOut", {SceneTransitionFade::kLoadDelay, {}});
    animator.AddState("SceneTransitionFadeIn", {SceneTransitionFade::kLoadDelay, {}});
    fade.AddComponent<SceneTransitionFade>().animationRoot = &fade.AddChild("Cover");
}

void BuildIngame(engine::Scene&) {
    auto& controller =
        engine::Node::Create("IngameSceneController").AddComponent<IngameSceneController>();
    BuildFade();
    BuildIngameUi(controller);
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime) {
    runtime.scenes().Register("Intro", BuildIntro);
    runtime.scenes().Register("Ingame", BuildIngame);
    RegisterIngameUi(runtime);
}

}  // namespace content
