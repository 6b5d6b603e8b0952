/*
 * Implements the tweens that move, scale, turn, fade, tint and resize a node. Begin captures the
 * node's current value as `from`, stores the target and restarts the tween; from then on the base
 * class's Update calls OnUpdate with the curve's output, which is blended between the two ends and
 * written to the node or its widget or panel. Components are looked up again on each call rather
 * than cached, so one added or removed while the tween runs is taken into account.
 */
#include "engine/ui/tweens.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {
namespace {

// Adds (or reuses) a T on the node, starting from the node's current value towards `to`.
template <class T, class V>
T& BeginTween(Node& node, float duration, const V& to) {
    // A reused tween drops its old target and timing and carries on from where the node is now, so
    // interrupting an animation causes no jump. Restart resets duration, delay, style and curve,
    // so callers must set those on the returned reference; a delay set there still counts, as it
    // is read in the first Update.
    T* tween = node.GetComponent<T>();
    if (!tween)
        tween = &node.AddComponent<T>();
    tween->SetStartToCurrentValue();
    tween->to = to;
    tween->Restart(duration);
    return *tween;
}

// t is not clamped: a curve output of 1.1 goes a tenth of the way past b.
Vector3 Blend(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

}  // namespace

Vector3 TweenPosition::current() const {
    return worldSpace ? node().position() : node().localPosition();
}

TweenPosition& TweenPosition::Begin(Node& node, float duration, const Vector3& to,
                                    bool worldSpace) {
    TweenPosition& tween = BeginTween<TweenPosition>(node, duration, to);
    tween.worldSpace = worldSpace;
    // BeginTween read the start with the tween's earlier worldSpace setting, so it has to be read
    // again once the flag is set.
    tween.SetStartToCurrentValue();  // in the space just chosen
    return tween;
}

void TweenPosition::SetStartToCurrentValue() {
    from = current();
}

void TweenPosition::SetEndToCurrentValue() {
    to = current();
}

void TweenPosition::OnUpdate(float value, bool /*finished*/) {
    const Vector3 p = Blend(from, to, value);
    if (worldSpace)
        node().setPosition(p);
    else
        node().setLocalPosition(p);
}

TweenScale& TweenScale::Begin(Node& node, float duration, const Vector3& to) {
    return BeginTween<TweenScale>(node, duration, to);
}

void TweenScale::SetStartToCurrentValue() {
    from = node().localScale();
}

void TweenScale::SetEndToCurrentValue() {
    to = node().localScale();
}

void TweenScale::OnUpdate(float value, bool /*finished*/) {
    node().setLocalScale(Blend(from, to, value));
}

TweenRotation& TweenRotation::Begin(Node& node, float duration, const Vector3& to) {
    return BeginTween<TweenRotation>(node, duration, to);
}

void TweenRotation::SetStartToCurrentValue() {
    from = node().localEulerAngles();
}

void TweenRotation::SetEndToCurrentValue() {
    to = node().localEulerAngles();
}

void TweenRotation::OnUpdate(float value, bool /*finished*/) {
    // Going from 350 to 10 passes through 180 at the halfway value instead of crossing 360.
    node().setLocalEulerAngles(Blend(from, to, value));
}

// The widget is tried before the panel, the same order as in OnUpdate, so the value read and the
// value written belong to the same component. With neither, 1 is returned and OnUpdate does
// nothing.
float TweenAlpha::current() const {
    if (const Widget* widget = node().GetComponent<Widget>())
        return widget->alpha();
    if (const Panel* panel = node().GetComponent<Panel>())
        return panel->alpha();
    return 1.0f;
}

TweenAlpha& TweenAlpha::Begin(Node& node, float duration, float to) {
    return BeginTween<TweenAlpha>(node, duration, to);
}

void TweenAlpha::SetStartToCurrentValue() {
    from = current();
}

void TweenAlpha::SetEndToCurrentValue() {
    to = current();
}

void TweenAlpha::OnUpdate(float value, bool /*finished*/) {
    const float alpha = from + (to - from) * value;
    if (Widget* widget = node().GetComponent<Widget>())
        widget->setAlpha(alpha);
    else if (Panel* panel = node().GetComponent<Panel>())
        panel->setAlpha(alpha);
}

TweenColor& TweenColor::Begin(Node& node, float duration, const Color& to) {
    return BeginTween<TweenColor>(node, duration, to);
}

void TweenColor::SetStartToCurrentValue() {
    // Without a widget `from` keeps its previous value.
    if (const Widget* widget = node().GetComponent<Widget>())
        from = widget->color();
}

void TweenColor::SetEndToCurrentValue() {
    if (const Widget* widget = node().GetComponent<Widget>())
        to = widget->color();
}

void TweenColor::OnUpdate(float value, bool /*finished*/) {
    if (Widget* widget = node().GetComponent<Widget>()) {
        // The alpha channel is blended too, so a target with a different `a` also fades the
        // widget.
        widget->setColor({from.r + (to.r - from.r) * value, from.g + (to.g - from.g) * value,
                          from.b + (to.b - from.b) * value, from.a + (to.a - from.a) * value});
    }
}

TweenWidth& TweenWidth::Begin(Node& node, float duration, int to) {
    return BeginTween<TweenWidth>(node, duration, to);
}

void TweenWidth::SetStartToCurrentValue() {
    if (const Widget* widget = node().GetComponent<Widget>())
        from = widget->width();
}

void TweenWidth::SetEndToCurrentValue() {
    if (const Widget* widget = node().GetComponent<Widget>())
        to = widget->width();
}

void TweenWidth::OnUpdate(float value, bool /*finished*/) {
    if (Widget* widget = node().GetComponent<Widget>()) {
        // The blend is done in floats and rounded at the end: 100 to 105 at 0.5 gives 102.5, which
        // becomes 103.
        const float w = static_cast<float>(from) + static_cast<float>(to - from) * value;
        widget->setWidth(static_cast<int>(std::lround(w)));
    }
}

}  // namespace engine::ui
