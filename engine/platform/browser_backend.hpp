#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/application.hpp"
#include "engine/platform/window_options.hpp"

namespace engine {

/// The browser platform: the page's canvas ("#canvas") with a WebGL 2 context, touches,
/// mouse and keys from the page, its size in device pixels (CSS size times the device pixel
/// ratio, followed on every resize and rotation), and its visibility and focus: a hidden tab or
/// a page without the focus tells the game it went to the background
/// (Runtime::SendApplicationPause) and coming back brings it back. A touch screen plays with one
/// finger (PrimaryTouch). Frames come from the browser's animation frames (StartFrames): the
/// page's loop calls back once per display refresh. Offers the calls of the desktop window
/// (sdl_backend.hpp) the program uses, so both builds run the same game code.
class BrowserBackend final : public PlatformBackend {
  public:
    BrowserBackend();
    ~BrowserBackend() override;
    BrowserBackend(const BrowserBackend&) = delete;
    BrowserBackend& operator=(const BrowserBackend&) = delete;

    /// Makes the canvas's WebGL 2 context and installs the GL renderer and input into
    /// `runtime`; the options' frame cap is kept, their size ignored (the page sets it). False
    /// with the reason in `error` when the browser has no WebGL 2.
    bool Open(Runtime& runtime, const WindowOptions& options, std::string& error);

    bool PumpEvents(Runtime& runtime) override;
    double NextFrameSeconds() override;

    /// Hands the frame loop to the browser: `frame` runs once per animation frame (fewer while
    /// the frame cap or SetMinimumFrameSeconds ask for fewer) until it returns false. Returns at
    /// once; `frame` must stay valid as long as the page runs.
    void StartFrames(std::function<bool()> frame);

    /// Full screen is the page's own (it asks for it on the first tap): asking here asks the
    /// browser, which may refuse outside a tap.
    void SetFullscreen(bool fullscreen);
    [[nodiscard]] bool fullscreen() const;
    /// The canvas's size in CSS pixels (the page's points).
    [[nodiscard]] WindowSize windowSize() const;
    void SetFrameCap(FrameCap cap);
    /// The browser always waits for the display's refresh.
    void SetVsync(bool) {}
    /// Makes the coming frames last at least `seconds` (0: the frame cap alone); a touch or key
    /// ends the wait at the next animation frame.
    void SetMinimumFrameSeconds(double seconds);
    /// True when any page event arrived since the last PumpEvents.
    [[nodiscard]] bool hadEvents() const;
    /// True while the page is hidden or has lost the focus.
    [[nodiscard]] bool inBackground() const;
    /// Pictures are the page's to take (the browser's own screenshot): none is written here.
    void RequestScreenshot(std::string path, int afterFrames);
    [[nodiscard]] bool screenshotTaken() const { return false; }
    [[nodiscard]] bool screenshotOk() const { return false; }

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Adds a BrowserBackend to the runtime as a service (so it outlives the renderer that draws
/// with its context), opens it, and returns it; null with `error` when it cannot open.
BrowserBackend* InstallBrowserBackend(Runtime& runtime, const WindowOptions& options,
                                      std::string& error);

/// Tells the player, over the page, why the game cannot start (shown as text, never as markup).
void ShowStartError(const std::string& message);

}  // namespace engine
