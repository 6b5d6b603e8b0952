/*
 * Scrolls content under a window that stays put, by moving the panel's node and its clip offset in
 * opposite directions. Drags, coasting, bar changes and springs all end in MoveRelative, which
 * also refreshes the bars. A drag runs OnDragStart, OnDrag, OnDragEnd; LateUpdate samples its
 * speed meanwhile and plays the coast afterwards. Content left out of bounds goes to
 * RestrictWithinBounds, which snaps it or starts a SpringPanel. `updatingBars_` breaks the loop
 * between view and bars.
 */
#include "engine/ui/scroll_view.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/center_on_child.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "engine/ui/spring_panel.hpp"

namespace engine::ui {
namespace {

// Exponential decay never reaches zero, so a cutoff has to end the coast: from 500 at damping 5
// after about ln(500) / 5 = 1.24 s.
constexpr float kRestSpeed = 1.0f;  // UI units per second below which coasting stops

// Where the window's centre sits, per axis, for drag amounts 0 and 1.
struct DragRange {
    float left, right, top, bottom;
};

// The window's centre stays half a window inside each content edge, widened by the soft border.
// Content from x = 0 to 500 in a hard-edged window 200 wide gives left 100 and right 400. Y points
// up, so top is the larger number.
DragRange RangeOf(const WidgetBounds& b, const Panel& panel) {
    const Vector4 clip = panel.finalClipRegion();
    Vector2 soft(0.0f);
    if (panel.clipping() == Clipping::SoftClip)
        soft = panel.clipSoftness();
    return {b.min.x + clip.z * 0.5f - soft.x, b.max.x - clip.z * 0.5f + soft.x,
            b.max.y - clip.w * 0.5f + soft.y, b.min.y + clip.w * 0.5f - soft.y};
}

}  // namespace

Panel* ScrollView::panel() const {
    return node().GetComponent<Panel>();
}

// Measured in the node's own space, so scrolling leaves the box unchanged and only shifts the clip
// region against it.
WidgetBounds ScrollView::bounds() const {
    return CalculateRelativeWidgetBounds(node(), node());
}

bool ScrollView::shouldMove() const {
    const Panel* p = panel();
    const WidgetBounds b = bounds();
    if (!p || !b.valid)
        return false;
    const Rect clip = p->clipRect();
    return (canMoveHorizontally() && b.size().x > clip.width + 0.5f) ||
           (canMoveVertically() && b.size().y > clip.height + 0.5f);
}

Vector3 ScrollView::AllowedAxes(Vector3 v) const {
    if (!canMoveHorizontally())
        v.x = 0.0f;
    if (!canMoveVertically())
        v.y = 0.0f;
    v.z = 0.0f;
    return v;
}

void ScrollView::MoveRelative(const Vector3& delta) {
    node().setLocalPosition(node().localPosition() + delta);
    if (Panel* p = panel())
        p->setClipOffset(p->clipOffset() - Vector2(delta));
    UpdateScrollbars();
}

bool ScrollView::OutOfBounds() const {
    const Panel* p = panel();
    const WidgetBounds b = bounds();
    if (!p || !b.valid || !p->hasClipping())
        return false;
    // Locked axes are zeroed first, so content too tall for a horizontal view does not count as
    // out.
    return glm::length(Vector2(
               AllowedAxes(Vector3(p->CalculateConstrainOffset(b.min, b.max), 0.0f)))) > 0.5f;
}

bool ScrollView::RestrictWithinBounds(bool instant) {
    const Panel* p = panel();
    const WidgetBounds b = bounds();
    if (!p || !b.valid || !p->hasClipping())
        return false;
    const Vector3 offset = AllowedAxes(Vector3(p->CalculateConstrainOffset(b.min, b.max), 0.0f));
    if (glm::length(offset) <= 0.5f)
        return false;
    if (instant) {
        // Also disables a running spring, which would otherwise keep pulling towards its old
        // target.
        StopMoving();
        MoveRelative(offset);
    } else {
        SpringPanel::Begin(node(), node().localPosition() + offset, springStrength);
    }
    return true;
}

void ScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    const Panel* p = panel();
    const WidgetBounds b = bounds();
    if (!p || !b.valid)
        return;
    const DragRange range = RangeOf(b, *p);
    const Vector4 clip = p->finalClipRegion();
    // With a range of 100 to 400, x = 0.25 wants the centre at 175; coming from 100, the node
    // moves by -75 and the clip offset by +75.
    const float cx = LerpUnclamped(range.left, range.right, x);
    const float cy = LerpUnclamped(range.top, range.bottom, y);
    // Moving the node by d moves the window by -d over the content.
    updatingBars_ = !updateScrollbars;
    MoveRelative(AllowedAxes({clip.x - cx, clip.y - cy, 0.0f}));
    updatingBars_ = false;
}

