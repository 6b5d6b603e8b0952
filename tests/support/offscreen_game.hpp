#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/clock.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/hidden_window.hpp"
#include "tests/support/memory_save.hpp"

namespace engine {

/// What a picture test's game runs with.
struct OffscreenOptions {
    int width = 1280;  ///< pixels
    int height = 720;  ///< pixels
    std::uint32_t seed = 7;
    /// The local clock stands at 10:00 on 2026-12-25; without it the machine's clock runs.
    bool fixedClock = true;
};

/// A runtime of `seed` with a save kept in memory, its local clock at 10:00 on 2026-12-25 when
/// `fixedClock` (else the machine's); no window yet.
inline std::unique_ptr<Runtime> OpenGameRuntime(std::uint32_t seed = 7, bool fixedClock = true) {
    auto runtime = std::make_unique<Runtime>(seed);
    if (fixedClock)
        runtime->SetClock(std::make_unique<FakeClock>(*DateTime::FromCivil(2026, 12, 25, 10, 0)));
    InstallMemorySave(*runtime);
    return runtime;
}

/// The start of every picture test of the game's screens: the runtime of OpenGameRuntime with a
/// hidden window (see OpenHiddenWindow). Null, with `error` saying why, when no GL 3.3 context
/// can be made.
inline std::unique_ptr<Runtime> OpenOffscreenRuntime(std::string& error,
                                                     const OffscreenOptions& options = {}) {
    auto runtime = OpenGameRuntime(options.seed, options.fixedClock);
    if (!OpenHiddenWindow(*runtime, options.width, options.height, error))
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
