#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/node.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"

namespace engine {
namespace {

/// Counts the background and foreground notifications it gets.
class PauseProbe final : public Component {
  public:
    int paused = 0, resumed = 0;
    void OnApplicationPause(bool value) override { ++(value ? paused : resumed); }
};

/// A hidden offscreen window; events are pushed into SDL's queue as the desktop would send them.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlWindowOptions options;
        options.width = 320;
        options.height = 200;
        options.hidden = true;
        options.frameCap = FrameCap::Uncapped;
        std::string error;
        sdl = InstallSdlBackend(runtime, options, error);
        if (!sdl)
            GTEST_SKIP() << "no window: " << error;
    }
    /// Delivers the pushed events and runs the frame that sees them.
    bool Step() {
        const bool running = sdl->PumpEvents(runtime);
        runtime.Frame(1.0 / 60.0);
        return running;
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    static void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        SDL_PushEvent(&event);
    }

    Runtime runtime;
    SdlBackend* sdl = nullptr;
};

TEST_F(SdlBackendTest, SpaceIsTheSingleTouchAtTheScreenCentreAndEscapeTheBackKey) {
    Key(SDLK_SPACE, true);
    Key(SDLK_ESCAPE, true);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position,
              Vector2(Screen::width() * 0.5f, Screen::height() * 0.5f));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    Key(SDLK_SPACE, false);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlBackendTest, MouseButtonsArriveInDrawablePixels) {
    SDL_Event event{};
    event.type = SDL_MOUSEBUTTONDOWN;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = 40;
    event.button.y = 30;
    SDL_PushEvent(&event);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);  // the mouse is not a touch; the game reads both
    const float scale = static_cast<float>(Screen::width()) / 320.0f;
    EXPECT_EQ(Input::mousePosition(), Vector2(40.0f, 30.0f) * scale);
}

TEST_F(SdlBackendTest, LosingFocusPausesOnceAndReleasesWhatWasHeld) {
    PauseProbe& probe = Node::Create("Probe").AddComponent<PauseProbe>();
    Key(SDLK_RETURN, true);
    Step();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_EQ(probe.paused, 1);
    EXPECT_TRUE(Input::GetKeyUp(Key::Return));
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(probe.resumed, 1);
}

TEST_F(SdlBackendTest, ClosingTheWindowQuits) {
    EXPECT_TRUE(Step());
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
    EXPECT_FALSE(Step());
}

TEST(SdlBackendOrderTest, ARendererInstalledFirstSurvivesTheWindowClosing) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Runtime runtime;
    InstallRenderer(runtime);  // headless first, as a host may do, then the window
    SdlWindowOptions options;
    options.hidden = true;
    std::string error;
    if (!InstallSdlBackend(runtime, options, error))
        GTEST_SKIP() << "no window: " << error;
    runtime.Frame(1.0 / 60.0);
    // The runtime ends here: the window goes first, the renderer after it without GL.
}

}  // namespace
}  // namespace engine
