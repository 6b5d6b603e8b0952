/*
 * Plays a two-second intro layout frame by frame and samples the opacity of the black cover over
 * the logo: opaque at the start, clear in the middle and opaque again just before the end.
 */
#include "content/scenes/intro_layout.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/ui_system.hpp"

namespace content {
namespace {

TEST(IntroLayoutTest, TheLogoComesUpOutOfBlackAndGoesBackToBlackBeforeTheLobby) {
    engine::Runtime runtime;
    engine::ui::InstallUi(runtime);
    runtime.scenes().Register("Intro", [](engine::Scene&) { BuildIntroLayout(2.0f); });
    runtime.scenes().LoadSceneNow("Intro");
    engine::Node& screen = *runtime.scenes().activeScene()->Find("IntroScreen");
    const auto* logo = screen.Find("Logo")->GetComponent<engine::ui::TextureWidget>();
    ASSERT_NE(logo, nullptr);
    EXPECT_NE(logo->texture(), nullptr) << "painted even without a font (a blank banner)";
    const auto& cover = *screen.Find("Cover")->GetComponent<engine::ui::Panel>();
    // Runs frames until the game clock reaches the given second, so calls must go forward in time.
    // The small tolerance keeps rounding in the summed sixtieths from adding an extra frame.
    const auto coverAt = [&](double seconds) {
        while (engine::Time::time() + 1e-6 < seconds)
            runtime.Frame(1.0 / 60.0);
        return cover.alpha();
    };
    EXPECT_GT(coverAt(0.02), 0.9f) << "starts black";
    EXPECT_LT(coverAt(0.5), 0.01f);
    EXPECT_LT(coverAt(1.5), 0.01f);
    EXPECT_GT(coverAt(1.99), 0.9f) << "black again as the intro moves on";
}

}  // namespace
}  // namespace content
