#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"
#include "engine/ui/sprite.hpp"
#include "race/controls/race_control_host.hpp"

/// The nitro charge gauge. Good steering in the corner guide's zone, good and perfect boosts
/// and landing boosts fill it; once full its button shows, and a tap fires a short strong boost
/// that ignores the track's slow zones. The charge never exceeds MAX_NITRO_AMOUNT. Lasts the
/// race; nothing is saved.
class NitroBoostUI final : public engine::Component {
  public:
    /// The nitro boost: acceleration (m/s²) and seconds.
    static constexpr float kNitroForce = 36.0f;
    static constexpr float kNitroTime = 0.5f;

    RaceHostRef ingameView;
    engine::Ref<engine::ui::Sprite> gaugeSprite;  ///< the filling bar
    engine::Ref<engine::Node> unchargeObject;     ///< shown while not full
    engine::Ref<engine::Node> nitroButton;        ///< shown while full
    engine::Ref<engine::Node> chargeEffect;       ///< flashes when charge is added
    int gaugeSpriteWidth = 200;                   ///< bar width when full, UI units
    static constexpr float MAX_NITRO_AMOUNT = 100.0f;
    float nitroAmount = 0.0f;

    /// Adds `increaseAmount` (at most up to the maximum) and redraws the gauge.
    void UpdateNitroBoost(float increaseAmount = 0.0f);
    /// Bound to the nitro button: fires when full, else nothing.
    void OnClickNitro();

    [[nodiscard]] bool full() const { return nitroAmount >= MAX_NITRO_AMOUNT; }
    /// The charge as the bar shows it, 0 to 1.
    [[nodiscard]] float charge() const { return nitroAmount / MAX_NITRO_AMOUNT; }

  private:
    engine::Sequence ShowChargeEffect();
};
