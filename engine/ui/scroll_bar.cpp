/*
 * Keeps a scroll position from 0 to 1 and shows it as a thumb on a track. Dragging turns movement
 * into a new value, which goes through setValue(): it places the thumb, then tells the scroll
 * view, then the listeners. SetValueWithoutNotify() stops after the thumb, so a position can be
 * shown without reporting it back.
 */
#include "engine/ui/scroll_bar.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

Widget* ScrollBar::track() const {
    return node().GetComponent<Widget>();
}

void ScrollBar::SetValueWithoutNotify(float value) {
    value_ = Clamp01(value);
    UpdateThumb();
}

void ScrollBar::setValue(float value) {
    value = Clamp01(value);
    // An unchanged value ends here, which also stops listeners that set the same value again from
    // looping.
    if (value == value_)
        return;
    SetValueWithoutNotify(value);
    if (ScrollView* view = scrollView.get())
        view->OnScrollBarChanged();
    // Iterates over a copy because a listener may add or remove entries in `onChange`.
    const std::vector<std::function<void()>> listeners = onChange;
    for (const auto& listener : listeners) {
        if (listener)
            listener();
    }
}

void ScrollBar::setBarSize(float size) {
    barSize_ = Clamp01(size);
    UpdateThumb();
}

void ScrollBar::UpdateThumb() {
    Widget* bar = track();
    Widget* thumb = foreground.get();
    if (!bar || !thumb)
        return;
    const Rect r = bar->localRect();
    const bool horizontal = direction == Direction::Horizontal;
    const float trackLength = (horizontal ? r.width : r.height) - padding * 2.0f;
    const float across = (horizontal ? r.height : r.width) - padding * 2.0f;
    // A 200 unit track with bar size 0.25 gives a 50 unit thumb, if the minimum is no larger. At
    // value 0.5 it then moves 75 of the 150 units left.
    const float length = std::min(trackLength, std::max(minThumbLength, trackLength * barSize_));
    const float travel = (trackLength - length) * value_;
    if (horizontal) {
        thumb->SetDimensions(static_cast<int>(length), static_cast<int>(across));
        thumb->node().setLocalPosition(
            {r.x + padding + travel + length * 0.5f, r.y + r.height * 0.5f, 0.0f});
    } else {
        thumb->SetDimensions(static_cast<int>(across), static_cast<int>(length));
        thumb->node().setLocalPosition(
            {r.x + r.width * 0.5f, r.y + r.height - padding - travel - length * 0.5f, 0.0f});
    }
}

void ScrollBar::OnDrag(Vector2 delta) {
    const Widget* bar = track();
    if (!bar)
        return;
    const Rect r = bar->localRect();
    const bool horizontal = direction == Direction::Horizontal;
    const float trackLength = (horizontal ? r.width : r.height) - padding * 2.0f;
    const float length = std::min(trackLength, std::max(minThumbLength, trackLength * barSize_));
    const float travel = trackLength - length;
    // The thumb fills the track, so there is nowhere to drag it and no travel to divide by.
    if (travel <= 0.0f)
        return;
    // Values grow to the right and downwards.
    setValue(value_ + (horizontal ? delta.x : -delta.y) / travel);
}

}  // namespace engine::ui
