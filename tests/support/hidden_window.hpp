#pragma once

#include <cstdlib>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/platform/sdl_backend.hpp"

namespace engine {

/// Opens a hidden GL 3.3 window of `width` x `height` pixels on `runtime`, drawing as fast as it
/// can: offscreen on Mesa unless SDL_VIDEODRIVER names another driver. Null, with `error` saying
/// why, when no context can be made; every test that draws with the real renderer opens its
/// window here.
inline SdlBackend* OpenHiddenWindow(Runtime& runtime, int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlWindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    options.frameCap = FrameCap::Uncapped;
    return InstallSdlBackend(runtime, options, error);
}

}  // namespace engine
