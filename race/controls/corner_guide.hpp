#pragma once

#include <map>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_enums.hpp"
#include "race/controls/race_control_host.hpp"

/// The steering control of the one-touch race. A corner trigger opens it: a dial with a needle,
/// a zone for the corner's sharpness and the corner's icon. While the player holds a touch the
/// needle swings out (fast outside the zone, slowly inside it), when the touch is lifted it
/// swings back. Below the zone the car under-steers (a fifth of the automatic steering), in the
/// zone it steers as the automatic driver would and charges the nitro, beyond it over-steers.
/// The needle moves at the fixed step while the guide's node is active; presses arrive from the
/// race's touch callbacks whether or not the guide shows. A held needle that reaches the zone
/// chimes ("se_control_zone").
class CornerGuide final : public engine::Component {
  public:
    static constexpr float kFullSwingDegrees = 135.0f;
    /// Needle travel per second (of the full swing) outside and inside the zone.
    static constexpr float kFastNeedleSpeed = 2.0f;
    static constexpr float kSlowNeedleSpeed = 0.17f;
    /// Share of the automatic steering below the zone.
    static constexpr float kUnderSteer = 0.2f;

    RaceHostRef ingameView;
    engine::Ref<engine::ui::Sprite> wheelBgSprite;
    engine::Ref<engine::ui::TweenScale> wheelBgTween;  ///< runs while not pressed
    engine::Ref<engine::ui::Sprite> cornerSprite;
    engine::Ref<engine::Node> needleObject;                   ///< turned about its local Z axis
    engine::Ref<engine::Node> steeringWheelZoneObject;        ///< turned about the world Z axis
    engine::Ref<engine::ui::Sprite> zoneSprite;               ///< green in the zone, yellow outside
    engine::Ref<engine::Node> nitroChargeEffectObject;        ///< only ever switched off here
    float pressedTime = 0.0f;                                 ///< needle travel, 0 to 1
    float maxValueTime = 1.0f;                                ///< travel of the full swing
    std::map<CornerType, float> cornerTypeSteeringZoneAngle;  ///< signed zone centre, degrees
    bool pressed = false;
    CornerType currentCornerType = CornerType::NONE;
    static constexpr float STEEARING_ZONE_ANGLE_AMOUNT_HALF = 30.0f;  ///< degrees
    bool initialized = false;

    void Initialize();
    /// Opens the guide for a corner with the needle at rest; a touch already down moves it at
    /// once. A corner without a zone (NONE) is ignored.
    void ShowGuide(CornerType cornerType);
    /// Closes the guide and hands the steering back to the automatic driver.
    void HideAndReset();
    void OnPressGuide();
    void OnReleaseGuide();
    /// Over-steer multiplier beyond the zone: 5 for the gentle corners, 100 otherwise.
    [[nodiscard]] static float GetOverSteerMultiply(CornerType cornerType);
    void UpdateSteeringZoneRotate();
    /// One needle step of `dt` seconds (the fixed step calls it while the race runs).
    void StepNeedle(float dt);

    // What the player sees on the dial (for tests and the scripted player).
    /// The needle's share of the full swing, 0 to 1.
    [[nodiscard]] float needleFraction() const;
    /// The needle's angle, degrees from rest (always positive; the side comes from the corner).
    [[nodiscard]] float needleAngle() const { return needleFraction() * kFullSwingDegrees; }
    /// The zone as needle fractions: [zoneLower, zoneUpper), the upper bound excluded. Both 0
    /// for a corner without a zone.
    [[nodiscard]] float zoneLower() const;
    [[nodiscard]] float zoneUpper() const;
    [[nodiscard]] bool needleInZone() const;
    [[nodiscard]] bool showing() const;

  protected:
    void Start() override;
    void FixedUpdate() override;

  private:
    [[nodiscard]] float ZoneCentre() const;
    [[nodiscard]] bool flipped() const;
};
