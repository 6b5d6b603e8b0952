/*
 * Tests points against a box in the node's local space, so the inverse transform accounts for the
 * node's placement before the edges are compared.
 */
#include "engine/ui/collider2d.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

Rect BoxCollider2D::localRect() const {
    if (fitWidget) {
        if (const Widget* widget = node().GetComponent<Widget>())
            return widget->localRect();
    }
    // A centre of 0 and a size of 100 give an edge at -50.
    return {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

bool BoxCollider2D::Contains(const Vector3& worldPoint) const {
    const Vector3 local = node().InverseTransformPoint(worldPoint);
    const Rect r = localRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y &&
           local.y <= r.y + r.height;
}

}  // namespace engine::ui
