/*
 * Checks the measuring, fitting and drawing of text labels. A helper creates a label under the
 * root, and the tests read either its printed size, which comes from the layout, or the extent of
 * its vertices, which shows where glyphs are really drawn. Expected widths are ranges or
 * tolerances because they depend on the font, while heights are exact multiples of the font size.
 * Fonts have to be found beside the build for these measurements to mean anything.
 */
#include "engine/ui/label.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_builder.hpp"
#include "engine/ui/widget_bounds.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

class LabelTest : public testing::UiTest {
  protected:
    // The height counts only together with a positive width; otherwise the label keeps its initial
    // size. The text goes in last, after the font size, overflow and box that shape it.
    Label& Make(const std::string& text, int fontSize, Overflow overflow, int w = 0, int h = 0) {
        Label& label = rootNode->AddChild("Label").AddComponent<Label>();
        label.setFontSize(fontSize);
        label.setOverflow(overflow);
        if (w > 0)
            label.SetDimensions(w, h);
        label.setText(text);
        return label;
    }
    static Rect InkExtent(Label& label) {
        // Starts with the corners swapped far apart, so the first vertex replaces both. Copies
        // drawn for effects would count too, so it is used on labels without any.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const WidgetVertex& v : label.geometry().vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return Rect::FromMinMax(lo, hi);
    }
};

TEST_F(LabelTest, FontsComeFromTheBuildsDataFolder) {
    ASSERT_NE(ui.regularFont(), nullptr) << "fonts/DejaVuSans.ttf next to the build";
    ASSERT_NE(ui.boldFont(), nullptr);
}

TEST_F(LabelTest, ResizeFreelyTakesTheTextsSize) {
    Label& label = Make("1,000", 30, Overflow::ResizeFreely);
    const Vector2 size = label.printedSize();
    EXPECT_GT(size.x, 60.0f);
    EXPECT_LT(size.x, 100.0f);
    EXPECT_FLOAT_EQ(size.y, 30.0f) << "one line is one font size tall";
    // The width is a whole number, rounded up so that the text fits. The 0.01 forgives float
    // noise: 72.005 gives 72 and 72.3 gives 73.
    EXPECT_EQ(label.width(), static_cast<int>(std::ceil(size.x - 0.01f)));
    EXPECT_EQ(label.height(), 30);
    label.setText("1,000,000");
    EXPECT_GT(label.printedSize().x, size.x * 1.5f);
    label.setBold(true);
    // A second label with the same text in regular weight, as the first one is already bold.
    EXPECT_GT(label.printedSize().x, Make("1,000,000", 30, Overflow::ResizeFreely).printedSize().x)
        << "bold is wider";
    EXPECT_FLOAT_EQ(Make("two\nlines", 20, Overflow::ResizeFreely).printedSize().y, 40.0f);
}

TEST_F(LabelTest, MeasurementCentresAnIconWithItsAmount) {
    // The price row: an icon and an amount that together sit centred on the parent, whatever
    // the amount's length (what the shop's and tuning screen's centring does).
    for (const char* amount : {"50", "12,500", "1,000,000"}) {
        Node& row = rootNode->AddChild("CenterAlign");
        // With its pivot at the right the icon covers x -32 to 0; the amount starts at 6 and grows
        // to the right.
        CreateSprite(row, "IconSprite",
                     {"icon", {0, 0}, {32, 32}, SpriteType::Simple, kWhite, 0, Pivot::Right});
        CreateLabel(row, "PriceLabel",
                    {amount,
                     {6, 0},
                     28,
                     true,
                     kWhite,
                     {0, 0},
                     TextAlignment::Left,
                     TextEffect::None,
                     kBlack,
                     0,
                     Pivot::Left});
        // Measured relative to the row itself. For an amount 50 wide the bounds are -32 to 56 with
        // centre 12, so the row moves to -12 and spans -44 to 44.
        const WidgetBounds before = CalculateRelativeWidgetBounds(row, row);
        row.setLocalPosition({-before.center().x, 0, 0});
        const WidgetBounds after = CalculateRelativeWidgetBounds(*rootNode, row);
        EXPECT_NEAR(after.min.x, -after.max.x, 1e-3f) << amount;
        // Half of icon, gap and text. The tolerance of 1 leaves room for the label's width being
        // rounded up to a whole unit.
        EXPECT_NEAR(after.min.x,
                    -(32 + 6 + row.GetChild(1)->GetComponent<Label>()->printedSize().x) / 2, 1.0f)
            << amount;
    }
}

