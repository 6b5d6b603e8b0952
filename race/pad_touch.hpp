#pragma once

#include "engine/math/math.hpp"
#include "ui/menu_focus.hpp"

class IngameView;

/// The race's one touch from the keys (Space, Enter, gamepad A), on the race view's node. A
/// press does what a player's finger would at that moment: while a control button is live it
/// taps that button, in the order landing, boost gauge, full nitro (the landing window is the
/// shortest and a jump's boost is lost at touchdown; the gauge closes on its own; the nitro
/// waits); otherwise it is the corner hold, down until the key comes up. The taps and the hold
/// are real touches at the button's place or at a free place of the screen, so the controls'
/// own rules, sounds and the interface filter apply as they do to a finger. An unplugged
/// controller pauses a running race as a lost window focus does. Before the start and after
/// the finish the key does nothing.
class RacePadTouch final : public PadInputOwner {
  public:
    /// Finger ids of the taps and of the corner hold.
    static constexpr int kTapFinger = kPadFinger;
    static constexpr int kHoldFinger = kPadFinger + 1;

    void OnPadAction(bool pressed) override;
    void OnControllerRemoved() override;

    /// The screen point (pixels, top-left origin) the press would touch now, and whether it is
    /// a tap on a control button (else the corner hold).
    struct Aim {
        engine::Vector2 at{0.0f};
        bool tap = false;
    };
    [[nodiscard]] Aim AimNow() const;

  private:
    [[nodiscard]] IngameView* View() const;
    [[nodiscard]] engine::Vector2 FreeSpot() const;

    bool holding_ = false;
    engine::Vector2 holdAt_{0.0f};
};
