/*
 * Measures a subtree by carrying each widget's four world corners into the reference node's space,
 * so rotated widgets are covered too.
 */
#include "engine/ui/widget_bounds.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

WidgetBounds CalculateRelativeWidgetBounds(const Node& relativeTo, const Node& content,
                                           bool considerInactive) {
    WidgetBounds bounds;
    const Matrix4 toLocal = relativeTo.worldToLocalMatrix();
    for (const Widget* widget : content.GetComponentsInChildren<Widget>(considerInactive)) {
        Vector3 corners[4];
        widget->GetWorldCorners(corners);
        for (const Vector3& corner : corners) {
            const Vector2 p(toLocal * Vector4(corner, 1.0f));
            // The first corner replaces the zero defaults; otherwise corners from x = 10 to 30
            // would give a minimum of 0.
            bounds.min = bounds.valid ? glm::min(bounds.min, p) : p;
            bounds.max = bounds.valid ? glm::max(bounds.max, p) : p;
            bounds.valid = true;
        }
    }
    return bounds;
}

}  // namespace engine::ui
