#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {

class ScrollView;
class Widget;

/// A track with a thumb: `value` (0 to 1) places the thumb from the start (left or top) to
/// the end, `barSize` (0 to 1) is the thumb's share of the track. It lives on the node of the
/// track widget (with a BoxCollider2D to be dragged); the thumb is a widget on a child node,
/// placed and sized by the bar. Dragging the thumb or track moves the value and tells
/// `onChange` and the scroll view it belongs to.
class ScrollBar : public Component, public DragHandler {
  public:
    enum class Direction : std::uint8_t { Horizontal, Vertical };

    Direction direction = Direction::Vertical;
    Ref<Widget> foreground;  ///< the thumb
    /// UI units between the track's edge and the thumb.
    float padding = 2.0f;
    /// The thumb never gets shorter than this, UI units.
    float minThumbLength = 24.0f;
    /// Set by the scroll view that drives this bar.
    Ref<ScrollView> scrollView;
    std::vector<std::function<void()>> onChange;

    [[nodiscard]] float value() const { return value_; }
    /// Moves the thumb and tells the listeners.
    void setValue(float value);
    /// Moves the thumb without telling anyone (the scroll view following its content).
    void SetValueWithoutNotify(float value);
    [[nodiscard]] float barSize() const { return barSize_; }
    void setBarSize(float size);
    /// Places and sizes the thumb now.
    void UpdateThumb();

    void Start() override { UpdateThumb(); }
    void OnDrag(Vector2 delta) override;

  private:
    [[nodiscard]] Widget* track() const;

    float value_ = 0.0f;
    float barSize_ = 1.0f;
};

}  // namespace engine::ui
