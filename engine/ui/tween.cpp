/*
 * Advances a factor by frame time, shapes it with the curve and hands the result to the derived
 * tween's OnUpdate. Play and Restart only set state and enable the component; the value changes in
 * the next Update, while ResetToBeginning applies it at once.
 */
#include "engine/ui/tween.hpp"

#include <cmath>

#include "engine/core/time.hpp"

namespace engine::ui {
namespace {

// Frame times summed in floats miss the end by a hair; that close counts as there.
constexpr float kEndSlack = 1e-5f;

}  // namespace

void Tweener::SetOnFinished(std::function<void()> handler) {
    onFinished_.clear();
    onFinished_.push_back(std::move(handler));
}

// Factor and any remaining delay are kept, so a tween can be turned round midway.
void Tweener::Play(bool forward) {
    forward_ = forward;
    setEnabled(true);
}

void Tweener::ResetToBeginning() {
    started_ = false;
    factor_ = forward_ ? 0.0f : 1.0f;
    Sample(factor_, false);
}

// Finished handlers, tweenGroup and ignoreTimeScale survive a restart.
void Tweener::Restart(float seconds) {
    duration = seconds;
    delay = 0.0f;
    style = Style::Once;
    curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    forward_ = true;
    started_ = false;
    factor_ = 0.0f;
    setEnabled(true);
}

void Tweener::Sample(float factor, bool finished) {
    OnUpdate(curve.Evaluate(Clamp01(factor)), finished);
}

void Tweener::Update() {
    float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!started_) {
        started_ = true;
        delayLeft_ = delay;
    }
    if (delayLeft_ > 0.0f) {
        delayLeft_ -= dt;
        if (delayLeft_ > 0.0f)
            return;
        dt = -delayLeft_;  // the part of this frame after the delay
        delayLeft_ = 0.0f;
    }
    const float step = duration > 0.0f ? dt / duration : 1.0f;
    factor_ += forward_ ? step : -step;

    if (style == Style::Loop) {
        // Also wraps in reverse: -0.25 becomes 0.75.
        factor_ -= std::floor(factor_);
    } else if (style == Style::PingPong) {
        // Repeats for steps longer than a pass: 2.3 becomes -0.3, then 0.3, with the direction
        // flipped twice.
        while (factor_ > 1.0f || factor_ < 0.0f) {
            factor_ = factor_ > 1.0f ? 2.0f - factor_ : -factor_;
            forward_ = !forward_;
        }
    }
    if (style == Style::Once &&
        (duration <= 0.0f || (forward_ ? factor_ >= 1.0f - kEndSlack : factor_ <= kEndSlack))) {
        factor_ = forward_ ? 1.0f : 0.0f;
        Sample(factor_, true);
        // Disabling comes before the handlers so that one calling Play leaves the tween enabled.
        setEnabled(false);
        // The copy lets handlers change the list while it is being walked.
        const std::vector<std::function<void()>> handlers = onFinished_;
        for (const auto& handler : handlers) {
            if (handler)
                handler();
        }
        return;
    }
    Sample(factor_, false);
}

}  // namespace engine::ui
