/*
 * Picks the child that lies nearest the window's centre and starts a spring that brings it there.
 * Recenter measures the active children in this node's space and hands the nearest to CenterOn,
 * which turns the remaining distance into a new local position for the panel node. Both pass their
 * vectors through Filter, so an axis the view cannot scroll affects neither the choice nor the
 * move.
 */
#include "engine/ui/center_on_child.hpp"

#include <limits>

#include "engine/core/node.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/spring_panel.hpp"

namespace engine::ui {
namespace {

// The window's centre in the panel node's local space.
Vector3 ClipCenter(const Panel& panel) {
    const Vector4 clip = panel.finalClipRegion();
    return {clip.x, clip.y, 0.0f};
}

Vector3 Filter(const ScrollView* view, Vector3 v) {
    if (view && !view->canMoveHorizontally())
        v.x = 0.0f;
    if (view && !view->canMoveVertically())
        v.y = 0.0f;
    v.z = 0.0f;
    return v;
}

}  // namespace

void CenterOnChild::Recenter() {
    const Panel* panel = node().GetComponent<Panel>();
    const Node* root = content ? content.get() : &node();
    if (!panel || !root)
        return;
    const ScrollView* view = node().GetComponent<ScrollView>();
    const Vector3 center = ClipCenter(*panel);
    Node* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& child : root->children()) {
        if (!child->activeInHierarchy())
            continue;
        const Vector3 local = node().InverseTransformPoint(child->position());
        const float distance = glm::length(Filter(view, local - center));
        // The strict comparison lets the earlier child win when two are equally near.
        if (distance < best) {
            best = distance;
            nearest = child.get();
        }
    }
    if (nearest)
        CenterOn(*nearest);
}

void CenterOnChild::CenterOn(Node& child) {
    const Panel* panel = node().GetComponent<Panel>();
    if (!panel)
        return;
    ScrollView* view = node().GetComponent<ScrollView>();
    if (view)
        view->StopMoving();
    const Vector3 local = node().InverseTransformPoint(child.position());
    // With the window's centre at x 0 and the child at x 300, the offset is -300, so the node's
    // target lies 300 to the left.
    const Vector3 offset = Filter(view, ClipCenter(*panel) - local);
    centered_ = &child;
    SpringPanel::Begin(node(), node().localPosition() + offset, springStrength);
    if (onCenter)
        onCenter(child);
}

}  // namespace engine::ui
