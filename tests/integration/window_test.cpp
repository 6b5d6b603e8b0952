// The game in a real X11 window on a virtual display (Xvfb): the test starts its own display
// when none is set, and skips only where Xvfb is missing. Events arrive through SDL's queue as
// the desktop sends them.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/time.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/root.hpp"
#include "game/game_manager.hpp"
#include "lobby/race_view.hpp"
#include "race/ingame_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/offscreen_game.hpp"
#include "ui/pause_popup.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// An Xvfb of our own, stopped with the test.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        // With a display already set, server_ stays -1, so the destructor neither stops a server
        // nor clears DISPLAY.
        if (const char* display = std::getenv("DISPLAY"); display && *display)
            return;
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            return;
        server_ = ::fork();
        // The child becomes Xvfb, which writes its display number to the pipe end named by
        // -displayfd. If exec fails, _exit ends the child without running the test program's own
        // exit handlers.
        if (server_ == 0) {
            ::close(pipeEnds[0]);
            const std::string fd = std::to_string(pipeEnds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24",
                     "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeEnds[1]);
        // The read end stays open while the server runs: Xvfb may write its number in more than
        // one piece, and a write to a closed pipe is fatal to it.
        readEnd_ = pipeEnds[0];
        std::string number;
        char c = 0;
        // Blocks until the server has written its whole line. The parent has closed its copy of
        // the write end, so when Xvfb cannot start, the child's exit ends the input: number stays
        // empty, DISPLAY stays unset and the fixtures skip.
        while (::read(readEnd_, &c, 1) == 1 && c != '\n')
            number += c;
        // For example, "99" read from the pipe becomes DISPLAY ":99".
        if (!number.empty())
            setenv("DISPLAY", (":" + std::to_string(std::atoi(number.c_str()))).c_str(), 1);
    }
    ~VirtualDisplay() {
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
            // Cleared so that the next fixture starts a server of its own instead of connecting to
            // the one just stopped.
            unsetenv("DISPLAY");
        }
        if (readEnd_ >= 0)
            ::close(readEnd_);
    }

  private:
    pid_t server_ = -1;
    int readEnd_ = -1;
};

// Owns a display and a runtime with a real SDL window, and brings the ingame scene up with its
// opening popup closed. Tests push events with Push() and let the game react with Step().
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The display comes first because the window connects to whatever DISPLAY names. A skip
        // here returns from SetUp and leaves out the test body, but TearDown still runs, so it has
        // to cope with a null runtime.
        display = std::make_unique<VirtualDisplay>();
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display and no Xvfb";
        setenv("SDL_VIDEODRIVER", "x11", 1);
        runtime = engine::OpenGameRuntime();
        engine::SdlWindowOptions options;
        // With neither vsync nor a frame cap, Step() is not held to the display's pace.
        options.vsync = false;
        options.frameCap = engine::FrameCap::Uncapped;
        std::string error;
        sdl = engine::InstallSdlBackend(*runtime, options, error);
        if (!sdl)
            GTEST_SKIP() << "no window: " << error;
        content::LoadIngameScene(*runtime);
        Step(2);
        content::CloseOpenPopup();
        Step(2);
    }
    // The runtime goes first, while the X server its window is connected to is still running.
    void TearDown() override {
        runtime.reset();
        display.reset();
    }
    // Events are pumped before the frame, so one pushed beforehand is seen by the first frame of
    // the step. Each frame advances the game by a fixed 1/60 s, however long it really takes:
    // Step(120) is two seconds of game time.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            sdl->PumpEvents(*runtime);
            runtime->Frame(1.0 / 60.0);
            sdl->Present(*runtime);
        }
    }
    static void Push(const SDL_Event& event) {
        // SDL_PushEvent takes a non-const pointer and queues a copy, so a caller can push the same
        // event again.
        SDL_Event copy = event;
        SDL_PushEvent(&copy);
    }
    engine::ui::Root& root() {
        // Looked up afresh on each call; a scene with a "UI Root" object must be active, since the
        // result is dereferenced unchecked.
        return *runtime->scenes().activeScene()->Find("UI Root")->GetComponent<engine::ui::Root>();
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<engine::Runtime> runtime;
    // Set by SetUp and not deleted here.
    engine::SdlBackend* sdl = nullptr;
};

TEST_F(WindowTest, F11TogglesResizeReLaysAndAFocusLossPausesTheRace) {
    std::printf("window test ran on display %s\n", std::getenv("DISPLAY"));
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(window, nullptr);

    // The X server handles the resize on its own time, so several frames are run before the new
    // size is checked.
    SDL_SetWindowSize(window, 960, 720);
    Step(10);
    EXPECT_EQ(engine::Screen::width(*runtime), 960);
    EXPECT_EQ(root().screenSize(), engine::Vector2(960.0f, 720.0f));
    EXPECT_NEAR(root().visibleRect().width, 960.0f, 1.0f) << "4:3 shows 960 units";

    // A key-down alone is enough for the toggle, and the same event pushed a second time switches
    // back to a window.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    Push(key);
    Step(10);
    EXPECT_TRUE(sdl->fullscreen());
    Push(key);
    Step(10);
    EXPECT_FALSE(sdl->fullscreen());

    runtime->scenes()
        .activeScene()
        ->Find("UI Root/ViewRoot/RaceView")
        ->GetComponent<RaceView>()
        ->OnClickStart();
    // Two seconds of game time for the race view to give way to the ingame view.
    Step(120);
    ASSERT_NE(dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView()), nullptr);
    // The focus event is pushed by hand, so no second window or window manager is needed to take
    // the focus away.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Push(focus);
    Step(2);
    EXPECT_NE(dynamic_cast<PausePopup*>(UIManager::instance()->currentPopup.get()), nullptr);
    // A time scale of zero shows that the race itself has stopped, not just that a popup covers
    // it.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace

namespace {

/// A saved window size opened on the 1920 x 1080 virtual display.
class WindowRestoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display = std::make_unique<VirtualDisplay>();
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no display and no Xvfb";
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    /// The size the window opened at for a saved `width` x `height`.
    engine::WindowSize Open(int width, int height) {
        // The window is created here and not in SetUp because each test needs its own saved size.
        // On failure the test is marked failed and an empty size is returned, so the caller's
        // checks still run.
        runtime = engine::OpenGameRuntime();
        engine::SdlWindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        std::string error;
        engine::SdlBackend* sdl = engine::InstallSdlBackend(*runtime, options, error);
        if (!sdl) {
            ADD_FAILURE() << "no window: " << error;
            return {};
        }
        return sdl->windowSize();
    }
    void TearDown() override {
        runtime.reset();
        display.reset();
    }

    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(WindowRestoreTest, AWindowLargerThanTheDisplayOpensWholeInItsShape) {
    const engine::WindowSize large = Open(2560, 1440);
    EXPECT_LE(large.width, 1920);
    EXPECT_LE(large.height, 1080);
    // 2560 x 1440 is 16:9, about 1.778. The tolerance leaves room for rounding to whole pixels:
    // 1919 x 1080 gives 1.777 and would pass.
    EXPECT_NEAR(static_cast<float>(large.width) / static_cast<float>(large.height), 16.0f / 9.0f,
                0.01f)
        << "the saved shape is kept";
}

TEST_F(WindowRestoreTest, AWindowThatFitsKeepsItsSize) {
    const engine::WindowSize small = Open(800, 600);
    EXPECT_EQ(small.width, 800);
    EXPECT_EQ(small.height, 600);
}

}  // namespace
