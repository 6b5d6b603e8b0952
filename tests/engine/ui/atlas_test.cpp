/*
 * Checks the rectangle packer alone and then the atlas that stores named sprites in one texture.
 * The packer is fed varied sizes until it refuses one, and the results are tested for bounds,
 * overlap and density. The atlas test reads pixels around a placed sprite to see the repeated edge
 * and the gap after it.
 */
#include "engine/ui/atlas.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/rect_packer.hpp"

namespace engine::ui {
namespace {

// Rectangles that merely touch don't overlap: one covering x 0 to 8 and one starting at x = 8 fail
// the strict comparison.
bool Overlap(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

TEST(RectPackerTest, MixedSizesPackWithoutOverlapUntilFull) {
    RectPacker packer(256);
    std::vector<PixelRect> placed;
    for (int i = 0; i < 200; ++i) {
        // A fixed formula keeps the run repeatable while mixing widths of 8 to 47 and heights of 8
        // to 37; i = 1 gives 45 x 31.
        const int w = 8 + (i * 37) % 40;
        const int h = 8 + (i * 53) % 30;
        const std::optional<PixelRect> r = packer.Insert(w, h);
        if (!r)
            break;
        EXPECT_GE(r->x, 0);
        EXPECT_GE(r->y, 0);
        EXPECT_LE(r->x + r->width, 256);
        EXPECT_LE(r->y + r->height, 256);
        for (const PixelRect& other : placed)
            ASSERT_FALSE(Overlap(*r, other));
        placed.push_back(*r);
    }
    // Guards against a packer that gives up early, which would pass the checks in the loop with
    // hardly any work.
    EXPECT_GT(placed.size(), 40u);
    EXPECT_GT(static_cast<double>(packer.usedArea()) / (256.0 * 256.0), 0.7) << "packs densely";
    EXPECT_FALSE(packer.Insert(257, 1));
    EXPECT_FALSE(packer.Insert(0, 5));
}

TEST(AtlasTest, SpritesAreFoundByNameWithTheirEdgesRepeated) {
    Atlas atlas(64, 1.0f);
    Texture image(4, 2);
    for (int x = 0; x < 4; ++x) {
        // The two rows differ, so a read outside the sprite tells which row was repeated there.
        image.SetPixel(x, 0, 0xFF0000FF);
        image.SetPixel(x, 1, 0x0000FFFF);
    }
    ASSERT_TRUE(atlas.Add("flag", image, {1, 0, 1, 0}));
    EXPECT_FALSE(atlas.Add("flag", image)) << "names are unique";
    const SpriteData* flag = atlas.Find("flag");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->rect.width, 4);
    EXPECT_EQ(flag->border.left, 1);
    const Texture& t = *atlas.texture();
    EXPECT_EQ(t.GetPixel(flag->rect.x, flag->rect.y), 0xFF0000FFu);
    // One pixel around repeats the edge, so filtering at the border never reads a neighbour.
    EXPECT_EQ(t.GetPixel(flag->rect.x - 1, flag->rect.y - 1), 0xFF0000FFu);
    // The image is 4 x 2, so this is the pixel diagonally past its bottom right corner.
    EXPECT_EQ(t.GetPixel(flag->rect.x + 4, flag->rect.y + 2), 0x0000FFFFu);
    EXPECT_EQ(t.GetPixel(flag->rect.x + 5, flag->rect.y), 0u) << "then a clear gap";
    EXPECT_EQ(atlas.SpriteNames(), std::vector<std::string>{"flag"});
    EXPECT_EQ(atlas.Find("none"), nullptr);
    Texture huge(100, 100);
    EXPECT_FALSE(atlas.Add("huge", huge)) << "too big for the atlas";
}

}  // namespace
}  // namespace engine::ui
