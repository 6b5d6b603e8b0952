#pragma once

// The window of this build: SDL's on the desktop, the page's canvas in a browser. Both offer the
// same calls, so the program names only WindowBackend.
#ifdef __EMSCRIPTEN__
#include "engine/platform/browser_backend.hpp"
#else
#include "engine/platform/sdl_backend.hpp"
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
using WindowBackend = BrowserBackend;
#else
using WindowBackend = SdlBackend;
#endif

/// Adds the build's window to the runtime and opens it; null with `error` when it cannot.
inline WindowBackend* InstallWindowBackend(Runtime& runtime, const WindowOptions& options,
                                           std::string& error) {
#ifdef __EMSCRIPTEN__
    return InstallBrowserBackend(runtime, options, error);
#else
    return InstallSdlBackend(runtime, options, error);
#endif
}

}  // namespace engine
