// The interface gallery drawn by the real GL renderer offscreen: the picture is written to
// ui_gallery.png beside the test, and pixels of it are checked.
#include "content/sprites/ui_gallery.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "content/sprites/game_atlas.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/ui_system.hpp"
#include "tests/support/hidden_window.hpp"

namespace content {
namespace {

// Drawn at the design size and at twice it, where the sprites are painted at 2 pixels a unit.
class UiGalleryTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        std::string error;
        if (!engine::OpenHiddenWindow(*runtime, 1280 * GetParam(), 720 * GetParam(), error))
            GTEST_SKIP() << "no GL context: " << error;
        renderer = engine::Renderer::Current();
        ui = &InstallGameInterface(*runtime, engine::ui::FindDataDirectory());
        gallery = BuildUiGallery();
    }
    void TearDown() override { runtime.reset(); }

    std::shared_ptr<engine::Texture> Draw(int frames = 1) {
        runtime->RunFrames(frames, 1.0 / 60.0);
        return renderer->ReadScreen();
    }
    // The screen rectangle of a widget (x, y top-left, y down).
    engine::ui::Rect OnScreen(const engine::ui::Widget& widget) const {
        engine::Vector3 corners[4];
        widget.GetWorldCorners(corners);
        const engine::ui::Root& root = *gallery.root->GetComponent<engine::ui::Root>();
        const engine::Vector2 a = root.WorldToScreen(corners[1]);  // top-left
        const engine::Vector2 b = root.WorldToScreen(corners[3]);  // bottom-right
        return engine::ui::Rect::FromMinMax(a, b);
    }

    std::unique_ptr<engine::Runtime> runtime;
    engine::Renderer* renderer = nullptr;
    engine::ui::UiSystem* ui = nullptr;
    UiGallery gallery;
};

bool IsGreen(std::uint32_t rgba) {
    const int r = static_cast<int>(rgba >> 24), g = static_cast<int>(rgba >> 16 & 0xFF),
              b = static_cast<int>(rgba >> 8 & 0xFF);
    return g > 150 && g > r + 60 && g > b + 60;
}

TEST_P(UiGalleryTest, DrawsEveryWidgetAndWritesThePicture) {
    const std::shared_ptr<engine::Texture> shot = Draw(30);
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(renderer->SaveScreenshot(GetParam() == 1 ? "ui_gallery.png" : "ui_gallery_2x.png"));
    // Sprites, text and the backdrop share few draw calls: per panel, one per texture.
    RecordProperty("draw_calls", renderer->stats().drawCalls);
    EXPECT_LE(ui->stats().drawCalls, 4);
    EXPECT_GT(ui->stats().widgets, 80);
    // The texture widget shows what the garage camera sees: its sky-blue background.
    const engine::ui::Rect garage = OnScreen(*gallery.garage);
    const std::uint32_t sky = shot->GetPixel(static_cast<int>(garage.x + 4 * GetParam()),
                                             static_cast<int>(garage.y + 4 * GetParam()));
    EXPECT_GT(sky >> 8 & 0xFF, 200u);
    EXPECT_LT(sky >> 24, 180u);
    // Nothing is left black: the backdrop covers the whole screen.
    const int w = shot->width(), h = shot->height();
    for (const auto& [x, y] : {std::pair{2, 2}, std::pair{w - 3, h - 3}, std::pair{w / 2, h - 20}})
        EXPECT_NE(shot->GetPixel(x, y) & 0xFFFFFF00u, 0u) << x << "," << y;
}

TEST_P(UiGalleryTest, AHalfFilledBarCoversHalfItsWidth) {
    const std::shared_ptr<engine::Texture> shot = Draw(2);
    ASSERT_NE(shot, nullptr);
    const engine::ui::Rect bar = OnScreen(*gallery.halfBar);
    const int y = static_cast<int>(bar.center().y);
    int green = 0;
    for (int x = static_cast<int>(bar.x); x < static_cast<int>(bar.x + bar.width); ++x)
        green += IsGreen(shot->GetPixel(x, y)) ? 1 : 0;
    EXPECT_NEAR(green, bar.width * 0.5f, 2.0f * GetParam());
    EXPECT_TRUE(IsGreen(shot->GetPixel(static_cast<int>(bar.x + bar.width * 0.25f), y)));
    EXPECT_FALSE(IsGreen(shot->GetPixel(static_cast<int>(bar.x + bar.width * 0.75f), y)));
}

TEST_P(UiGalleryTest, AClippedScrollItemLeavesTheAreaOutsideThePanelUntouched) {
    const std::shared_ptr<engine::Texture> with = Draw(2);
    ASSERT_NE(with, nullptr);
    engine::ui::Panel& list = *gallery.list;
    const engine::ui::Rect clip = list.clipRect();
    const engine::ui::Root& root = *gallery.root->GetComponent<engine::ui::Root>();
    const engine::Vector2 bottomLeft =
        root.WorldToScreen(list.node().TransformPoint({clip.x, clip.y, 0}));
    const engine::Vector2 topRight = root.WorldToScreen(
        list.node().TransformPoint({clip.x + clip.width, clip.y + clip.height, 0}));
    // Some card sticks out below the window: check its column just outside the bottom edge.
    bool cut = false;
    for (const auto& item : list.node().children()) {
        const engine::ui::Rect r = OnScreen(*item->GetComponent<engine::ui::Widget>());
        cut = cut || (r.y < bottomLeft.y && r.y + r.height > bottomLeft.y + 8);
    }
    ASSERT_TRUE(cut) << "the gallery scrolls one card across the window's edge";

    list.node().SetActive(false);
    const std::shared_ptr<engine::Texture> without = Draw(1);
    const int midX = static_cast<int>((bottomLeft.x + topRight.x) * 0.5f);
    for (int dy = 2; dy <= 8 * GetParam(); dy += 3) {
        const int y = static_cast<int>(bottomLeft.y) + dy;
        EXPECT_EQ(with->GetPixel(midX, y), without->GetPixel(midX, y))
            << "below the window, +" << dy;
    }
    const int inside = static_cast<int>(bottomLeft.y) - 30 * GetParam();
    EXPECT_NE(with->GetPixel(midX, inside), without->GetPixel(midX, inside))
        << "the card shows inside";
}

INSTANTIATE_TEST_SUITE_P(Scales, UiGalleryTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param) + "x";
                         });

}  // namespace
}  // namespace content