TEST_F(LabelTest, AlignmentPlacesTheInk) {
    Label& label = Make("HELLO", 40, Overflow::ShrinkContent, 400, 100);
    const Rect centred = InkExtent(label);
    EXPECT_NEAR(centred.center().x, 0.0f, 2.0f);
    // Capitals sit centred on the line, so a centred label is visually centred.
    EXPECT_NEAR(centred.center().y, 0.0f, 1.5f);
    label.setAlignment(TextAlignment::Left);
    // The box is 400 wide, so its edges are at -200 and 200. The tolerance covers the blank margin
    // that glyphs have at their sides.
    EXPECT_NEAR(InkExtent(label).x, -200.0f, 4.0f);
    label.setAlignment(TextAlignment::Right);
    EXPECT_NEAR(InkExtent(label).x + InkExtent(label).width, 200.0f, 4.0f);
    label.setVerticalAlignment(VerticalAlignment::Top);
    // The box reaches from -50 to 50 and the line is 40 tall, so at the top it lies between 10 and
    // 50, above the centre.
    EXPECT_GT(InkExtent(label).y, 0.0f);
}

TEST_F(LabelTest, ShrinkWrapAndClampKeepTextInsideItsBox) {
    Label& shrink = Make("Advanced to the Next Round!", 40, Overflow::ShrinkContent, 200, 40);
    // Without this the text could wrap instead; on a single line the font has to shrink to fit
    // 200.
    shrink.setMultiLine(false);
    EXPECT_LT(shrink.finalFontSize(), 40);
    EXPECT_LE(shrink.printedSize().x, 200.5f);
    EXPECT_GT(shrink.finalFontSize(), 10);

    Label& wrap = Make("Advanced to the Next Round!", 30, Overflow::ResizeHeight, 200, 10);
    // Two lines of 30 make 60. The height of 10 passed in is just a start, as this mode grows the
    // box.
    EXPECT_GE(wrap.height(), 60) << "wrapped to two or more lines";
    EXPECT_LE(wrap.printedSize().x, 200.5f);

    Label& clamp = Make("one\ntwo\nthree", 20, Overflow::ClampContent, 200, 45);
    // 45 / 20 leaves room for two whole lines, so the size is 2 * 20 = 40.
    EXPECT_FLOAT_EQ(clamp.printedSize().y, 40.0f) << "the third line does not fit";
}

TEST_F(LabelTest, EffectsDrawCopiesBehindTheText) {
    Label& label = Make("AB", 30, Overflow::ResizeFreely);
    const std::size_t plain = label.geometry().vertices.size();
    // Two glyphs with four vertices each.
    EXPECT_EQ(plain, 8u);
    label.setEffect(TextEffect::Shadow, kBlack);
    EXPECT_EQ(label.geometry().vertices.size(), plain * 2);
    EXPECT_EQ(label.geometry().vertices[0].color, kBlack) << "the shadow first, underneath";
    label.setEffect(TextEffect::Outline, kBlack);
    // Eight copies around the text plus the text itself: 9 * 8 = 72 vertices.
    EXPECT_EQ(label.geometry().vertices.size(), plain * 9);
    label.setGradient(kWhite, kRed);
    const WidgetGeometry& g = label.geometry();
    // The text is drawn after its copies, so the last four vertices are the glyph "B". Its first
    // two lie at different heights and take different gradient colours.
    EXPECT_NE(g.vertices[g.vertices.size() - 3].color, g.vertices[g.vertices.size() - 4].color)
        << "top and bottom of a glyph differ";
}

TEST_F(LabelTest, TextFollowsTheScreensPixelScale) {
    Label& label = Make("Sharp", 24, Overflow::ResizeFreely);
    const Rect at1x = InkExtent(label);
    ui.SetScreenSize({2560, 1440});
    // The new scale of 1440 / 720 = 2 reaches the label in this frame.
    Frame();
    const Rect at2x = InkExtent(label);
    // Glyphs are made again at twice the pixels; in UI units the text keeps its size.
    EXPECT_NEAR(at2x.width, at1x.width, 1.5f);
    // Exactly equal widths would mean that the old glyphs were still in use, since glyphs made at
    // another pixel size round differently.
    EXPECT_NE(at2x.width, at1x.width);
}

}  // namespace
}  // namespace engine::ui
