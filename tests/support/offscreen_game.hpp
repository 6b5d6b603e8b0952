#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/memory_save.hpp"

namespace engine {

/// The start of every picture test of the game's screens: a runtime (seed 7) at 10:00 on
/// 2026-12-25 with a save kept in memory and a hidden 1280 x 720 GL window, offscreen on Mesa.
/// Null, with `error` saying why, when no GL 3.3 context can be made.
inline std::unique_ptr<Runtime> OpenOffscreenRuntime(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto runtime = std::make_unique<Runtime>(7);
    runtime->SetClock(std::make_unique<FakeClock>(*DateTime::FromCivil(2026, 12, 25, 10, 0)));
    InstallMemorySave(*runtime);
    SdlWindowOptions options;
    options.width = 1280;
    options.height = 720;
    options.hidden = true;
    options.vsync = false;
    options.frameCap = FrameCap::Uncapped;
    if (!InstallSdlBackend(*runtime, options, error))
        return nullptr;
    return runtime;
}

/// Reads the screen; also keeps it as `<dir>/<name>.png` when the environment variable
/// `pictureDirVariable` names a folder.
inline std::shared_ptr<Texture> CaptureScreen(const char* pictureDirVariable,
                                              const std::string& name) {
    std::shared_ptr<Texture> frame = Renderer::Current()->ReadScreen();
    if (const char* dir = std::getenv(pictureDirVariable); frame && dir)
        Renderer::Current()->SaveScreenshot(std::string(dir) + "/" + name + ".png");
    return frame;
}

}  // namespace engine
