#pragma once

#include <optional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/focus_search.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {
class Button;
class ScrollView;
class Sprite;
}  // namespace engine::ui

/// Marks the button the menu focus starts on in its view or popup (a popup's main button, the
/// lobby's start). Without one the largest button is taken, the top-most of equals.
class FocusDefault final : public engine::Component {};

/// A view that takes the action key itself while no popup is open over it: the race, where
/// Space, Enter and gamepad A are the one touch. The menu focus leaves such a view's buttons
/// alone and hands it the action key's presses and releases, and a controller's unplugging.
class PadInputOwner : public engine::Component {
  public:
    /// Finger ids from here on are touches made for the keys, not a player's finger (real
    /// fingers count from 0 and the mouse is 1): they do not hide the focus ring.
    static constexpr int kPadFinger = 100;

    /// The action key went down (`pressed`) or came up again.
    virtual void OnPadAction(bool pressed) = 0;
    /// A game controller in use was unplugged.
    virtual void OnControllerRemoved() {}
};

/// Moves a focus ring between the pressable buttons of the top-most screen: the current popup,
/// or else the current view with the header and footer bars. The arrow keys (the d-pad and the
/// left stick too) step to the nearest button in that direction; Space, Enter or gamepad A
/// press the focused one with the same press and click a finger makes, so each button's guards
/// and sound apply, and a button something covers (the touch cover of an ad) is not pressed.
/// The first key shows the ring on the screen's default button (FocusDefault) without acting;
/// a popup that opens takes the focus to its own default, and closing it brings the focus back
/// to where it was on the view. A mouse or a finger hides the ring until the next key. Over a
/// view that owns the pad (PadInputOwner) the ring hides and the action key goes to the view.
/// A held arrow repeats its step. A step out of a scrolling list that can scroll further that way
/// scrolls it by one button and then steps to the button it brought into view. Buttons are gathered
/// only when a key asks or the screen changes, never every frame.
class MenuFocus final : public engine::Component {
  public:
    /// A held arrow steps again after this long, then every kRepeatEvery (seconds, real time).
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatEvery = 0.12f;

    engine::Ref<engine::ui::Sprite> ring;  ///< sliced frame drawn around the focused button
    float ringMargin = 10.0f;              ///< UI units the ring stands off the button

    [[nodiscard]] engine::Node* focused() const { return focused_.get(); }
    [[nodiscard]] bool ringShown() const { return shown_; }

  protected:
    void Update() override;

  private:
    struct Target {
        engine::ui::Button* button;
        engine::ui::Rect rect;  ///< UI space
    };

    [[nodiscard]] engine::Node* Scope() const;
    [[nodiscard]] PadInputOwner* ViewOwner() const;
    [[nodiscard]] std::vector<Target> Gather() const;
    [[nodiscard]] bool Reachable(const engine::ui::Button& button) const;
    void FocusDefaultOf(const std::vector<Target>& targets);
    void Step(engine::ui::FocusMove move);
    bool ScrollToward(engine::ui::ScrollView& scroll, engine::ui::FocusMove move,
                      const engine::ui::Rect& button);
    void Press();
    void FollowScopeChange();
    void RouteToOwner(bool actionDown, bool actionUp);
    void PlaceRing();
    void SetShown(bool shown);
    [[nodiscard]] bool Repeats(engine::Key key);
    [[nodiscard]] bool PlayerTouched();

    engine::Ref<engine::Node> focused_;
    engine::Ref<engine::Node> viewFocus_;  // the view's focus while a popup has it
    engine::Ref<engine::Node> scope_;
    engine::Ref<PadInputOwner> pressedOwner_;  // got the action's press, owes it the release
    engine::Vector2 lastMouse_{0.0f};
    std::optional<engine::ui::FocusMove> pendingStep_;  // taken next frame, after a scroll
    int pendingFrames_ = 0;
    std::optional<engine::Key> heldArrow_;
    float heldSeconds_ = 0.0f;
    bool retrying_ = false;
    bool shown_ = false;
    bool actionHeld_ = false;
};
