/*
 * Chooses what a run draws on, drives the frame loop there, and builds two stand-alone viewers on
 * top: the widget gallery and the car sheet. Each viewer installs the display into a fresh
 * runtime, adds its content and hands over to the shared loop, which also arranges the screenshot.
 * The viewers return 2 for options that would show nothing, 1 for a failure and 0 for success.
 */
#include "app/display.hpp"

#include <algorithm>
#include <cstdlib>

#include "app/desktop_settings.hpp"
#include "app/idle_pacing.hpp"
#include "content/cars/car_sheet.hpp"
#include "content/sprites/game_atlas.hpp"
#include "content/sprites/ui_gallery.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/window_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font_library.hpp"

namespace apex {

engine::WindowBackend* InstallDisplay(engine::Runtime& runtime, const Options& options,
                                      std::string& error) {
    error.clear();
    // Here null comes with an empty error: a headless run without pictures gets a renderer and
    // input but no window. The viewers turn this combination away beforehand, so to them null
    // means failure.
    if (options.headless && options.screenshot.empty()) {
        engine::InstallRenderer(runtime);
        engine::InstallInput(runtime);
        return nullptr;
    }
    engine::WindowOptions window;
    // The store has to be in the runtime before this call for saved settings to count; without
    // one, the window keeps the WindowOptions defaults.
    if (const auto* store = runtime.service<engine::KeyValueStore>(); store && !options.headless)
        DesktopSettings::Load(*store).ApplyTo(window);
    // The final 0 passed to setenv leaves a driver already named in the environment alone. With
    // vsync and the cap off, frames are not held back to a display's pace.
    if (options.headless) {
        // Pictures without a display: Mesa draws into an offscreen surface.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        window.hidden = true;
        window.vsync = false;
        window.frameCap = engine::FrameCap::Uncapped;
    }
    return engine::InstallWindowBackend(runtime, window, error);
}

bool RunOnDisplay(engine::Runtime& runtime, engine::WindowBackend& display, const Options& options,
                  int frames, int screenshotFrames) {
    if (!options.screenshot.empty()) {
        // The loop stops at the same frame count the picture is requested for. A negative count
        // takes the caller's default, so -1 with a default of 30 gives 30, and 0 is raised to 1
        // because a picture needs a frame.
        frames = std::max(1, frames < 0 ? screenshotFrames : frames);
        display.RequestScreenshot(options.screenshot, frames);
    }
    if (options.headless) {
        // With a fixed step of 1/60 second, 30 frames stand for half a second of animation however
        // long they take to draw, so a picture does not depend on the machine's speed.
        engine::FixedFrameBackend fixed(display, 1.0 / 60.0);
        engine::Application(runtime, fixed).Run(frames);
    } else {
        IdleWindow window(display);
        engine::Application(runtime, window).Run(frames);
    }
    // A missing picture fails the whole run, which the viewers turn into exit code 1 for a calling
    // script to see.
    if (!options.screenshot.empty() && !display.screenshotOk()) {
        engine::Log::Error("no picture written to " + options.screenshot);
        return false;
    }
    return true;
}

int RunUiGallery(const Options& options) {
    constexpr int kScreenshotFrames = 30;  // half a second: the tweens are under way
    if (options.headless && options.screenshot.empty()) {
        engine::Log::Error("interface gallery: --headless shows nothing; add --screenshot FILE");
        return 2;
    }
    engine::Runtime runtime(options.seed);
    std::string error;
    engine::WindowBackend* display = InstallDisplay(runtime, options, error);
    if (!display) {
        engine::Log::Error("interface gallery: " + error);
        return 1;
    }
    content::InstallGameInterface(runtime, engine::ui::FindDataDirectory());
    content::BuildUiGallery();
    return RunOnDisplay(runtime, *display, options, options.frames, kScreenshotFrames) ? 0 : 1;
}

int RunCarSheet(const Options& options) {
    constexpr int kScreenshotFrames = 3;
    if (options.headless && options.screenshot.empty()) {
        engine::Log::Error("car sheet: --headless shows nothing; add --screenshot FILE");
        return 2;
    }
    engine::Runtime runtime(options.seed);
    std::string error;
    engine::WindowBackend* display = InstallDisplay(runtime, options, error);
    if (!display) {
        engine::Log::Error("car sheet: " + error);
        return 1;
    }
    // The scene's own builder does nothing; BuildCarSheet fills in the content after the scene has
    // been loaded.
    runtime.scenes().Register("CarSheet", [](engine::Scene&) {});
    runtime.scenes().LoadSceneNow("CarSheet");
    // The option counts paints from 1 while the builder is given an index from 0, so the default
    // of 1 arrives as 0.
    content::BuildCarSheet(runtime, options.sheetLevel, options.sheetPaint - 1);
    return RunOnDisplay(runtime, *display, options, options.frames, kScreenshotFrames) ? 0 : 1;
}

}  // namespace apex
