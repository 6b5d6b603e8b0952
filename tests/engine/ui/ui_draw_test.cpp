/*
 * Draws small widget trees and inspects the resulting batches: screen positions, colours, clip
 * windows and the number of draw calls. Neighbouring quads merge while texture and clip stay the
 * same, even across panels, so the batch count shows where one of those changed. The last test
 * lets a frame do the drawing; the others call Draw() themselves.
 */
#include "engine/ui/ui_draw.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/ui_builder.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

class UiDrawTest : public testing::UiTest {
  protected:
    Sprite& Square(Node& parent, const std::string& name, Vector2 at, int depth = 0) {
        return CreateSprite(parent, name,
                            {"white", at, {100, 50}, SpriteType::Simple, kWhite, depth});
    }
    // The list belongs to the UI system and is refilled by each draw, so references into it should
    // be fetched again after the next one.
    const std::vector<DrawBatch2D>& Draw() {
        ui.Draw();
        return ui.batch().batches();
    }
};

TEST_F(UiDrawTest, WidgetsLandOnScreenPixels) {
    Square(*rootNode, "a", {0, 0});
    const std::vector<DrawBatch2D>& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    // 100 x 50 centred on a 1280 x 720 screen, y down.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vertex2D& v : batches[0].vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // The centre is pixel (640, 360), and the square reaches 50 to either side and 25 up and down.
    EXPECT_EQ(lo, Vector2(590, 335));
    EXPECT_EQ(hi, Vector2(690, 385));
    // Twice the height doubles the scale: centre (1280, 720) less half of 200 x 100 gives (1180,
    // 670).
    ui.SetScreenSize({2560, 1440});
    Draw();
    EXPECT_EQ(ui.batch().batches()[0].vertices[1].position, Vector2(1180, 670)) << "2x: top-left";
}

TEST_F(UiDrawTest, OneDrawCallPerAtlasPerPanel) {
    // Sprites and text of one panel share the atlas texture, whatever their depths.
    Panel& panel = CreatePanel(*rootNode, "Window", {});
    // Squares take the even depths and labels the odd ones, so the two kinds alternate in draw
    // order.
    for (int i = 0; i < 5; ++i) {
        Square(panel.node(), "s", {i * 10.0f, 0}, i * 2);
        CreateLabel(panel.node(), "t", {"Text " + std::to_string(i), {i * 10.0f, 0}, 20})
            .setDepth(i * 2 + 1);
    }
    // The items reach from -230 to 230 against a window of -150 to 150, so the outer two are cut
    // but still drawn.
    Panel& clipped = CreatePanel(*rootNode, "List", {{0, -200}, 1, 0, {0, 0, 300, 100}});
    for (int i = 0; i < 4; ++i)
        Square(clipped.node(), "item", {i * 120.0f - 180.0f, 0});
    const std::vector<DrawBatch2D>& batches = Draw();
    EXPECT_EQ(batches.size(), 2u);
    EXPECT_EQ(panel.drawCalls(), 1);
    EXPECT_EQ(clipped.drawCalls(), 1);
    EXPECT_EQ(ui.stats().drawCalls, 2);

    // A texture of its own between atlas widgets splits the panel's batch.
    auto picture = std::make_shared<Texture>(8, 8);
    TextureWidget& shown = panel.node().AddChild("Thumb").AddComponent<TextureWidget>();
    shown.setTexture(picture);
    // Atlas widgets lie both below and above depth 5, so the order becomes atlas, picture, atlas.
    shown.setDepth(5);
    Draw();
    EXPECT_EQ(panel.drawCalls(), 3);
}

TEST_F(UiDrawTest, PanelsDrawBySortingOrderThenDepth) {
    // The last two numbers are depth and sorting order. This panel has the lowest depth and is
    // created first, yet its sorting order of 10 puts it last.
    Panel& top = CreatePanel(*rootNode, "Top", {{0, 0}, 0, 10});
    Panel& middle = CreatePanel(*rootNode, "Middle", {{0, 0}, 50, 0});
    Panel& bottom = CreatePanel(*rootNode, "Bottom", {{0, 0}, 5, 0});
    Square(top.node(), "t", {0, 0}).setColor(kRed);
    Square(middle.node(), "m", {0, 0}).setColor(kGrey);
    Square(bottom.node(), "b", {0, 0}).setColor(kBlack);
    // The three differ in clip (none) and texture (same): they merge; order shows in colours.
    const std::vector<DrawBatch2D>& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    const auto& v = batches[0].vertices;
    ASSERT_EQ(v.size(), 12u);
    // With four vertices to a square, 0, 4 and 8 begin the first, second and third one drawn.
    EXPECT_EQ(v[0].rgba, kBlack.ToRGBA8());
    EXPECT_EQ(v[4].rgba, kGrey.ToRGBA8());
    EXPECT_EQ(v[8].rgba, kRed.ToRGBA8());
}

