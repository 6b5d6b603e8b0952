#pragma once

#include "engine/platform/window_options.hpp"

namespace engine {
class KeyValueStore;
}

namespace apex {

/// What a desktop player sets beside the game's own sound switches, kept in the store:
/// music volume, fullscreen, the frame cap (30, 60, unlimited) or vsync, the window's size
/// between runs, and the frame-rate display. The effects volume is the game's own "Sound".
/// A stored value out of range reads as its default, so a bad save never opens a broken window.
struct DesktopSettings {
    static constexpr int kMinWidth = 600;
    static constexpr int kMinHeight = 400;
    static constexpr int kMaxSide = 8192;

    float musicVolume = 1.0f;  ///< 0..1, times the music's own level
    bool fullscreen = false;
    engine::FrameCap frameCap = engine::FrameCap::Fps60;
    bool vsync = true;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool showFps = false;

    [[nodiscard]] static DesktopSettings Load(const engine::KeyValueStore& store);
    void Save(engine::KeyValueStore& store) const;
    /// The window of a visible run.
    void ApplyTo(engine::WindowOptions& window) const;
    /// Keeps what the window ended as: fullscreen or not, and the size of a window that was
    /// not fullscreen.
    void NoteWindow(bool isFullscreen, int width, int height);
};

}  // namespace apex
