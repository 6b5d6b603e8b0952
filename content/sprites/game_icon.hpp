#pragma once

#include <memory>

namespace engine {
class Texture;
}
namespace engine::ui {
class Font;
}

namespace content {

/// The game's icon for a phone's home screen: the logo's blue racing banner with its chequered
/// end and gold stripe across a night-blue square, "APEX" on it over "SPRINT". Square, `pixels`
/// wide; its art keeps to the middle four fifths, so a launcher's round or rounded mask cuts
/// only background. Without a font the banner comes out blank.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintGameIcon(engine::ui::Font* bold, int pixels);

}  // namespace content