TEST_F(UiDrawTest, PanelAndParentAlphaMultiply) {
    Panel& panel = CreatePanel(*rootNode, "Fading", {});
    panel.setAlpha(0.5f);
    Sprite& group = Square(panel.node(), "group", {0, 0});
    group.setAlpha(0.5f);
    Sprite& child = Square(group.node(), "child", {0, 0});
    child.setAlpha(0.8f);
    const std::vector<DrawBatch2D>& batches = Draw();
    ASSERT_EQ(batches[0].vertices.size(), 8u);
    // Alpha is the low byte: 0.25 * 255 = 63.75 rounds to 64, and 0.2 * 255 is 51.
    EXPECT_EQ(batches[0].vertices[0].rgba & 0xFF, 64u) << "0.5 x 0.5";
    EXPECT_EQ(batches[0].vertices[4].rgba & 0xFF, 51u) << "0.5 x 0.5 x 0.8";
    panel.setAlpha(0.0f);
    EXPECT_TRUE(Draw().empty()) << "invisible widgets are skipped";
}

TEST_F(UiDrawTest, ClippedPanelCarriesItsWindowAndCullsWhatIsOutside) {
    Panel& list = CreatePanel(*rootNode, "List", {{100, 0}, 0, 0, {0, 0, 200, 100}, {10, 0}});
    Square(list.node(), "inside", {0, 0});
    // Spans 350 to 450 from the panel's centre, past the window's edge at 100.
    Square(list.node(), "outside", {400, 0});
    const std::vector<DrawBatch2D>& batches = Draw();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].vertices.size(), 4u) << "the item beyond the window is not drawn";
    const ClipRect& clip = batches[0].clip;
    EXPECT_TRUE(clip.enabled());
    EXPECT_FLOAT_EQ(clip.x, 640 + 100 - 100);
    EXPECT_FLOAT_EQ(clip.y, 360 - 50);
    EXPECT_FLOAT_EQ(clip.width, 200);
    EXPECT_FLOAT_EQ(clip.height, 100);
    EXPECT_EQ(clip.softness, Vector2(10, 0));

    // A clipping panel inside another clips to both windows.
    Panel& inner = CreatePanel(list.node(), "Inner", {{80, 0}, 1, 0, {0, 0, 100, 100}});
    Square(inner.node(), "deep", {0, 0});
    Draw();
    ASSERT_EQ(ui.batch().batches().size(), 2u);
    const ClipRect& both = ui.batch().batches()[1].clip;
    EXPECT_FLOAT_EQ(both.x, 640 + 100 + 80 - 50);
    // The inner window spans pixels 770 to 870 and the outer one ends at 840, so 70 remain.
    EXPECT_FLOAT_EQ(both.width, 100 - 30) << "cut at the outer window's right edge";
}

TEST_F(UiDrawTest, InactiveAndDisabledWidgetsDoNotDraw) {
    Sprite& hidden = Square(*rootNode, "hidden", {0, 0});
    Sprite& off = Square(*rootNode, "off", {0, 0});
    // One is switched off through its node, the other through the component; either way no batch
    // is left, not even an empty one.
    hidden.node().SetActive(false);
    off.setEnabled(false);
    EXPECT_TRUE(Draw().empty());
}

TEST_F(UiDrawTest, TheFrameFillsTheBatchAtItsEnd) {
    Square(*rootNode, "a", {0, 0});
    Frame();
    EXPECT_EQ(ui.batch().batches().size(), 1u);
    // An inactive root hides the whole tree, so the quad from the frame before must not be carried
    // over.
    rootNode->SetActive(false);
    Frame();
    EXPECT_TRUE(ui.batch().batches().empty()) << "cleared each frame";
}

}  // namespace
}  // namespace engine::ui
