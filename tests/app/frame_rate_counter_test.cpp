#include "app/frame_rate_counter.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/label.hpp"

namespace apex {
namespace {

TEST(FrameRateCounterTest, ShowsTheFramesOfEachHalfSecondOfRealTime) {
    engine::Runtime runtime;
    runtime.scenes().Register("Intro", [](engine::Scene&) {});
    runtime.scenes().LoadSceneNow("Intro");
    FrameRateCounter& counter = InstallFrameRateCounter();
    const auto shown = [&] {
        return counter.node().GetComponentInChildren<engine::ui::Label>()->text();
    };
    EXPECT_EQ(shown(), "-- fps");

    // A second at each rate, so the last window holds frames of that rate only; the first
    // through the program's own frame loop.
    engine::HeadlessBackend fiftyHertz(1.0 / 50.0);
    engine::Application(runtime, fiftyHertz).Run(50);
    EXPECT_EQ(counter.framesPerSecond(), 50);
    EXPECT_EQ(shown(), "50 fps");

    // Real time, not the game's: a paused game still shows how fast the window draws.
    runtime.timeState().timeScale = 0.0f;
    runtime.RunFrames(20, 1.0 / 20.0);
    EXPECT_EQ(shown(), "20 fps");

    // It lives across scene loads, as the game's own do.
    runtime.scenes().LoadSceneNow("Intro");
    runtime.RunFrames(60, 1.0 / 60.0);
    EXPECT_EQ(shown(), "60 fps");
}

}  // namespace
}  // namespace apex
