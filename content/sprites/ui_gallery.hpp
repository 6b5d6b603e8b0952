#pragma once

#include <memory>

#include "engine/math/math.hpp"

namespace engine {
class Node;
class Texture;
}  // namespace engine
namespace engine::ui {
class Panel;
class Sprite;
class TextureWidget;
}  // namespace engine::ui

namespace content {

/// The parts of the gallery that checks look at.
struct UiGallery {
    engine::Node* root = nullptr;
    engine::ui::Sprite* halfBar = nullptr;        ///< a horizontal fill at 0.5 over a dark track
    engine::ui::Panel* list = nullptr;            ///< the clipped scroll list
    engine::ui::TextureWidget* garage = nullptr;  ///< shows a camera's render texture
};

/// A screen that shows every kind of interface widget with the game's sprites over a painted
/// race backdrop: anchored header and footer, sliced buttons (one disabled), counters with
/// outlined and gradient labels, a grand-prix logo at its pixel size, round markers in a grid,
/// filled and sliced bars, the boost gauge, a radial timer, the steering dial with its zone,
/// needle and mirrored corner icon, the speedometer, round action buttons, a clipped scroll
/// list with a scroll bar, a texture widget and running tweens. Built under a new root in the
/// current scene; needs the game interface installed (InstallGameInterface).
UiGallery BuildUiGallery();

/// The backdrop: sky, hills and a road running into the distance, `width` x `height` pixels.
[[nodiscard]] std::shared_ptr<engine::Texture> PaintGalleryBackdrop(int width, int height);

}  // namespace content
