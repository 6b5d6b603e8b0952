#pragma once

#include <string>

#include "content/scenes/scenes.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"
#include "lobby/race_view.hpp"
#include "ui/ui_manager.hpp"

namespace content {

/// How a test's scene shows: drawn with the game's atlas, fonts and look (picture tests), or
/// only laid out (headless tests, which draw nothing).
enum class SceneLook { Drawn, LaidOut };

/// The "Ingame" scene loaded, as the game opens its lobby: the one way the tests of the game's
/// screens set up their scene. The interface is installed and the game's scenes registered
/// first unless the runtime has them (a test that sizes its screen installs its own; a scene
/// loaded again is registered once). Frames are the caller's to run.
inline void LoadIngameScene(engine::Runtime& runtime, SceneLook look = SceneLook::Drawn) {
    if (!runtime.service<engine::ui::UiSystem>()) {
        if (look == SceneLook::Drawn)
            InstallGameInterface(runtime, engine::ui::FindDataDirectory());
        else
            engine::ui::InstallUi(runtime);
    }
    if (!runtime.scenes().HasScene("Ingame"))
        RegisterScenes(runtime);
    runtime.scenes().LoadSceneNow("Ingame");
}

/// Stamps today's daily popups as shown on the runtime's save, so the lobby opens with nothing
/// over it.
inline void MarkDailyPopupsShown(engine::Runtime& runtime) {
    runtime.service<engine::KeyValueStore>()->SetString(RaceView::kAutoShownKey,
                                                        engine::Clock::LocalNow().ToString());
}

/// Closes the popup standing over the lobby (on a first start, the attendance reward), if any.
inline void CloseOpenPopup() {
    if (PopupBase* popup = UIManager::instance()->currentPopup.get())
        popup->OnClickClose();
}

/// The node at `path` below the active scene's "UI Root"; null when there is none.
inline engine::Node* FindUi(engine::Runtime& runtime, const std::string& path) {
    return runtime.scenes().activeScene()->Find("UI Root/" + path);
}

/// Where `node`'s position lies on the screen, in pixels.
inline engine::Vector2 ScreenPointOf(engine::Runtime& runtime, const engine::Node& node) {
    const auto* root =
        runtime.scenes().activeScene()->Find("UI Root")->GetComponent<engine::ui::Root>();
    return root->WorldToScreen(node.position());
}

/// A press and release over `node`'s position through the event system, as a player's finger.
inline void Tap(engine::Runtime& runtime, const engine::Node& node) {
    const engine::Vector2 at = ScreenPointOf(runtime, node);
    engine::ui::UiSystem& ui = *runtime.service<engine::ui::UiSystem>();
    ui.Dispatch({at, engine::ui::PointerPhase::Began, 1});
    ui.Dispatch({at, engine::ui::PointerPhase::Ended, 1});
}

}  // namespace content
