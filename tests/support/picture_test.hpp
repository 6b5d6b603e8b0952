#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/render/texture.hpp"
#include "tests/support/offscreen_game.hpp"
#include "tests/support/run_seconds.hpp"

namespace engine {

/// The fixture of the picture tests of the game's screens (`Base` is ::testing::Test or a
/// TestWithParam): SetUp opens the game's runtime with a hidden window, skipping the test when
/// no GL 3.3 context can be made, then has the test show its screen; Capture reads the screen
/// into `frame` and keeps it as `<dir>/<name>.png` when the environment variable given at
/// construction names a folder.
template <class Base = ::testing::Test>
class PictureTest : public Base {
  protected:
    explicit PictureTest(const char* pictureDirVariable)
        : pictureDirVariable_(pictureDirVariable) {}

    void SetUp() override {
        std::string error;
        runtime = OpenOffscreenRuntime(error, Options());
        if (!runtime)
            GTEST_SKIP() << "no GL context: " << error;
        ShowScreen();
    }
    /// The window's size and the runtime's seed and clock; the defaults unless overridden.
    [[nodiscard]] virtual OffscreenOptions Options() const { return {}; }
    /// Builds what the test draws and runs the frames that bring it in.
    virtual void ShowScreen() = 0;
    void TearDown() override { runtime.reset(); }

    /// Runs `seconds` of frames of 1/60 s.
    void Seconds(float seconds) { engine::RunSeconds(*runtime, seconds, 60); }
    void Capture(const std::string& name) {
        frame = CaptureScreen(pictureDirVariable_, name);
        ASSERT_TRUE(frame);
    }

    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<Texture> frame;

  private:
    const char* pictureDirVariable_;
};

}  // namespace engine
