#pragma once

#include <functional>

#include "engine/platform/sdl_backend.hpp"

namespace engine {
class Runtime;
}

/// The desktop's own settings as the settings popup shows and changes them: a runtime service.
/// The desktop program fills it from the store and sets `apply`, which makes a change take
/// effect at once (window, frame pacing, music level, frame-rate display) and saves it, and
/// `refresh`, which reads back what may have changed elsewhere (F11). Without a program behind
/// it (tests, a phone) the values are only kept here.
struct DesktopOptions {
    float musicVolume = 1.0f;  ///< 0..1, times the music's own level
    bool fullscreen = false;
    engine::FrameCap frameCap = engine::FrameCap::Fps60;
    bool vsync = true;
    bool showFps = false;

    std::function<void(const DesktopOptions&)> apply;
    std::function<void(DesktopOptions&)> refresh;

    /// The runtime's service, made with defaults when none is installed.
    [[nodiscard]] static DesktopOptions& Of(engine::Runtime& runtime);
};
