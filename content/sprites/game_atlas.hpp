#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}
namespace engine::ui {
class Atlas;
class Font;
class UiSystem;
}  // namespace engine::ui

namespace content {

/// Every sprite the game's atlas holds, by name.
[[nodiscard]] std::vector<std::string> GameSpriteNames();

/// Texture pixels per design unit to paint the sprites at for a screen `screenHeight` pixels
/// tall: 1 up to 1.25 times the design height, 2 above, so sprites are drawn at about their
/// own pixel size and stay sharp.
[[nodiscard]] float ChooseAtlasScale(float screenHeight);

/// Whether the sprites get their pixels. A run that draws nothing needs only where each sprite
/// lies and how large it is: Unpainted packs every sprite at its size, blank.
enum class SpritePaint { Painted, Unpainted };

/// Paints every sprite of the game at the atlas's scale and packs it in. `bold` letters the
/// logos (they come out blank without it). Returns false when the atlas ran out of room.
bool PaintGameSprites(engine::ui::Atlas& atlas, engine::ui::Font* bold,
                      SpritePaint paint = SpritePaint::Painted);

/// Installs the interface with the game's look: the UI system, an atlas of all sprites painted
/// for the screen's height (engine::Screen), and DejaVu Sans and Sans Bold from `dataDir`/fonts
/// (see engine::ui::FindDataDirectory). The interface follows the screen's size, and the atlas
/// is painted again when the screen's scale crosses between 1x and 2x.
engine::ui::UiSystem& InstallGameInterface(engine::Runtime& runtime, const std::string& dataDir,
                                           SpritePaint paint = SpritePaint::Painted);

}  // namespace content
