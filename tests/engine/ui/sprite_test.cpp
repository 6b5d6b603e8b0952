/*
 * Checks the geometry of plain, filled and sliced sprites by asking for it right after a setter,
 * with no frame or draw between. A plain quad lists its corners as bottom left, top left, top
 * right, bottom right, in units centred on the node with y up, and the tests pick edges by those
 * indices. Area and Extent reduce a mesh to numbers, while texture coordinates are compared with
 * the sprite's place in the atlas.
 */
#include "engine/ui/sprite.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.hpp"
#include "tests/engine/ui/ui_test_fixture.hpp"

namespace engine::ui {
namespace {

class SpriteTest : public testing::UiTest {
  protected:
    // The name is used for the node and for the atlas entry, so it must be one the fixture added
    // if anything is to be drawn.
    Sprite& Make(const std::string& name, int w, int h) {
        Sprite& sprite = rootNode->AddChild(name).AddComponent<Sprite>();
        sprite.setSpriteName(name);
        sprite.SetDimensions(w, h);
        return sprite;
    }
    // Area covered by the triangles.
    static float Area(const WidgetGeometry& g) {
        float area = 0.0f;
        // Adds half the cross product of two edges per triangle. The absolute value makes winding
        // irrelevant, but overlapping triangles would count twice.
        for (std::size_t i = 0; i + 2 < g.indices.size(); i += 3) {
            const Vector2 a = g.vertices[g.indices[i]].position;
            const Vector2 b = g.vertices[g.indices[i + 1]].position;
            const Vector2 c = g.vertices[g.indices[i + 2]].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return area;
    }
    static Rect Extent(const WidgetGeometry& g) {
        // Starts inside out so that the first vertex sets both corners; an empty mesh would leave
        // it so.
        Vector2 lo(1e9f), hi(-1e9f);
        for (const WidgetVertex& v : g.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        return Rect::FromMinMax(lo, hi);
    }
};

TEST_F(SpriteTest, HorizontalAndVerticalFillsCoverTheirShare) {
    struct Case {
        FillDirection direction;
        bool invert;
        float fill;
        Rect expected;  // the covered part of a 200 x 40 rectangle centred on the node
    };
    const std::vector<Case> cases{
        {FillDirection::Horizontal, false, 0.5f, {-100, -20, 100, 40}},
        {FillDirection::Horizontal, true, 0.5f, {0, -20, 100, 40}},
        {FillDirection::Horizontal, false, 1.0f, {-100, -20, 200, 40}},
        {FillDirection::Vertical, false, 0.25f, {-100, -20, 200, 10}},
        {FillDirection::Vertical, true, 0.25f, {-100, 10, 200, 10}},
    };
    for (const Case& c : cases) {
        Sprite& sprite = Make("icon", 200, 40);
        sprite.setType(SpriteType::Filled);
        sprite.setFillDirection(c.direction);
        sprite.setInvert(c.invert);
        sprite.setFillAmount(c.fill);
        const WidgetGeometry& g = sprite.geometry();
        // Stops the test on an empty mesh before Extent reads it. Half of 200 is 100 units,
        // starting at -100, or at 0 when inverted.
        ASSERT_EQ(g.vertices.size(), 4u);
        EXPECT_EQ(Extent(g), c.expected) << c.fill << " " << c.invert;
    }
}

TEST_F(SpriteTest, FillZeroDrawsNothingAndTheImageIsCutNotSquashed) {
    Sprite& sprite = Make("icon", 200, 40);
    sprite.setType(SpriteType::Filled);
    sprite.setFillAmount(0.0f);
    EXPECT_TRUE(sprite.geometry().vertices.empty());
    sprite.setFillAmount(0.5f);
    const SpriteData& data = *atlas->Find("icon");
    const WidgetGeometry& g = sprite.geometry();
    // The left half of the rectangle shows the left half of the image.
    const float u0 = static_cast<float>(data.rect.x) / 256.0f;
    // The icon is 32 pixels wide, so the half fill ends 16 pixels into it; a squashed image would
    // end at 32.
    const float uHalf = (data.rect.x + data.rect.width * 0.5f) / 256.0f;
    EXPECT_FLOAT_EQ(g.vertices[0].uv.x, u0);
    EXPECT_FLOAT_EQ(g.vertices[2].uv.x, uHalf);
}

TEST_F(SpriteTest, RadialFillSweepsClockwiseFromTheTop) {
    Sprite& sprite = Make("icon", 100, 60);
    sprite.setType(SpriteType::Filled);
    sprite.setFillDirection(FillDirection::Radial360);
    // At whole quarter turns the cut lies along an axis, so the shares are exact although the box
    // is not square: 0.25 gives 50 x 30 = 1500.
    for (const float fill : {0.25f, 0.5f, 0.75f, 1.0f}) {
        sprite.setFillAmount(fill);
        const WidgetGeometry& g = sprite.geometry();
        // A quarter turn from 12 o'clock on a 100 x 60 box covers exactly a quarter of it.
        EXPECT_NEAR(Area(g), 6000.0f * fill, 1e-2f) << fill;
    }
    const auto expectNear = [](const Rect& a, const Rect& b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.width, b.width, 1e-4f);
        EXPECT_NEAR(a.height, b.height, 1e-4f);
    };
    sprite.setFillAmount(0.5f);
    expectNear(Extent(sprite.geometry()), {0, -30, 50, 60});  // the right half
    // The fill amount is still 0.5, so inverting shows the other half.
    sprite.setInvert(true);
    expectNear(Extent(sprite.geometry()), {-50, -30, 50, 60});  // inverted: the left half
}

TEST_F(SpriteTest, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    Sprite& sprite = Make("bar", 200, 20);
    sprite.setType(SpriteType::Sliced);
    const WidgetGeometry& g = sprite.geometry();
    ASSERT_EQ(g.vertices.size(), 9u * 4u);
    // Quad 0 is in the left column and quad 2 in the right, so their inner edges show the border
    // widths.
    EXPECT_FLOAT_EQ(g.vertices[0 * 4 + 2].position.x, -100.0f + 8.0f) << "left border 8";
    EXPECT_FLOAT_EQ(g.vertices[2 * 4].position.x, 100.0f - 8.0f) << "right border 8";
    // The smallest size is the sum of opposite borders: 8 + 8 across, 4 + 4 down.
    EXPECT_EQ(sprite.minWidth(), 16);
    EXPECT_EQ(sprite.minHeight(), 8);
    // Borders of 8 + 8 scale by 8 / 16 to 4 each and meet at x 0, which leaves the middle column
    // no width.
    sprite.setWidth(8);
    EXPECT_FLOAT_EQ(sprite.geometry().vertices[0 * 4 + 2].position.x, -4.0f + 4.0f)
        << "borders halve to fit 8 units";
    sprite.setFillCenter(false);
    EXPECT_EQ(sprite.geometry().vertices.size(), 6u * 4u) << "centre gone; empty middle column";
}

TEST_F(SpriteTest, FlipMirrorsTheImage) {
    Sprite& sprite = Make("icon", 32, 16);
    // Corners 0 and 3 share the bottom edge, so they differ only in u. They are copied because
    // each flip changes the geometry.
    const Vector2 left = sprite.geometry().vertices[0].uv;
    const Vector2 right = sprite.geometry().vertices[3].uv;
    sprite.setFlip(Flip::Horizontally);
    EXPECT_EQ(sprite.geometry().vertices[0].uv, Vector2(right.x, left.y));
    sprite.setFlip(Flip::Both);
    EXPECT_EQ(sprite.geometry().vertices[0].uv.x, right.x);
    EXPECT_NE(sprite.geometry().vertices[0].uv.y, left.y);
}

TEST_F(SpriteTest, PixelPerfectTakesTheSpritesOwnSize) {
    Sprite& sprite = Make("icon", 5, 5);
    sprite.MakePixelPerfect();
    EXPECT_EQ(sprite.width(), 32);
    EXPECT_EQ(sprite.height(), 16);
    // At two texture pixels per unit the same image is half as many units.
    auto hires = std::make_shared<Atlas>(128, 2.0f);
    Texture image(64, 40);
    hires->Add("logo", image);
    // The atlas goes in before the name because only the new one holds the logo; 64 x 40 pixels
    // become 32 x 20 units.
    sprite.setAtlas(hires);
    sprite.setSpriteName("logo");
    sprite.MakePixelPerfect();
    EXPECT_EQ(sprite.width(), 32);
    EXPECT_EQ(sprite.height(), 20);
}

TEST_F(SpriteTest, UnknownSpriteDrawsNothing) {
    Sprite& sprite = Make("no_such_sprite", 50, 50);
    // A name the atlas lacks is not an error: the lookup gives null and the mesh stays empty
    // whatever the dimensions.
    EXPECT_EQ(sprite.spriteData(), nullptr);
    EXPECT_TRUE(sprite.geometry().vertices.empty());
}

}  // namespace
}  // namespace engine::ui
