#include "content/sprites/game_atlas.hpp"

#include <cmath>

#include "content/sprites/sprite_art.hpp"
#include "engine/core/log.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_system.hpp"

namespace content {
namespace {

ArtList AllArt(engine::ui::Font* bold) {
    ArtList art;
    AddPanelArt(art);
    AddIconArt(art);
    AddControlArt(art);
    AddGaugeArt(art);
    AddCornerArt(art);
    AddLogoArt(art, bold);
    AddCarArt(art);
    return art;
}

// Sprites fill about 1.4 M pixels at scale 2 (a quarter of that at scale 1); the race display's
// large rank and time digits need as much again beside them, at every size a label asks for.
int AtlasSize(float pixelsPerUnit) {
    return pixelsPerUnit > 1.5f ? 4096 : 2048;
}

}  // namespace

std::vector<std::string> GameSpriteNames() {
    std::vector<std::string> names;
    for (const SpriteArt& sprite : AllArt(nullptr))
        names.push_back(sprite.name);
    return names;
}

float ChooseAtlasScale(float screenHeight) {
    return screenHeight > 720.0f * 1.25f ? 2.0f : 1.0f;
}

namespace {

engine::Texture SpriteImage(const SpriteArt& sprite, float ppu, SpritePaint paint) {
    const Vector2 space = sprite.canvas.x > 0.0f ? sprite.canvas : sprite.size;
    const float canvasPpu = ppu * sprite.size.x / space.x;
    if (paint == SpritePaint::Unpainted) {
        const Canvas::Pixels pixels = Canvas::PixelSize(space.x, space.y, canvasPpu);
        return engine::Texture(pixels.width, pixels.height);
    }
    Canvas canvas(space.x, space.y, canvasPpu);
    sprite.paint(canvas);
    return canvas.ToTexture();
}

}  // namespace

bool PaintGameSprites(engine::ui::Atlas& atlas, engine::ui::Font* bold, SpritePaint paint) {
    const float ppu = atlas.pixelsPerUnit();
    bool fitted = true;
    for (const SpriteArt& sprite : AllArt(bold)) {
        const auto px = [ppu](int units) { return static_cast<int>(std::lround(units * ppu)); };
        const engine::ui::SpriteBorder border{px(sprite.border.left), px(sprite.border.bottom),
                                              px(sprite.border.right), px(sprite.border.top)};
        if (!atlas.Add(sprite.name, SpriteImage(sprite, ppu, paint), border)) {
            engine::Log::Warning("sprite " + sprite.name + " does not fit the interface atlas");
            fitted = false;
        }
    }
    return fitted;
}

namespace {

// Keeps the interface's atlas and fonts made for the screen's scale: when the window moves to
// a screen twice as tall (or back), the sprites are painted again at the new scale and the
// widgets take the new atlas at their next draw.
class GameInterfaceLook final : public engine::System {
  public:
    GameInterfaceLook(engine::ui::UiSystem& ui, std::string dataDir, SpritePaint paint)
        : ui_(ui), dataDir_(std::move(dataDir)), paint_(paint) {}

    void Refresh() {
        const float ppu = ChooseAtlasScale(static_cast<float>(engine::Screen::height()));
        if (ppu == pixelsPerUnit_)
            return;
        pixelsPerUnit_ = ppu;
        auto atlas = std::make_shared<engine::ui::Atlas>(AtlasSize(ppu), ppu, "UI/Atlas",
                                                         paint_ == SpritePaint::Unpainted);
        const engine::ui::InterfaceFonts fonts = engine::ui::LoadInterfaceFonts(dataDir_, atlas);
        PaintGameSprites(*atlas, fonts.bold.get(), paint_);
        ui_.SetDefaultAtlas(atlas);
        ui_.SetFonts(fonts.regular, fonts.bold);
    }
    void BeginFrame() override { Refresh(); }

  private:
    engine::ui::UiSystem& ui_;
    std::string dataDir_;
    SpritePaint paint_;
    float pixelsPerUnit_ = 0.0f;
};

}  // namespace

engine::ui::UiSystem& InstallGameInterface(engine::Runtime& runtime, const std::string& dataDir,
                                           SpritePaint paint) {
    engine::ui::UiSystem& ui = engine::ui::InstallUi(runtime);
    GameInterfaceLook& look = runtime.AddService<GameInterfaceLook>(ui, dataDir, paint);
    look.Refresh();
    runtime.AddSystem(look, engine::ui::UiSystem::kSystemOrder - 10);
    return ui;
}

}  // namespace content
