#pragma once

#include <functional>
#include <map>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/events.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

/// Turns pointer reports into presses, clicks, hovers and drags on interface nodes. A press
/// goes to the top-most collider under the pointer; moving further than `dragThreshold` turns
/// it into a drag for the nearest drag handler at or above that node, if there is one (the
/// press is then released without a click); lifting over the pressed node without a drag is a
/// click. Each finger is followed on its own.
class EventSystem {
  public:
    /// Finds the node under a screen point (null when none).
    using HitTest = std::function<Node*(Vector2 screenPoint)>;

    /// UI units a pointer may travel before a press becomes a drag.
    float dragThreshold = 10.0f;

    /// Handles one report; `pixelScale` (screen pixels per UI unit) converts drag distances.
    void Process(const PointerEvent& event, const HitTest& hitTest, float pixelScale);
    /// The node a finger pressed and still holds (null when none or dragging).
    [[nodiscard]] Node* pressed(int fingerId) const;
    /// The node under the mouse.
    [[nodiscard]] Node* hovered() const { return hovered_.get(); }
    [[nodiscard]] bool isDragging(int fingerId) const;

  private:
    struct Finger {
        Ref<Node> pressed;
        Ref<Component> dragTarget;
        Vector2 start{0.0f};
        Vector2 last{0.0f};
        bool dragging = false;
    };
    void StartDrag(Finger& finger, Vector2 position, float pixelScale);

    std::map<int, Finger> fingers_;
    Ref<Node> hovered_;
};

/// Sends press, click and hover to every enabled PointerHandler component on a node.
void SendPress(Node& node, bool pressed);
void SendClick(Node& node);
void SendHover(Node& node, bool hovering);

}  // namespace engine::ui
