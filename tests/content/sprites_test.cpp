/*
 * Checks the game's sprite atlas in two ways. Most tests read one painted atlas, built on first
 * use and shared from then on, looking up sprites by name and counting their opaque pixels. One of
 * them packs a second atlas without painting it and holds its rectangles and borders against the
 * shared one. The last test builds a whole runtime of its own and enlarges the screen between two
 * frames, to see the sprite and the label move together to a sharper atlas.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/sprites/game_atlas.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/ui_system.hpp"

namespace content {
namespace {

// Painted once for the whole program: it takes a noticeable fraction of a second.
const engine::ui::Atlas& GameAtlas() {
    // The lambda runs on the first call only, and later calls return the same atlas. The fonts are
    // loaded first because the sprite painter takes the bold one.
    static const std::shared_ptr<engine::ui::Atlas> atlas = [] {
        auto made = std::make_shared<engine::ui::Atlas>(1024, 1.0f);
        const engine::ui::InterfaceFonts fonts =
            engine::ui::LoadInterfaceFonts(engine::ui::FindDataDirectory(), made);
        // Being inside the lambda, a failure here is reported by whichever test asks for the atlas
        // first; the atlas is still returned to it.
        EXPECT_TRUE(PaintGameSprites(*made, fonts.bold.get())) << "every sprite fits";
        return made;
    }();
    return *atlas;
}

// The part of a sprite's pixels that are not transparent.
float Opaque(const engine::ui::Atlas& atlas, const std::string& name) {
    // The name must be in the atlas, since the result is used without a null check.
    const engine::ui::SpriteData* sprite = atlas.Find(name);
    int count = 0;
    // A pixel counts when its low byte is above 32, so faint edges are left out. In a 64 by 64
    // sprite, 1024 such pixels give 1024 / 4096 = 0.25.
    for (int y = 0; y < sprite->rect.height; ++y)
        for (int x = 0; x < sprite->rect.width; ++x)
            count +=
                (atlas.texture()->GetPixel(sprite->rect.x + x, sprite->rect.y + y) & 0xFF) > 32;
    return static_cast<float>(count) / static_cast<float>(sprite->rect.width * sprite->rect.height);
}

TEST(SpritesTest, EverySpriteTheGameNamesIsPaintedIntoTheAtlas) {
    const std::vector<std::string> named{
        "icon_coin",       "icon_jewel",    "icon_ad",       "icon_lock",     "icon_juwelgroup_Big",
        "corner_1",        "corner_2",      "corner_3",      "corner_4",      "corner_5",
        "grandprix_dr400", "grandprix_irc", "grandprix_gvt", "grandprix_orc", "img_cybertruck",
        "img_trophytruck",
    };
    const engine::ui::Atlas& atlas = GameAtlas();
    for (const std::string& name : named) {
        // Stops the test on a missing name, before Opaque would follow a null pointer.
        ASSERT_TRUE(atlas.Contains(name)) << name;
        EXPECT_GT(Opaque(atlas, name), 0.1f) << name << " is painted";
    }
}

TEST(SpritesTest, NamesAreUniqueAndAllPacked) {
    const std::vector<std::string> names = GameSpriteNames();
    // The set drops duplicates, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    const engine::ui::Atlas& atlas = GameAtlas();
    for (const std::string& name : names) {
        EXPECT_TRUE(atlas.Contains(name)) << name;
        // A far lower bar than the 0.1 above, so that thin drawings pass too: a 64 by 64 sprite
        // needs only 21 of its 4096 pixels.
        EXPECT_GT(Opaque(atlas, name), 0.005f) << name << " is not blank";
    }
    EXPECT_LT(atlas.usage(), 0.8f) << "room is left for the glyphs of the text";
}

TEST(SpritesTest, AnUnpaintedAtlasPacksEverySpriteWhereThePaintedOneDoes) {
    const engine::ui::Atlas& painted = GameAtlas();
    // Size and scale match GameAtlas, and the fonts again go in before the sprites; otherwise the
    // two packings could not be compared.
    auto made = std::make_shared<engine::ui::Atlas>(1024, 1.0f, "UI/Atlas", true);
    const engine::ui::Atlas& blank = *made;
    const engine::ui::InterfaceFonts fonts =
        engine::ui::LoadInterfaceFonts(engine::ui::FindDataDirectory(), made);
    EXPECT_TRUE(PaintGameSprites(*made, fonts.bold.get(), SpritePaint::Unpainted));
    // Has to hold before the loop, which follows both Find results for every painted name.
    ASSERT_EQ(blank.SpriteNames(), painted.SpriteNames());
    for (const std::string& name : painted.SpriteNames()) {
        const engine::ui::SpriteData& a = *painted.Find(name);
        const engine::ui::SpriteData& b = *blank.Find(name);
        EXPECT_EQ(std::tie(a.rect.x, a.rect.y, a.rect.width, a.rect.height),
                  std::tie(b.rect.x, b.rect.y, b.rect.width, b.rect.height))
            << name;
        EXPECT_EQ(std::tie(a.border.left, a.border.bottom, a.border.right, a.border.top),
                  std::tie(b.border.left, b.border.bottom, b.border.right, b.border.top))
            << name;
    }
    // Opaque still calls GetPixel here although the texture keeps no pixels, so this also relies
    // on such a read giving a low byte of 32 or less.
    EXPECT_EQ(Opaque(blank, "icon_coin"), 0.0f) << "nothing painted";
    EXPECT_TRUE(blank.texture()->pixels().empty()) << "no pixels kept, glyphs included";
}

TEST(SpritesTest, SlicedSpritesKeepTheirBordersAndScaleWithTheAtlas) {
    const engine::ui::Atlas& atlas = GameAtlas();
    const engine::ui::SpriteData* button = atlas.Find("button_green");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->rect.width, 80);
    EXPECT_GT(button->border.left, 20);
    // The two side borders must leave a middle part to stretch: borders of 21 each would leave 38
    // of the 80 pixels.
    EXPECT_LT(button->border.left + button->border.right, button->rect.width);
    // Both values fit the screen height divided by 720.
    EXPECT_FLOAT_EQ(ChooseAtlasScale(720.0f), 1.0f);
    EXPECT_FLOAT_EQ(ChooseAtlasScale(1440.0f), 2.0f);
}

TEST(SpritesTest, TheAtlasIsPaintedAgainWhenTheScreenScaleChanges) {
    engine::Runtime runtime;
    engine::Renderer& renderer = engine::InstallRenderer(runtime);
    engine::ui::UiSystem& ui = InstallGameInterface(runtime, engine::ui::FindDataDirectory());
    engine::Node& root = engine::Node::Create("UI Root");
    root.AddComponent<engine::ui::Root>();
    engine::ui::Sprite& coin = root.AddChild("Coin").AddComponent<engine::ui::Sprite>();
    coin.setSpriteName("icon_coin");
    engine::ui::Label& label = root.AddChild("Amount").AddComponent<engine::ui::Label>();
    label.setText("1,000");
    runtime.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(ui.defaultAtlas()->pixelsPerUnit(), 1.0f);
    // Only the address is kept, for comparison. It holds no share in the texture, so nothing may
    // read through it after the swap.
    const engine::Texture* before = coin.mainTexture().get();

    // A height of 1440 asks for scale 2. The new atlas is looked for only after another frame has
    // run.
    renderer.SetScreenSize(2560, 1440);
    runtime.Frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(ui.defaultAtlas()->pixelsPerUnit(), 2.0f);
    EXPECT_NE(coin.mainTexture().get(), before);
    EXPECT_EQ(label.mainTexture(), coin.mainTexture()) << "text moved along with the sprites";
    const engine::ui::SpriteData& hires = *ui.defaultAtlas()->Find("icon_coin");
    EXPECT_EQ(hires.rect.width, 128);
    // Vertex 3 lies on the sprite's right edge. Were rect.x 256 in a texture 2048 wide, u would be
    // 384 / 2048 = 0.1875. Geometry left over from the old atlas would point at the wrong place.
    EXPECT_FLOAT_EQ(
        coin.geometry().vertices[3].uv.x,
        (hires.rect.x + 128.0f) / static_cast<float>(ui.defaultAtlas()->texture()->width()));
}

}  // namespace
}  // namespace content
