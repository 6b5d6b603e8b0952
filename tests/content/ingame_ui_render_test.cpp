#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "content/scenes/scenes.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/clock.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/sprite.hpp"
#include "lobby/race_view.hpp"
#include "tests/support/memory_save.hpp"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Rgb {
    int r, g, b;
};

/// The "Ingame" scene drawn by the real GL renderer into a hidden 1280 x 720 window (offscreen
/// on Mesa); skipped when no GL 3.3 context can be made.
class IngameUiRenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        runtime = std::make_unique<engine::Runtime>();
        engine::InstallMemorySave(*runtime);
        // Today's daily popups have been seen: nothing covers the bars.
        runtime->service<engine::KeyValueStore>()->SetString(RaceView::kAutoShownKey,
                                                             engine::Clock::LocalNow().ToString());
        engine::SdlWindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        options.frameCap = engine::FrameCap::Uncapped;
        std::string error;
        if (!engine::InstallSdlBackend(*runtime, options, error))
            GTEST_SKIP() << "no GL context: " << error;
        content::InstallGameInterface(*runtime, engine::ui::FindDataDirectory());
        content::RegisterScenes(*runtime);
        runtime->scenes().LoadSceneNow("Ingame");
        runtime->RunFrames(3, 1.0 / 60.0);
        frame = engine::Renderer::Current()->ReadScreen();
        ASSERT_TRUE(frame);
        if (const char* keep = std::getenv("APEX_KEEP_SCREENSHOT"))
            engine::Renderer::Current()->SaveScreenshot(keep);
    }
    void TearDown() override { runtime.reset(); }

    /// The average colour of a box of pixels (top-left origin).
    [[nodiscard]] Rgb Average(int x0, int y0, int w, int h) const {
        long r = 0, g = 0, b = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const std::uint32_t p = frame->GetPixel(x, y);
                r += p >> 24;
                g += (p >> 16) & 0xFF;
                b += (p >> 8) & 0xFF;
            }
        }
        const long n = static_cast<long>(w) * h;
        return {static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)};
    }
    /// How many pixels of a box are near white (text and highlights).
    [[nodiscard]] int BrightPixels(int x0, int y0, int w, int h) const {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const std::uint32_t p = frame->GetPixel(x, y);
                count += (p >> 24) > 200 && ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) > 180;
            }
        }
        return count;
    }

    std::unique_ptr<engine::Runtime> runtime;
    std::shared_ptr<engine::Texture> frame;
};

TEST_F(IngameUiRenderTest, HeaderAndFooterAreDrawnWithTheStartingBalancesAndTheRaceTab) {
    const Rgb middle = Average(600, 330, 80, 60);
    const Rgb header = Average(700, 20, 120, 40);
    const Rgb footer = Average(40, 690, 80, 20);
    EXPECT_NE(header.b, middle.b) << "the header bar covers the top";
    EXPECT_GT(header.b, header.r) << "a dark blue bar";
    EXPECT_GT(footer.b, footer.r);
    // The coin counter's amount ("0") is light text in its box, right-aligned at x 28 + 234.
    EXPECT_GT(BrightPixels(200, 20, 70, 44), 20);
    // The race tab is selected (orange), the shop tab is not (dark blue); the lobby's 3D world
    // shows through both alike.
    const Rgb race = Average(340 - 100, 720 - 54 - 20, 40, 40);
    const Rgb shop = Average(640 + 60, 720 - 54 - 20, 40, 40);
    EXPECT_GT(race.r - race.b, shop.r - shop.b + 60);
    EXPECT_GT(shop.b, shop.r);
}

TEST_F(IngameUiRenderTest, EveryInterfaceSpriteExistsInTheAtlas) {
    const std::vector<std::string> names = content::GameSpriteNames();
    for (auto* sprite : engine::FindObjectsOfType<engine::ui::Sprite>(true)) {
        EXPECT_NE(std::ranges::find(names, sprite->spriteName()), names.end())
            << sprite->node().name() << " uses " << sprite->spriteName();
    }
}

}  // namespace