Vector2 ScrollView::dragAmount() const {
    const Panel* p = panel();
    const WidgetBounds b = bounds();
    if (!p || !b.valid)
        return Vector2(0.0f);
    const DragRange range = RangeOf(b, *p);
    const Vector4 clip = p->finalClipRegion();
    // Inverse of the lerp in SetDragAmount. It holds for y too, where hi is below lo: between -100
    // and -400, -250 gives -150 / -300 = 0.5. A range without length (content as large as the
    // window) reads as 0.
    const auto amount = [](float lo, float hi, float v) {
        return std::abs(hi - lo) > 1e-4f ? (v - lo) / (hi - lo) : 0.0f;
    };
    return {amount(range.left, range.right, clip.x), amount(range.top, range.bottom, clip.y)};
}

void ScrollView::StopMoving() {
    velocity_ = Vector2(0.0f);
    coasting_ = false;
    if (SpringPanel* spring = node().GetComponent<SpringPanel>())
        spring->setEnabled(false);
}

void ScrollView::ResetPosition() {
    StopMoving();
    SetDragAmount(0.0f, 0.0f, true);
}

void ScrollView::UpdateScrollbars() {
    if (updatingBars_)
        return;
    const Panel* p = panel();
    const WidgetBounds b = bounds();
    if (!p || !b.valid)
        return;
    const Rect clip = p->clipRect();
    // Content from 0 to 500 seen through 100 to 300 hides 100 before and 200 after: value 1/3, bar
    // size 0.4. When the content is pulled past its start, `before` is negative and the value
    // clamps to 0.
    const auto place = [this](ScrollBar* bar, float before, float after, float content,
                              float view) {
        if (!bar)
            return;
        bar->scrollView = this;
        const float hidden = before + after;
        updatingBars_ = true;
        bar->SetValueWithoutNotify(hidden > 1e-3f ? Clamp01(before / hidden) : 0.0f);
        bar->setBarSize(content > 1e-3f ? Clamp01(view / content) : 1.0f);
        updatingBars_ = false;
    };
    place(horizontalScrollBar.get(), clip.x - b.min.x, b.max.x - (clip.x + clip.width), b.size().x,
          clip.width);
    place(verticalScrollBar.get(), b.max.y - (clip.y + clip.height), clip.y - b.min.y, b.size().y,
          clip.height);
}

void ScrollView::OnScrollBarChanged() {
    if (updatingBars_)
        return;
    // An axis without a bar keeps its present place.
    Vector2 amount = dragAmount();
    if (const ScrollBar* bar = horizontalScrollBar.get())
        amount.x = bar->value();
    if (const ScrollBar* bar = verticalScrollBar.get())
        amount.y = bar->value();
    StopMoving();
    // Passing false keeps MoveRelative from rewriting the bars the player is moving.
    SetDragAmount(amount.x, amount.y, false);
}

void ScrollView::OnDragStart() {
    // A refused start leaves `dragging_` false, which makes the OnDrag and OnDragEnd that follow
    // do nothing.
    if (disableDragIfFits && !shouldMove())
        return;
    dragging_ = true;
    StopMoving();
    pendingDrag_ = Vector3(0.0f);
    if (onDragStarted)
        onDragStarted();
}

