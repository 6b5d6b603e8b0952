#include "app/display.hpp"

#include <cstdlib>

#include "engine/input/input.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"

namespace apex {

engine::SdlBackend* InstallDisplay(engine::Runtime& runtime, const Options& options,
                                   std::string& error) {
    error.clear();
    if (options.headless && options.screenshot.empty()) {
        engine::InstallRenderer(runtime);
        engine::InstallInput(runtime);
        return nullptr;
    }
    engine::SdlWindowOptions window;
    if (options.headless) {
        // Pictures without a display: Mesa draws into an offscreen surface.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window.hidden = true;
        window.vsync = false;
        window.frameCap = engine::FrameCap::Uncapped;
    }
    return engine::InstallSdlBackend(runtime, window, error);
}

}  // namespace apex
