#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// How often frames are drawn.
enum class FrameCap : std::uint8_t { Fps30, Fps60, Uncapped };

/// A window's size in points.
struct WindowSize {
    int width = 0;
    int height = 0;
};

/// The window a run opens: a desktop window, or the page's canvas in a browser (which keeps the
/// page's size and takes only the frame cap).
struct WindowOptions {
    std::string title = "Apex Sprint";
    /// Window points (the drawable may have more pixels on high-DPI screens); a size larger than
    /// the display's usable area opens at the largest size of its shape that fits, so no button
    /// lies off-screen (a hidden window keeps its size).
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false;  ///< no visible window (tests, offscreen screenshots)
    bool vsync = true;
    FrameCap frameCap = FrameCap::Fps60;
};

}  // namespace engine