void ScrollView::OnDrag(Vector2 delta) {
    if (!dragging_)
        return;
    // The delta is in root units; bring it into the space the panel node moves in.
    Vector3 move(delta, 0.0f);
    // w = 0 transforms a direction: the parent's rotation and scale apply, its position does not.
    if (const Node* parent = node().parent())
        move = Vector3(parent->worldToLocalMatrix() * Vector4(move, 0.0f));
    move = AllowedAxes(move);
    if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && OutOfBounds())
        move *= 0.5f;  // pulled past an end: the content resists
    MoveRelative(move);
    if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring)
        RestrictWithinBounds(true);
    pendingDrag_ += move;
}

void ScrollView::SampleVelocity() {
    const float dt = Time::unscaledDeltaTime();
    if (dt <= 0.0f)
        return;
    const Vector2 sample = Vector2(pendingDrag_) / dt;
    // Smooths uneven input: at dt = 0.02 the weight is 0.3, so 10 units in one frame (500 per
    // second) lift a speed of 0 to 150.
    velocity_ += (sample - velocity_) * std::min(1.0f, dt * 15.0f);
    pendingDrag_ = Vector3(0.0f);
}

void ScrollView::OnDragEnd() {
    if (!dragging_)
        return;
    dragging_ = false;
    SampleVelocity();
    coasting_ = dragEffect != DragEffect::None && glm::length(velocity_) > kRestSpeed;
    if (!coasting_)
        velocity_ = Vector2(0.0f);
    if (restrictWithinPanel && OutOfBounds()) {
        velocity_ = Vector2(0.0f);
        coasting_ = false;
        RestrictWithinBounds(dragEffect == DragEffect::None);
    } else if (!coasting_) {
        // Content that still coasts is centred by LateUpdate once it rests.
        if (CenterOnChild* center = node().GetComponent<CenterOnChild>())
            center->Recenter();
    }
    if (onDragFinished)
        onDragFinished();
}

void ScrollView::LateUpdate() {
    if (dragging_) {
        SampleVelocity();
        return;
    }
    if (!coasting_)
        return;
    const float dt = Time::unscaledDeltaTime();
    // With speed 500, damping 5 and dt 0.02, decay is 0.905: the content moves 9.5 units and the
    // speed drops to 452.
    const float decay = std::exp(-momentumDamping * dt);
    // The exact distance covered while the speed decays over dt.
    const Vector2 move = velocity_ * (1.0f - decay) / std::max(momentumDamping, 1e-4f);
    velocity_ *= decay;
    MoveRelative(AllowedAxes(Vector3(move, 0.0f)));
    if (restrictWithinPanel && OutOfBounds()) {
        velocity_ = Vector2(0.0f);
        coasting_ = false;
        // MomentumAndSpring eases back, while Momentum stops dead at the end. `onStoppedMoving` is
        // not called on this path.
        RestrictWithinBounds(dragEffect != DragEffect::MomentumAndSpring);
    } else if (glm::length(velocity_) < kRestSpeed) {
        velocity_ = Vector2(0.0f);
        coasting_ = false;
        if (CenterOnChild* center = node().GetComponent<CenterOnChild>())
            center->Recenter();
        if (onStoppedMoving)
            onStoppedMoving();
    }
}

// The target view decides everything, including a refusal to start; without a view the drag is
// dropped.
void DragScrollView::OnDragStart() {
    if (ScrollView* view = scrollView.get())
        view->OnDragStart();
}

void DragScrollView::OnDrag(Vector2 delta) {
    if (ScrollView* view = scrollView.get())
        view->OnDrag(delta);
}

void DragScrollView::OnDragEnd() {
    if (ScrollView* view = scrollView.get())
        view->OnDragEnd();
}

}  // namespace engine::ui
