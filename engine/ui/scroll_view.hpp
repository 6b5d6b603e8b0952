#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/widget_bounds.hpp"

namespace engine::ui {

class Panel;
class ScrollBar;

/// Lets the player drag the content of a clipping panel: it lives on the panel's node and
/// moves that node while shifting the panel's clip offset the other way, so the window stays
/// put and everything below the node scrolls. Content is everything under the node; its bounds
/// are measured from its widgets. After a release the content coasts with the drag's speed,
/// slowing by `momentumDamping` per second, and springs back when it was pulled past its ends
/// (dragging past an end moves it at half speed). Disable the component to stop scrolling.
///
/// Drags reach it from any collider below its node; a collider elsewhere (a background behind
/// the window) forwards them with DragScrollView.
class ScrollView : public Component, public DragHandler {
  public:
    enum class Movement : std::uint8_t { Horizontal, Vertical, Unrestricted };
    enum class DragEffect : std::uint8_t { None, Momentum, MomentumAndSpring };

    Movement movement = Movement::Horizontal;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    /// Keep the content inside the window (springing back after a release).
    bool restrictWithinPanel = true;
    /// Ignore drags while the content fits inside the window.
    bool disableDragIfFits = false;
    float momentumDamping = 5.0f;  ///< per second: speed falls by e^(-damping * seconds)
    float springStrength = 13.0f;  ///< of the spring back, per second
    Ref<ScrollBar> horizontalScrollBar;
    Ref<ScrollBar> verticalScrollBar;
    std::function<void()> onDragStarted;
    std::function<void()> onDragFinished;
    /// Called when coasting comes to rest.
    std::function<void()> onStoppedMoving;

    [[nodiscard]] Panel* panel() const;
    /// The content's box in the panel node's local space.
    [[nodiscard]] WidgetBounds bounds() const;
    [[nodiscard]] bool canMoveHorizontally() const { return movement != Movement::Vertical; }
    [[nodiscard]] bool canMoveVertically() const { return movement != Movement::Horizontal; }
    /// Whether the content is larger than the window along a direction it may move.
    [[nodiscard]] bool shouldMove() const;
    [[nodiscard]] bool isDragging() const { return dragging_; }
    /// Coasting speed, UI units per second.
    [[nodiscard]] Vector2 velocity() const { return velocity_; }

    /// Moves the content by `delta` (parent space of the panel node).
    void MoveRelative(const Vector3& delta);
    /// Brings the content back inside the window, at once or with a spring; false when it was
    /// inside already.
    bool RestrictWithinBounds(bool instant);
    /// Places the content: 0 shows its left/top end, 1 its right/bottom end (per axis).
    void SetDragAmount(float x, float y, bool updateScrollbars = true);
    /// The current place as SetDragAmount takes it.
    [[nodiscard]] Vector2 dragAmount() const;
    /// Stops coasting and springs, and shows the content's start.
    void ResetPosition();
    /// Sets the scroll bars from the content's place.
    void UpdateScrollbars();
    /// Stops coasting and any running spring.
    void StopMoving();
    /// A scroll bar of this view was moved by the player: the content follows.
    void OnScrollBarChanged();

    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
    void Start() override { UpdateScrollbars(); }
    void LateUpdate() override;

  private:
    [[nodiscard]] Vector3 AllowedAxes(Vector3 v) const;
    [[nodiscard]] bool OutOfBounds() const;
    void SampleVelocity();

    bool dragging_ = false;
    Vector3 pendingDrag_{0.0f};
    Vector2 velocity_{0.0f};
    bool coasting_ = false;
    bool updatingBars_ = false;
};

/// Forwards drags that start on its node to a scroll view elsewhere (a background or frame
/// around the window).
class DragScrollView : public Component, public DragHandler {
  public:
    Ref<ScrollView> scrollView;

    void OnDragStart() override;
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;
};

}  // namespace engine::ui
