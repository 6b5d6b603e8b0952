#pragma once

#include <cstdint>

#include "engine/math/math.hpp"

namespace engine::ui {

/// The stage of a pointer (finger or mouse) that an event reports.
enum class PointerPhase : std::uint8_t {
    Began,       ///< finger down / button pressed
    Moved,       ///< moved while down
    Stationary,  ///< still down, not moved
    Ended,       ///< lifted
    Canceled,    ///< taken away by the system (no click)
    Hover,       ///< a mouse moving with no button down
};

/// One pointer report from the input layer, in screen pixels (origin top-left, y down).
struct PointerEvent {
    Vector2 position{0.0f};
    PointerPhase phase = PointerPhase::Began;
    int fingerId = 0;  ///< the mouse reports as finger 1, as the touch input does
};

/// Implemented by components that react to presses and clicks on their node. The event goes
/// to every handler on the top-most node under the pointer that carries an enabled 2D collider.
class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    /// Pressed (true) and released or dragged away (false).
    virtual void OnPress(bool /*pressed*/) {}
    /// Released over the node it was pressed on, without a drag in between.
    virtual void OnClick() {}
    /// A mouse started (true) or stopped (false) hovering the node.
    virtual void OnHover(bool /*hovering*/) {}
};

/// Implemented by components that follow drags (scroll views, scroll bars). A drag that starts
/// on a node goes to the nearest enabled drag handler on it or above it in the tree.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDragStart() {}
    /// Pointer movement since the last call, in UI units of the root (y up).
    virtual void OnDrag(Vector2 delta) = 0;
    virtual void OnDragEnd() {}
};

}  // namespace engine::ui
