/*
 * Turns pointer events into a state and eases the target widget's tint and scale towards that
 * state. Each change goes through SetState, which records where the easing starts and ends, and
 * Update then advances it every frame. The target's resting colour and scale are captured when it
 * leaves rest and released once it has fully returned to Normal.
 */
#include "engine/ui/button.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

Widget* Button::target() const {
    if (Widget* widget = tweenTarget.get())
        return widget;
    return node().GetComponent<Widget>();
}

// A node without a collider counts as disabled, so press and click events do nothing there.
bool Button::isEnabled() const {
    const BoxCollider2D* collider = node().GetComponent<BoxCollider2D>();
    return enabled() && collider && collider->enabled();
}

void Button::setIsEnabled(bool enabled) {
    if (BoxCollider2D* collider = node().GetComponent<BoxCollider2D>())
        collider->setEnabled(enabled);
    // The hover flag is kept up to date even while disabled, so enabling under the pointer goes
    // straight to Hover.
    SetState(enabled ? (hovered_ ? State::Hover : State::Normal) : State::Disabled, false);
}

Color Button::TintFor(State state) const {
    switch (state) {
        case State::Normal:
            return kWhite;
        case State::Hover:
            return hoverTint;
        case State::Pressed:
            return pressedTint;
        case State::Disabled:
            return disabledTint;
    }
    return kWhite;
}

float Button::ScaleFor(State state) const {
    return state == State::Hover ? hoverScale : state == State::Pressed ? pressedScale : 1.0f;
}

void Button::Awake() {
    const BoxCollider2D* collider = node().GetComponent<BoxCollider2D>();
    if (collider && !collider->enabled())
        SetState(State::Disabled, true);
}

void Button::OnEnable() {
    if (state_ != State::Disabled && isEnabled())
        SetState(State::Normal, true);
}

void Button::OnDisable() {
    // A button switched off mid-press must not come back pressed.
    hovered_ = false;
    if (state_ == State::Pressed || state_ == State::Hover)
        SetState(State::Normal, true);
}

void Button::SetState(State state, bool instant) {
    Widget* widget = target();
    // Captured only from rest: a second capture during easing would take an already tinted colour
    // as the base.
    if (!captured_ && widget) {
        baseColor_ = widget->color();
        baseScale_ = widget->node().localScale();
        captured_ = true;
    }
    state_ = state;
    // Easing starts from the current tint, so an interrupted change doesn't jump: a release
    // halfway to 0.78 starts from 0.89.
    fromTint_ = tint_;
    toTint_ = TintFor(state);
    fromScale_ = scale_;
    toScale_ = ScaleFor(state);
    elapsed_ = instant ? duration : 0.0f;
    Update();
}

void Button::Update() {
    if (!captured_)
        return;
    Widget* widget = target();
    if (!widget)
        return;
    if (elapsed_ < duration)
        elapsed_ += Time::unscaledDeltaTime();
    // A zero duration finishes at once instead of dividing by zero. With 0.1 seconds and a first
    // step of 0.02, t is 0.2 and a press tint going from 1 to 0.78 stands at 0.956.
    const float t = duration > 0.0f ? Clamp01(elapsed_ / duration) : 1.0f;
    tint_ = Lerp(fromTint_, toTint_, t);
    // Alpha is taken from the widget as it is now, so a fade run by other code carries on during
    // the tint.
    const Color now = widget->color();
    widget->setColor(
        {baseColor_.r * tint_.r, baseColor_.g * tint_.g, baseColor_.b * tint_.b, now.a});
    scale_ = LerpUnclamped(fromScale_, toScale_, t);
    if (hoverScale != 1.0f || pressedScale != 1.0f)
        widget->node().setLocalScale(baseScale_ * scale_);
    if (t >= 1.0f && state_ == State::Normal) {
        // At rest again: other code may change the colour freely until the next press.
        widget->setColor({baseColor_.r, baseColor_.g, baseColor_.b, now.a});
        captured_ = false;
    }
}

void Button::OnPress(bool pressed) {
    if (!isEnabled())
        return;
    SetState(pressed ? State::Pressed : (hovered_ ? State::Hover : State::Normal), false);
}

void Button::OnClick() {
    if (!isEnabled())
        return;
    // A handler may clear or replace the list; run a copy.
    const std::vector<std::function<void()>> handlers = onClick_;
    for (const auto& handler : handlers) {
        // Calling an empty std::function would throw.
        if (handler)
            handler();
    }
}

void Button::OnHover(bool hovering) {
    // Recorded even during a press, because the release uses it to choose between Hover and
    // Normal.
    hovered_ = hovering;
    if (isEnabled() && state_ != State::Pressed)
        SetState(hovering ? State::Hover : State::Normal, false);
}

}  // namespace engine::ui
