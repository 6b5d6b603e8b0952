#pragma once

#include "engine/math/math.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine::ui {

/// A 2D box that makes its node receive pointer events (and that the touch input uses to
/// filter touches landing on the interface). By default it covers the widget on the same node
/// and follows its size; set `fitWidget` false to give it its own `center` and `size` (local
/// units). A disabled collider lets events through to whatever lies below.
class BoxCollider2D : public UiComponent {
  public:
    BoxCollider2D() : UiComponent(Kind::Collider) {}

    bool fitWidget = true;
    Vector2 center{0.0f};
    Vector2 size{100.0f, 100.0f};
    /// Order among colliders of one panel when the node has no widget to take it from.
    int depth = 0;

    /// The box in the node's local space.
    [[nodiscard]] Rect localRect() const;
    /// Whether a world (UI space) point lies inside the box.
    [[nodiscard]] bool Contains(const Vector3& worldPoint) const;
};

}  // namespace engine::ui
