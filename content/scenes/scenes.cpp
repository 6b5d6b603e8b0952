#include "content/scenes/scenes.hpp"

#include "content/scenes/ingame_ui.hpp"
#include "content/scenes/intro_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "content/stages/ingame_world.hpp"
#include "content/stages/race_track_triggers.hpp"
#include "content/stages/stages.hpp"
#include "core/scene_controller.hpp"
#include "core/scene_transition_fade.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "services/sdk_manager.hpp"

namespace content {
namespace {

void BuildIntro(engine::Scene&) {
    auto& controller =
        engine::Node::Create("IntroSceneController").AddComponent<IntroSceneController>();
    BuildIntroLayout(controller.splashTime);
    // Analytics drops every event until its service has answered, so ask at the very start:
    // the first day's reward and the first race are logged too.
    SdkManager::CreateMissing();
}

constexpr int kFadeOrder = 2000;  // above every screen, popup and the ad video

/// The black cover of the scene transition, on its own interface root above everything. Its
/// animator fades the cover's panel: out (clearing) when a scene starts, in (closing) before a
/// load.
void BuildFade() {
    engine::Node& fade = engine::Node::Create("SceneTransitionFade");
    fade.AddComponent<engine::ui::Root>();
    engine::Node& cover = ui_parts::AddNode(fade, "Cover");
    auto& panel = cover.AddComponent<engine::ui::Panel>();
    panel.setDepth(kFadeOrder);
    panel.setSortingOrder(kFadeOrder);
    auto& black = ui_parts::AddSprite(cover, "Black", "white", {1280.0f, 720.0f}, 0);
    black.setColor(engine::ui::kBlack);
    ui_parts::AnchorTo(black.node(), engine::ui::Anchor::Side::Center).stretch =
        engine::ui::Anchor::Stretch::Both;

    auto& animator = fade.AddComponent<engine::Animator>();
    animator.unscaledTime = true;  // a paused game still fades
    engine::Ref<engine::ui::Panel> coverPanel(panel);
    animator.AddState("SceneTransitionFadeOut",
                      {SceneTransitionFade::kLoadDelay, [coverPanel](float t) {
                           if (coverPanel)
                               coverPanel->setAlpha(1.0f - t);
                       }});
    animator.AddState("SceneTransitionFadeIn",
                      {SceneTransitionFade::kLoadDelay, [coverPanel](float t) {
                           if (coverPanel)
                               coverPanel->setAlpha(t);
                       }});
    fade.AddComponent<SceneTransitionFade>().animationRoot = &cover;
}

void BuildIngame(engine::Scene&) {
    auto& controller =
        engine::Node::Create("IngameSceneController").AddComponent<IngameSceneController>();
    BuildFade();
    BuildIngameWorld();
    BuildIngameUi(controller);
}

}  // namespace

void RegisterScenes(engine::Runtime& runtime, StageDressing dressing) {
    runtime.scenes().Register("Intro", BuildIntro);
    runtime.scenes().Register("Ingame", BuildIngame);
    RegisterIngameUi(runtime);
    // The lobby loads the grand prix's stage by name; the race triggers come with it.
    RegisterStages(runtime.resources(), AttachRaceTrigger, dressing);
}

}  // namespace content
