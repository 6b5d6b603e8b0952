#include "content/scenes/intro_layout.hpp"

#include "content/scenes/ui_parts.hpp"
#include "content/sprites/game_atlas.hpp"
#include "content/sprites/game_logo.hpp"
#include "content/sprites/ui_gallery.hpp"
#include "engine/render/screen.hpp"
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
    auto& logo = AddPicture(root, "Logo", PaintGameLogo(ui ? ui->boldFont().get() : nullptr, ppu),
                            {kLogoWidth, kLogoHeight}, 10);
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
    auto& backdrop = AddPicture(root, "Backdrop", PaintGalleryBackdrop(640, 360), {1280, 720}, 0);
    ui_parts::AnchorTo(backdrop.node(), Anchor::Side::Center).stretch = Anchor::Stretch::Both;
    AddLogo(root);
    AddFadeCover(root, splashTime);
}

}  // namespace content
