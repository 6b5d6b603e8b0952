#include "content/scenes/intro_layout.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "content/scenes/ui_parts.hpp"
#include "content/sprites/game_atlas.hpp"
#include "content/sprites/game_logo.hpp"
#include "content/sprites/ui_gallery.hpp"
#include "content/stages/ground_textures.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture_cache.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_system.hpp"

namespace content {
namespace {

using engine::ui::Anchor;

constexpr float kFadeSeconds = 0.35f;
constexpr float kLogoLandSeconds = 0.45f;
constexpr std::uint64_t kArtVersion = 1;  // raise when the logo or the backdrop changes
constexpr int kBackdropWidth = 640, kBackdropHeight = 360;

// Painted on the first start, read from the art cache on later ones: the intro's first frame
// waits for its pictures.
std::shared_ptr<engine::Texture> CachedArt(
    const std::string& name, float pixelsPerUnit, int width, int height,
    const std::function<std::shared_ptr<engine::Texture>()>& paint) {
    const std::uint64_t made[] = {kArtVersion, static_cast<std::uint64_t>(pixelsPerUnit * 100.0f),
                                  static_cast<std::uint64_t>(width),
                                  static_cast<std::uint64_t>(height)};
    return ArtCache().Get(name, engine::HashBytes(made, sizeof made), width, height,
                          [&paint](engine::Texture& texture) {
                              const std::shared_ptr<engine::Texture> painted = paint();
                              if (painted->pixels().size() == texture.pixels().size())
                                  texture.pixels() = painted->pixels();
                          });
}

engine::ui::TextureWidget& AddPicture(engine::Node& parent, const char* name,
                                      std::shared_ptr<engine::Texture> texture,
                                      engine::Vector2 size, int depth) {
    auto& picture = ui_parts::AddNode(parent, name).AddComponent<engine::ui::TextureWidget>();
    picture.setTexture(std::move(texture));
    picture.SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    picture.setDepth(depth);
    return picture;
}

// Black over the picture: clear after the first fade, black again for the last one. Follows the
// game's clock, as the intro's own timer does, so a slow first frame cannot cut the fade short.
void AddFadeCover(engine::Node& root, float splashTime) {
    engine::Node& cover = ui_parts::AddNode(root, "Cover");
    cover.AddComponent<engine::ui::Panel>().setDepth(100);
    auto& black = ui_parts::AddSprite(cover, "Black", "white", {1280.0f, 720.0f}, 0);
    black.setColor(engine::ui::kBlack);
    ui_parts::AnchorTo(black.node(), Anchor::Side::Center).stretch = Anchor::Stretch::Both;
    auto& fade = cover.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = splashTime;
    fade.ignoreTimeScale = false;
    const float in = kFadeSeconds / splashTime;
    fade.curve =
        engine::AnimationCurve({{0.0f, 1.0f}, {in, 0.0f}, {1.0f - in, 0.0f}, {1.0f, 1.0f}});
}

void AddLogo(engine::Node& root) {
    const engine::ui::UiSystem* ui = engine::ui::UiSystem::Find();
    const float ppu = ChooseAtlasScale(static_cast<float>(engine::Screen::height()));
    engine::ui::Font* bold = ui ? ui->boldFont().get() : nullptr;
    const auto paint = [bold, ppu] { return PaintGameLogo(bold, ppu); };
    // Without the font the banner is blank: such a picture is not kept.
    auto texture =
        bold ? CachedArt("intro_logo", ppu, static_cast<int>(std::lround(kLogoWidth * ppu)),
                         static_cast<int>(std::lround(kLogoHeight * ppu)), paint)
             : paint();
    auto& logo = AddPicture(root, "Logo", std::move(texture), {kLogoWidth, kLogoHeight}, 10);
    ui_parts::AnchorTo(logo.node(), Anchor::Side::Center, {0.0f, 40.0f});
    logo.node().setLocalScale({0.82f, 0.82f, 1.0f});
    auto& land = engine::ui::TweenScale::Begin(logo.node(), kLogoLandSeconds, {1.0f, 1.0f, 1.0f});
    land.delay = kFadeSeconds * 0.5f;
    land.ignoreTimeScale = false;
    // Overshoots a little and settles, as a badge landing does.
    land.curve = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 3.2f}, {0.7f, 1.06f}, {1.0f, 1.0f}});
}

}  // namespace

void BuildIntroLayout(float splashTime) {
    engine::Node& root = engine::Node::Create("IntroScreen");
    root.AddComponent<engine::ui::Root>();
    auto& backdrop =
        AddPicture(root, "Backdrop",
                   CachedArt("intro_backdrop", 1.0f, kBackdropWidth, kBackdropHeight,
                             [] { return PaintGalleryBackdrop(kBackdropWidth, kBackdropHeight); }),
                   {1280, 720}, 0);
    ui_parts::AnchorTo(backdrop.node(), Anchor::Side::Center).stretch = Anchor::Stretch::Both;
    AddLogo(root);
    AddFadeCover(root, splashTime);
}

}  // namespace content
