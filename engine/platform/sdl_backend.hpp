#pragma once

#include <memory>
#include <string>

#include "engine/platform/application.hpp"
#include "engine/platform/window_options.hpp"

namespace engine {

/// The desktop window's options.
using SdlWindowOptions = WindowOptions;

/// The desktop platform: an SDL2 window with an OpenGL 3.3 core context, real frame time and
/// events. Mouse, touch screen, keyboard and game controllers feed engine Input (key bindings
/// in sdl_bindings.cpp; the left stick acts as the d-pad); controllers may come and go at any
/// time, and one unplugged is reported (InputState::controllerRemoved); F11 switches
/// fullscreen; minimising or losing focus tells the game it went to the background
/// (Runtime::SendApplicationPause) and restoring brings it back; closing the window quits. Runs
/// as well with SDL_VIDEODRIVER=offscreen (no display).
class SdlBackend final : public PlatformBackend {
  public:
    SdlBackend();
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    /// Opens the window and context and installs the GL renderer and input into `runtime`.
    /// False with the reason in `error` when there is no video device or no GL 3.3.
    bool Open(Runtime& runtime, const SdlWindowOptions& options, std::string& error);

    bool PumpEvents(Runtime& runtime) override;
    double NextFrameSeconds() override;
    void Present(Runtime& runtime) override;

    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool fullscreen() const;
    /// The window's size in points, as SdlWindowOptions takes it (the drawable may have more
    /// pixels on a high-DPI screen).
    [[nodiscard]] WindowSize windowSize() const;
    void SetFrameCap(FrameCap cap);
    /// Swaps wait for the display's refresh (never while the frame cap is Uncapped).
    void SetVsync(bool vsync);
    /// Makes the coming frames last at least `seconds` (0: the frame cap alone). The wait ends
    /// at once when an event arrives, so a screen that idles at a low rate still answers the
    /// first touch in the next frame.
    void SetMinimumFrameSeconds(double seconds);
    /// True when the last PumpEvents found any window or input event.
    [[nodiscard]] bool hadEvents() const;
    /// True while the window has lost the focus or is minimised.
    [[nodiscard]] bool inBackground() const;
    /// Writes the frame presented `afterFrames` frames from now (1 = the next) to a PNG.
    void RequestScreenshot(std::string path, int afterFrames);
    /// True once a requested screenshot was written (or failed: see `screenshotOk`).
    [[nodiscard]] bool screenshotTaken() const { return screenshotTaken_; }
    [[nodiscard]] bool screenshotOk() const { return screenshotOk_; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string screenshotPath_;
    int screenshotCountdown_ = 0;
    bool screenshotTaken_ = false;
    bool screenshotOk_ = false;
};

/// Adds an SdlBackend to the runtime as a service (so it outlives the renderer that draws with
/// its context), opens it, and returns it; null with `error` when it cannot open.
SdlBackend* InstallSdlBackend(Runtime& runtime, const SdlWindowOptions& options,
                              std::string& error);

}  // namespace engine
