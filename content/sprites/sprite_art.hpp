#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/sprites/canvas.hpp"
#include "engine/ui/atlas.hpp"

namespace engine::ui {
class Font;
}

namespace content {

/// One sprite of the game's atlas as code that paints it: its size in design units, the
/// sliced border (design units) and the painter. The painter draws on a canvas of `canvas`
/// units (the sprite's size when 0), scaled to the sprite's size, so art drawn on a round grid
/// can be packed smaller.
struct SpriteArt {
    std::string name;
    Vector2 size;
    engine::ui::SpriteBorder border;  ///< design units; 0 for sprites that are not sliced
    std::function<void(Canvas&)> paint;
    Vector2 canvas{0.0f};
};
using ArtList = std::vector<SpriteArt>;

// The sprite families, each in its own file.
void AddPanelArt(ArtList& art);
void AddIconArt(ArtList& art);
void AddControlArt(ArtList& art);
void AddGaugeArt(ArtList& art);
void AddCornerArt(ArtList& art);
/// Logos and badges carry words, drawn with `bold` (skipped without a font).
void AddLogoArt(ArtList& art, engine::ui::Font* bold);
void AddCarArt(ArtList& art);

/// The colours the art shares.
namespace palette {
inline constexpr unsigned kBlue = 0x2F80ED;
inline constexpr unsigned kGreen = 0x3FC24A;
inline constexpr unsigned kYellow = 0xFFC530;
inline constexpr unsigned kOrange = 0xFF8A1F;
inline constexpr unsigned kRed = 0xEE4036;
inline constexpr unsigned kPurple = 0x8E5CF6;
inline constexpr unsigned kGray = 0x8F99A6;
inline constexpr unsigned kNavy = 0x1B2644;
inline constexpr unsigned kGold = 0xF7B500;
inline constexpr unsigned kCyan = 0x35D0F5;
}  // namespace palette

// Shared looks.
/// A soft shadow under a shape, `drop` units down.
void PaintShadow(Canvas& canvas, const Shape& shape, float drop, float blur, float alpha = 0.35f);
/// A raised, glossy disc (round buttons, coins, badges).
void PaintGlossyDisc(Canvas& canvas, Vector2 center, float radius, const Color& base);
/// A shape filled with a top-to-bottom gradient of `base` and a dark outline.
void PaintEmbossed(Canvas& canvas, const Shape& shape, const Color& base, float outline = 2.0f);

}  // namespace content
