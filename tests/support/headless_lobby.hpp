#pragma once

#include "engine/core/runtime.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/math/math.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"

namespace content {

/// The lobby ("Ingame") laid out headless on a screen of `screen` pixels, as a keyboard player
/// finds it: a save in memory whose daily popups were seen today, the application's services,
/// and the scripted input returned to press keys with. Frames are the caller's to run.
inline engine::ScriptedInput& OpenHeadlessLobby(engine::Runtime& runtime,
                                                engine::Vector2 screen = {1280.0f, 720.0f}) {
    engine::InstallMemorySave(runtime);
    MarkDailyPopupsShown(runtime);
    runtime.AddService<engine::AppServices>();
    engine::ScriptedInput& input = engine::ScriptedInput::Install(runtime);
    engine::ui::InstallUi(runtime).SetScreenSize(screen);
    LoadIngameScene(runtime, SceneLook::LaidOut);
    return input;
}

}  // namespace content
