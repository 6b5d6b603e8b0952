#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "content/sprites/game_atlas.hpp"
#include "engine/core/clock.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/sprite.hpp"
#include "lobby/race_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/picture_checks.hpp"
#include "tests/support/picture_test.hpp"

namespace {

/// The "Ingame" scene drawn by the real GL renderer into a hidden 1280 x 720 window (offscreen
/// on Mesa); skipped when no GL 3.3 context can be made. With APEX_INGAME_PICTURES=DIR the
/// picture is kept there as ingame_ui.png.
class IngameUiRenderTest : public engine::PictureTest<> {
  protected:
    IngameUiRenderTest() : PictureTest("APEX_INGAME_PICTURES") {}
    [[nodiscard]] engine::OffscreenOptions Options() const override {
        return {.seed = 1, .fixedClock = false};
    }
    void ShowScreen() override {
        // Today's daily popups have been seen: nothing covers the bars.
        runtime->service<engine::KeyValueStore>()->SetString(RaceView::kAutoShownKey,
                                                             engine::Clock::LocalNow().ToString());
        content::LoadIngameScene(*runtime);
        runtime->RunFrames(3, 1.0 / 60.0);
        Capture("ingame_ui");
    }

    [[nodiscard]] engine::Rgb Average(int x, int y, int width, int height) const {
        return engine::AverageColour(*frame, {x, y, width, height});
    }
    /// How many pixels of a box are near white (text and highlights).
    [[nodiscard]] int BrightPixels(int x, int y, int width, int height) const {
        return engine::CountPixels(*frame, {x, y, width, height}, [](engine::Rgb p) {
            return p.r > 200 && p.g > 200 && p.b > 180;
        });
    }
};

TEST_F(IngameUiRenderTest, HeaderAndFooterAreDrawnWithTheStartingBalancesAndTheRaceTab) {
    const engine::Rgb middle = Average(600, 330, 80, 60);
    const engine::Rgb header = Average(700, 20, 120, 40);
    const engine::Rgb footer = Average(40, 690, 80, 20);
    EXPECT_NE(header.b, middle.b) << "the header bar covers the top";
    EXPECT_GT(header.b, header.r) << "a dark blue bar";
    EXPECT_GT(footer.b, footer.r);
    // The coin counter's amount ("0") is light text in its box, right-aligned at x 28 + 234.
    EXPECT_GT(BrightPixels(200, 20, 70, 44), 20);
    // The race tab is selected (orange), the shop tab is not (dark blue); the lobby's 3D world
    // shows through both alike.
    const engine::Rgb race = Average(340 - 100, 720 - 54 - 20, 40, 40);
    const engine::Rgb shop = Average(640 + 60, 720 - 54 - 20, 40, 40);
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
