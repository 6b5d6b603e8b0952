/*
 * Checks the path from SDL events to the engine's input, pause and quit handling. Most tests push
 * made-up events into SDL's queue, call Step to pump them and run one frame, then read the static
 * Input functions. The stick's press and release rule is tested by itself without a window, and
 * the last test covers a renderer that was installed before the window. Tests that need a window
 * or a virtual controller are skipped where none can be made.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/node.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/platform/sdl_bindings.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/screen.hpp"
#include "tests/support/virtual_pad.hpp"

namespace engine {
namespace {

/// Counts the background and foreground notifications it gets.
class PauseProbe final : public Component {
  public:
    int paused = 0, resumed = 0;
    // The conditional picks one of the two counters itself, not a copy, so ++ counts a pause for
    // true and a resume for false.
    void OnApplicationPause(bool value) override { ++(value ? paused : resumed); }
};

/// A hidden offscreen window; events are pushed into SDL's queue as the desktop would send them.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. It has to be set
        // before the backend starts SDL's video, which reads it then.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SdlWindowOptions options;
        options.width = 320;
        options.height = 200;
        options.hidden = true;
        options.frameCap = FrameCap::Uncapped;
        std::string error;
        sdl = InstallSdlBackend(runtime, options, error);
        // Skipping in SetUp also skips the test body, so the tests may use sdl without a null
        // check.
        if (!sdl)
            GTEST_SKIP() << "no window: " << error;
    }
    /// Delivers the pushed events and runs the frame that sees them.
    bool Step() {
        // Pumped before the frame so that the frame sees the input. The result turns false once a
        // quit event has been read.
        const bool running = sdl->PumpEvents(runtime);
        runtime.Frame(1.0 / 60.0);
        return running;
    }
    static void Key(SDL_Keycode key, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        // SDL copies the event into its queue, so the local one may go out of scope.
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

TEST_F(SdlBackendTest, KeysArriveAsTheGameNamesThem) {
    Key(SDLK_SPACE, true);
    Key(SDLK_RETURN, true);
    Key(SDLK_ESCAPE, true);
    Step();
    // Key names the enum here although the fixture has a function Key: a name before :: is not
    // looked up among functions.
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Submit)) << "Enter presses the focused button";
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_FALSE(Input::GetKeyDown(Key::Return)) << "the phone's Return is not Enter";
    EXPECT_EQ(Input::touchCount(), 0) << "the race makes its own touch from the key";
}

TEST_F(SdlBackendTest, AControllerPluggedInMidGamePlaysAtOnceAndItsUnpluggingIsReported) {
    VirtualPad pad;
    if (!pad.plugged())
        GTEST_SKIP() << "no virtual controller: " << SDL_GetError();
    Step();  // SDL reports the new device; the backend opens it
    pad.Button(SDL_CONTROLLER_BUTTON_A, true);
    // 30000 of at most 32767, far enough over to count as an arrow press.
    pad.Axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Submit));
    EXPECT_TRUE(Input::GetKeyDown(Key::Right)) << "the left stick is the d-pad";
    EXPECT_FALSE(Input::ControllerRemoved());

    pad.Unplug();
    // No button or axis release was pushed by the test; the key-ups below follow from the removal.
    Step();
    EXPECT_TRUE(Input::ControllerRemoved());
    EXPECT_TRUE(Input::GetKeyUp(Key::Submit)) << "a button held while unplugged comes up";
    EXPECT_TRUE(Input::GetKeyUp(Key::Right));
    Step();
    EXPECT_FALSE(Input::ControllerRemoved()) << "reported for one frame";
}

TEST(SdlBindingsTest, TheStickPressesAnArrowPastHalfWayAndReleasesItWellBack) {
    // Keeps the held arrows between calls, so the moves below depend on their order.
    sdl::StickArrows stick;
    using Change = std::optional<sdl::StickArrows::Change>;
    auto move = [&stick](SDL_GameControllerAxis axis, int value) -> Change {
        return stick.Move(axis, value);
    };
    auto is = [](const Change& change, Key key, bool pressed) {
        return change && change->key == key && change->pressed == pressed;
    };
    // 12000 does not press but 20000 does, while a held arrow stays down at 10000. The gap between
    // press and release stops a stick resting near one limit from flickering.
    EXPECT_FALSE(move(SDL_CONTROLLER_AXIS_LEFTX, 12000)) << "a lean short of the press";
    EXPECT_TRUE(is(move(SDL_CONTROLLER_AXIS_LEFTX, 20000), Key::Right, true));
    EXPECT_FALSE(move(SDL_CONTROLLER_AXIS_LEFTX, 10000)) << "held above the release";
    // -32768 is the lowest axis value, and its negation does not fit in 16 bits.
    EXPECT_TRUE(is(move(SDL_CONTROLLER_AXIS_LEFTY, -32768), Key::Up, true)) << "y is down";
    // One call reports at most one change, so the jump from right to left gives the release now
    // and the press when the same value comes again.
    EXPECT_TRUE(is(move(SDL_CONTROLLER_AXIS_LEFTX, -30000), Key::Right, false))
        << "a flick across releases first";
    EXPECT_TRUE(is(move(SDL_CONTROLLER_AXIS_LEFTX, -30000), Key::Left, true));
    EXPECT_TRUE(is(move(SDL_CONTROLLER_AXIS_LEFTY, 0), Key::Up, false));
    EXPECT_FALSE(move(SDL_CONTROLLER_AXIS_RIGHTX, 32767)) << "the right stick does nothing";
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
    // SDL gives the position in window units, 320 across. If the drawable were 640 wide, the scale
    // would be 2 and the expected point (80, 60).
    const float scale = static_cast<float>(Screen::width()) / 320.0f;
    EXPECT_EQ(Input::mousePosition(), Vector2(40.0f, 30.0f) * scale);
}

TEST_F(SdlBackendTest, LosingFocusPausesOnceAndReleasesWhatWasHeld) {
    PauseProbe& probe = Node::Create("Probe").AddComponent<PauseProbe>();
    Key(SDLK_RETURN, true);
    Step();
    // Losing focus and being minimised arrive together but must count as one pause, and the two
    // events on return as one resume.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    EXPECT_EQ(probe.paused, 1);
    // No key-up was pushed for Enter; the pause itself releases it.
    EXPECT_TRUE(Input::GetKeyUp(Key::Submit));
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Step();
    EXPECT_EQ(probe.resumed, 1);
}

TEST_F(SdlBackendTest, ClosingTheWindowQuits) {
    // Shows that the backend keeps running without a quit event, so the false below is due to
    // SDL_QUIT.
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
    // Nothing is checked after this frame: the test passes if the runtime can be destroyed without
    // a crash.
    runtime.Frame(1.0 / 60.0);
    // The runtime ends here: the window goes first, the renderer after it without GL.
}

}  // namespace
}  // namespace engine
