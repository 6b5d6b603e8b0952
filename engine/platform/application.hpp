#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class Runtime;

/// Where frames come from: a window with real time and events, or a headless loop with a fixed
/// frame time.
class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;
    /// Handles pending window and input events; false once the user asked to quit.
    virtual bool PumpEvents(Runtime& runtime) = 0;
    /// Seconds of real time the coming frame stands for.
    virtual double NextFrameSeconds() = 0;
    /// Shows the finished frame (swap buffers, take a requested screenshot).
    virtual void Present(Runtime& /*runtime*/) {}
};

/// No window, no events: every frame is `frameSeconds` long, so a run is exactly repeatable.
class HeadlessBackend final : public PlatformBackend {
  public:
    explicit HeadlessBackend(double frameSeconds = 1.0 / 60.0) : frameSeconds_(frameSeconds) {}
    bool PumpEvents(Runtime&) override { return true; }
    double NextFrameSeconds() override { return frameSeconds_; }

  private:
    double frameSeconds_;
};

/// Another backend's window and events with a fixed frame time, so offscreen pictures and
/// scripted runs see the same game time whatever the machine's speed.
class FixedFrameBackend final : public PlatformBackend {
  public:
    FixedFrameBackend(PlatformBackend& inner, double frameSeconds)
        : inner_(inner), frameSeconds_(frameSeconds) {}
    bool PumpEvents(Runtime& runtime) override { return inner_.PumpEvents(runtime); }
    double NextFrameSeconds() override {
        (void)inner_.NextFrameSeconds();  // keeps the inner backend's own clock moving
        return frameSeconds_;
    }
    void Present(Runtime& runtime) override { inner_.Present(runtime); }

  private:
    PlatformBackend& inner_;
    double frameSeconds_;
};

/// Application services the game may call: quitting and opening a link (the store page).
/// A Runtime service; the backend decides how a link is opened.
class AppServices {
  public:
    void Quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    void OpenUrl(const std::string& url);
    /// Every link asked for, in order (what a headless run or a test can check).
    [[nodiscard]] const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    /// Set by a windowed backend to hand links to the desktop.
    std::function<void(const std::string&)> urlOpener;
    /// The application's package identifier as its store knows it ("com.example.game"), for
    /// links to its own store page; empty until the program sets one.
    std::string applicationId;

  private:
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
};

/// Runs the game loop: events, one Runtime frame, present; until quit or a frame limit.
class Application {
  public:
    Application(Runtime& runtime, PlatformBackend& backend)
        : runtime_(runtime), backend_(backend) {}
    /// Returns the number of frames run; `maxFrames` < 0 runs until quit.
    int Run(int maxFrames = -1);
    /// One frame: events, the Runtime frame, present. False (and no frame) once quit was asked
    /// for. For a platform whose own loop calls back once a frame (a browser page).
    bool Frame();

  private:
    Runtime& runtime_;
    PlatformBackend& backend_;
};

}  // namespace engine
