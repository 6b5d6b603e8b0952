/*
 * Keeps one record per finger and turns the stream of pointer reports into calls on node
 * components. Process is the entry point: a Began report creates the record, moves either wait
 * below the threshold or go through StartDrag to a drag handler, and the end of the touch erases
 * it. Hover reports take a separate path that uses only the hovered node. Presses, clicks and
 * hovers all leave through SendToHandlers, while drags go straight to a single handler.
 */
#include "engine/ui/event_system.hpp"

#include <vector>

#include "engine/core/node.hpp"

namespace engine::ui {
namespace {

// Handlers may deactivate or destroy nodes while they run, so they are gathered first and
// re-checked before each call.
void SendToHandlers(Node& node, const std::function<void(PointerHandler&)>& send) {
    std::vector<Ref<Component>> handlers;
    for (const auto& component : node.components()) {
        if (dynamic_cast<PointerHandler*>(component.get()))
            handlers.emplace_back(component.get());
    }
    // The list is fixed by now, so a component that a handler adds during this loop does not hear
    // of the current event.
    for (const Ref<Component>& ref : handlers) {
        Component* component = ref.get();
        if (component && component->isActiveAndEnabled() && !component->destroyPending())
            send(*dynamic_cast<PointerHandler*>(component));
    }
}

// Climbs from the node through its parents and stops at the first enabled handler, so an inner
// scroll area wins over the one around it. A null node gives null.
Component* FindDragHandler(Node* node) {
    for (; node; node = node->parent()) {
        for (const auto& component : node->components()) {
            if (dynamic_cast<DragHandler*>(component.get()) && component->isActiveAndEnabled())
                return component.get();
        }
    }
    return nullptr;
}

// Screen y runs down and UI y runs up, hence the sign change. At a scale of 2, a move of (10, 6)
// pixels becomes (5, -3) units; a scale of zero or less counts as 1.
Vector2 ScreenDeltaToUi(Vector2 delta, float pixelScale) {
    return Vector2(delta.x, -delta.y) / (pixelScale > 0.0f ? pixelScale : 1.0f);
}

}  // namespace

void SendPress(Node& node, bool pressed) {
    SendToHandlers(node, [pressed](PointerHandler& h) { h.OnPress(pressed); });
}

void SendClick(Node& node) {
    SendToHandlers(node, [](PointerHandler& h) { h.OnClick(); });
}

void SendHover(Node& node, bool hovering) {
    SendToHandlers(node, [hovering](PointerHandler& h) { h.OnHover(hovering); });
}

void EventSystem::StartDrag(Finger& finger, Vector2 position, float pixelScale) {
    Node* pressedNode = finger.pressed.get();
    auto* handler = dynamic_cast<DragHandler*>(FindDragHandler(pressedNode));
    if (!handler)
        return;  // nothing to drag: the press stays and may still click
    finger.dragging = true;
    finger.dragTarget = dynamic_cast<Component*>(handler);
    // Cleared before the release is sent, so handlers already see no pressed node and lifting the
    // finger later cannot click.
    finger.pressed.reset();
    SendPress(*pressedNode, false);
    handler->OnDragStart();
    // The travel up to the threshold belongs to the drag too.
    handler->OnDrag(ScreenDeltaToUi(position - finger.start, pixelScale));
}

void EventSystem::Process(const PointerEvent& event, const HitTest& hitTest, float pixelScale) {
    if (event.phase == PointerPhase::Hover) {
        Node* over = hitTest(event.position);
        if (over != hovered_.get()) {
            if (Node* old = hovered_.get())
                SendHover(*old, false);
            hovered_ = over;
            if (over)
                SendHover(*over, true);
        }
        return;
    }
    if (event.phase == PointerPhase::Began) {
        Finger& finger = fingers_[event.fingerId];
        // A finger id that begins again starts blank, so no drag flag or target carries over from
        // its last touch.
        finger = Finger{};
        finger.start = finger.last = event.position;
        Node* target = hitTest(event.position);
        finger.pressed = target;
        if (target)
            SendPress(*target, true);
        return;
    }
    const auto it = fingers_.find(event.fingerId);
    if (it == fingers_.end())
        return;
    Finger& finger = it->second;
    const Vector2 delta = event.position - finger.last;
    // Moved on before StartDrag runs, which sends the whole way from the start point itself; the
    // next delta then begins here and nothing is counted twice.
    finger.last = event.position;

    if (event.phase == PointerPhase::Moved || event.phase == PointerPhase::Stationary) {
        if (!finger.dragging) {
            const float travel =
                glm::length(ScreenDeltaToUi(event.position - finger.start, pixelScale));
            // A touch that began on no node never drags. Travel of exactly the threshold is still
            // a press, and if no drag handler is found, each later move beyond it searches again.
            if (finger.pressed && travel > dragThreshold)
                StartDrag(finger, event.position, pixelScale);
        } else if (auto* handler = dynamic_cast<DragHandler*>(finger.dragTarget.get())) {
            if (delta != Vector2(0.0f))
                handler->OnDrag(ScreenDeltaToUi(delta, pixelScale));
        }
        return;
    }

    // Ended or Canceled.
    Finger done = finger;
    // Erased before the handlers run, so they find this finger neither pressing nor dragging; the
    // rest works on the copy.
    fingers_.erase(it);
    if (done.dragging) {
        if (auto* handler = dynamic_cast<DragHandler*>(done.dragTarget.get())) {
            // The last report may carry movement of its own, which has to reach the handler before
            // the drag ends.
            if (delta != Vector2(0.0f))
                handler->OnDrag(ScreenDeltaToUi(delta, pixelScale));
            handler->OnDragEnd();
        }
        return;
    }
    Node* pressedNode = done.pressed.get();
    if (!pressedNode)
        return;
    SendPress(*pressedNode, false);
    // The hit test runs after the release was sent, so it sees the tree as the release handlers
    // left it.
    if (event.phase == PointerPhase::Ended && hitTest(event.position) == pressedNode &&
        pressedNode->activeInHierarchy()) {
        SendClick(*pressedNode);
    }
}

Node* EventSystem::pressed(int fingerId) const {
    const auto it = fingers_.find(fingerId);
    return it == fingers_.end() ? nullptr : it->second.pressed.get();
}

bool EventSystem::isDragging(int fingerId) const {
    const auto it = fingers_.find(fingerId);
    return it != fingers_.end() && it->second.dragging;
}

}  // namespace engine::ui
