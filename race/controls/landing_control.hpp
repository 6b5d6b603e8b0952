#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "race/controls/corner_enum_helper.hpp"
#include "race/controls/race_control_host.hpp"

class NitroBoostUI;

/// Distance from a point straight down to the nearest ground tagged "Terrain"; false when the
/// ray meets no terrain first.
[[nodiscard]] bool TerrainDistanceBelow(const engine::Vector3& origin, float& distance);

/// The landing gauge a jump trigger opens for the player's car: a ring over the landing
/// button shrinks as the car falls, and a tap just before touchdown (gauge below 1.2, about 2.6
/// units above the ground) gives a landing boost, nitro charge and a success count; a tap too
/// early fails and closes the control 0.4 s later, unless a second tap in time succeeds (the
/// gauge keeps following the car meanwhile). Closes 0.3 s after touchdown. Frame-time driven;
/// its node stays active and `objectRoot` is what shows.
class LandingControl final : public engine::Component {
  public:
    /// A tap succeeds while the gauge is below this (excluded).
    static constexpr float kLandingWindow = 1.2f;
    /// The landing boost: acceleration (m/s²), seconds and nitro charge.
    static constexpr float kLandingForce = 20.0f;
    static constexpr float kLandingTime = 0.5f;
    static constexpr float kLandingNitro = 30.0f;

    RaceHostRef ingameView;
    engine::Ref<NitroBoostUI> nitroBoostUI;
    engine::Ref<engine::ui::Sprite> gaugeSprite;  ///< the ring; scaled and tinted
    ChangeSpriteColorByValue spriteColorByValue;
    engine::Ref<engine::Node> objectRoot;    ///< gauge and button
    engine::Ref<engine::ui::Tweener> tween;  ///< played on a failed tap
    float gaugeValue = 0.0f;                 ///< 1 at 2 units above ground or lower
    bool disappearing = false;
    bool holdShowingLandingControl = false;         ///< a jump is in progress
    engine::Ref<engine::Node> controlEffectSprite;  ///< success effect
    engine::Ref<engine::ui::Sprite> buttonSprite;
    engine::Ref<engine::ui::Tweener> buttonTween;  ///< pulses while a tap would succeed

    /// The gauge for a car `distance` units above the terrain.
    [[nodiscard]] static float GaugeValueFor(float distance);
    /// The player's car took off.
    void Jump();
    /// Bound to the landing button.
    void OnClickLanding();
    void HideAndReset();
    /// One frame of the gauge with the car `distance` units above "Terrain" (negative: no
    /// terrain found below).
    void UpdateGauge(float distance);

    [[nodiscard]] bool showing() const;
    /// A tap now would succeed.
    [[nodiscard]] bool inLandingWindow() const { return gaugeValue < kLandingWindow; }

  protected:
    void Start() override { HideAndReset(); }
    void Update() override;

  private:
    engine::Sequence StartDisappear(float time);
    void Disappear(float time);

    bool closingAfterFailedTap_ = false;  ///< the gauge still follows, so a second tap can land
    engine::SequenceId disappearSequence_ = 0;
};

/// A landing button without a gauge: once shown, it appears when the car comes within 2 units
/// of the terrain and stays 0.8 s. The race flow does not use it; it is kept for layouts that
/// want the simpler control.
class LandingBoost final : public engine::Component {
  public:
    RaceHostRef ingameView;
    engine::Ref<NitroBoostUI> nitroBoostUI;
    engine::Ref<engine::Node> boostButton;
    static constexpr float SHOW_TIME = 0.8f;  ///< seconds the button stays
    float remainTime = 0.0f;
    bool readyToShow = false;

    void Show();
    void OnClickBoost();

  protected:
    void Update() override;
};
