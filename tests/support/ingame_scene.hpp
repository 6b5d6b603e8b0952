#pragma once

#include "content/scenes/scenes.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/font_library.hpp"
#include "ui/ui_manager.hpp"

namespace content {

/// The game's interface (atlas, fonts, look) installed and its scenes registered, then the
/// "Ingame" scene loaded, as the game opens its lobby; the one way the tests of the game's
/// screens set up their scene. Frames are the caller's to run.
inline void LoadIngameScene(engine::Runtime& runtime) {
    InstallGameInterface(runtime, engine::ui::FindDataDirectory());
    RegisterScenes(runtime);
    runtime.scenes().LoadSceneNow("Ingame");
}

/// Closes the popup standing over the lobby (on a first start, the attendance reward), if any.
inline void CloseOpenPopup() {
    if (PopupBase* popup = UIManager::instance()->currentPopup.get())
        popup->OnClickClose();
}

}  // namespace content
