#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/events.hpp"

namespace engine::ui {

class Widget;

/// A pressable control: calls its click handlers when clicked, and tints (and optionally
/// scales) its target widget while hovered, pressed or disabled. It needs a BoxCollider2D on
/// its node to receive events; disabling the button disables that collider, so presses pass
/// through to what lies below, as a disabled control should. Tint and scale changes ease over
/// `duration` seconds of real time, so buttons answer while the game is paused.
class Button : public Component, public PointerHandler {
  public:
    enum class State : std::uint8_t { Normal, Hover, Pressed, Disabled };

    /// Widget to tint; the widget on the button's own node when empty.
    Ref<Widget> tweenTarget;
    /// Multiplied with the target's own colour in each state.
    Color hoverTint{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.55f, 0.55f, 0.55f, 1.0f};
    /// Scale of the target's node relative to its resting scale while hovered and pressed;
    /// 1 leaves the scale alone (other code may own it).
    float hoverScale = 1.0f;
    float pressedScale = 1.0f;
    float duration = 0.1f;  ///< seconds of real time

    /// Adds a click handler; handlers run in the order added.
    void AddOnClick(std::function<void()> handler) { onClick_.push_back(std::move(handler)); }
    void ClearOnClick() { onClick_.clear(); }

    /// Pressable: the component is enabled and its collider too.
    [[nodiscard]] bool isEnabled() const;
    void setIsEnabled(bool enabled);
    [[nodiscard]] State state() const { return state_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnPress(bool pressed) override;
    void OnClick() override;
    void OnHover(bool hovering) override;

  private:
    [[nodiscard]] Widget* target() const;
    void SetState(State state, bool instant);
    [[nodiscard]] Color TintFor(State state) const;
    [[nodiscard]] float ScaleFor(State state) const;

    std::vector<std::function<void()>> onClick_;
    State state_ = State::Normal;
    bool hovered_ = false;
    Color baseColor_ = kWhite;  // the target's colour at rest
    Vector3 baseScale_{1.0f};
    Color fromTint_ = kWhite, toTint_ = kWhite, tint_ = kWhite;
    float fromScale_ = 1.0f, toScale_ = 1.0f, scale_ = 1.0f;
    float elapsed_ = 0.0f;
    bool captured_ = false;
};

}  // namespace engine::ui
