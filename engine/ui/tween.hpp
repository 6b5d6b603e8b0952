#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/animation_curve.hpp"
#include "engine/math/math.hpp"

namespace engine::ui {

/// The base of every tween: a factor that runs from 0 to 1 (forward) or back (reverse) over
/// `duration` seconds after `delay`, shaped by `curve`, and applied by the derived tween to its
/// node. The component's enabled flag is its "playing" flag: a disabled tween holds still, a
/// Once tween disables itself when it ends and then calls its finished handlers (which may play
/// it again). Tweens run on real time by default (`ignoreTimeScale`) so the interface animates
/// while the game is paused; set it false to follow the game's time scale.
///
/// The delay applies when the tween first plays after creation or after ResetToBeginning.
class Tweener : public Component {
  public:
    enum class Style : std::uint8_t {
        Once,      ///< stops at the end
        Loop,      ///< starts over from the beginning
        PingPong,  ///< turns round at each end
    };

    float duration = 1.0f;  ///< seconds for one pass
    float delay = 0.0f;     ///< seconds before the first pass
    Style style = Style::Once;
    /// Maps the factor (0..1) to the blend between `from` and `to`; values beyond 0..1
    /// overshoot.
    AnimationCurve curve = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool ignoreTimeScale = true;
    /// Lets a screen tell its tweens apart ("show" 0, "hide" 1).
    int tweenGroup = 0;

    /// Adds a handler run each time a Once pass ends.
    void AddOnFinished(std::function<void()> handler) { onFinished_.push_back(std::move(handler)); }
    /// Replaces all finished handlers by one.
    void SetOnFinished(std::function<void()> handler);
    void ClearOnFinished() { onFinished_.clear(); }

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    /// Plays from the current factor in the given direction (enables the tween).
    void Play(bool forward);
    /// Plays in the other direction.
    void Toggle() { Play(!forward_); }
    /// Puts the tween back at the start of its current direction (factor 0 forward, 1 in
    /// reverse), applies that value, and re-arms the delay. Does not start it.
    void ResetToBeginning();
    [[nodiscard]] float tweenFactor() const { return factor_; }
    void setTweenFactor(float factor) { factor_ = Clamp01(factor); }
    [[nodiscard]] bool isForward() const { return forward_; }
    /// Applies the value at `factor` (0..1) now.
    void Sample(float factor, bool finished);

    /// Makes `from` (or `to`) the node's current value.
    virtual void SetStartToCurrentValue() = 0;
    virtual void SetEndToCurrentValue() = 0;

    void Update() override;

    /// Plays once forward from 0 over `seconds`, linear and without delay (the set-up of the
    /// Begin helpers).
    void Restart(float seconds);

  protected:
    /// Applies `value` (the curve's output: 0 = from, 1 = to).
    virtual void OnUpdate(float value, bool finished) = 0;

  private:
    std::vector<std::function<void()>> onFinished_;
    float factor_ = 0.0f;
    bool forward_ = true;
    bool started_ = false;
    float delayLeft_ = 0.0f;
};

}  // namespace engine::ui
