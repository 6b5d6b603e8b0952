#pragma once

#include <memory>

namespace engine {
class Texture;
}
namespace engine::ui {
class Font;
}

namespace content {

/// The game's logo, "APEX SPRINT" on a slanted racing banner with a chequered end and a gold
/// stripe, in the style of the grand-prix logos. `kLogoSize` design units, painted at
/// `pixelsPerUnit`; without a font the banner comes out blank.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintGameLogo(engine::ui::Font* bold,
                                                             float pixelsPerUnit);

inline constexpr float kLogoWidth = 760.0f;
inline constexpr float kLogoHeight = 230.0f;

}  // namespace content
