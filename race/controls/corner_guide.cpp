/*
 * Turns a held touch into a needle position and that position into a steering multiplier for the
 * player's car. ShowGuide picks the corner, the press and release callbacks set a flag, and
 * StepNeedle reads the flag at the fixed step, moves pressedTime and writes the result to the
 * driver. The zone, the needle's side and the steering sign all derive from currentCornerType, so
 * it must be set before they are used.
 */
#include "race/controls/corner_guide.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math.hpp"
#include "game/static_game_data.hpp"
#include "race/controls/control_sound.hpp"
#include "race/controls/corner_enum_helper.hpp"
#include "vehicle/custom_car_ai_control.hpp"

void CornerGuide::Initialize() {
    // Right corners are negative and left corners positive, matching the sign StepNeedle gives the
    // needle, so needle and zone turn to the same side.
    cornerTypeSteeringZoneAngle = {
        {CornerType::RIGHT_45, -55.0f},    {CornerType::RIGHT_90, -65.0f},
        {CornerType::RIGHT_120, -75.0f},   {CornerType::RIGHT_180, -85.0f},
        {CornerType::RIGHT_ROUND, -45.0f}, {CornerType::LEFT_45, 55.0f},
        {CornerType::LEFT_90, 65.0f},      {CornerType::LEFT_120, 75.0f},
        {CornerType::LEFT_180, 85.0f},     {CornerType::LEFT_ROUND, 45.0f},
    };
    HideAndReset();
    initialized = true;
}

void CornerGuide::Start() {
    // ShowGuide may have initialized already; running it again here would hide the guide it just
    // opened.
    if (!initialized)
        Initialize();
}

float CornerGuide::ZoneCentre() const {
    const auto it = cornerTypeSteeringZoneAngle.find(currentCornerType);
    return it != cornerTypeSteeringZoneAngle.end() ? it->second : 0.0f;
}

bool CornerGuide::flipped() const {
    return CornerEnumHelper::GetCornerSpriteFlip(currentCornerType);
}

float CornerGuide::zoneLower() const {
    if (!cornerTypeSteeringZoneAngle.contains(currentCornerType))
        return 0.0f;
    // The sign is dropped because the needle fraction has none. RIGHT_90 spans 65 ± 30 degrees, so
    // its zone runs from 35/135 = 0.26 to 95/135 = 0.70.
    return (std::abs(ZoneCentre()) - STEEARING_ZONE_ANGLE_AMOUNT_HALF) / kFullSwingDegrees;
}

float CornerGuide::zoneUpper() const {
    if (!cornerTypeSteeringZoneAngle.contains(currentCornerType))
        return 0.0f;
    return (std::abs(ZoneCentre()) + STEEARING_ZONE_ANGLE_AMOUNT_HALF) / kFullSwingDegrees;
}

bool CornerGuide::showing() const {
    return node().activeSelf();
}

float CornerGuide::needleFraction() const {
    return engine::Clamp01(pressedTime / maxValueTime);
}

bool CornerGuide::needleInZone() const {
    const float f = needleFraction();
    // For a corner without a zone both bounds are 0, so this is false even with the needle at
    // rest.
    return zoneLower() <= f && f < zoneUpper();
}

void CornerGuide::ShowGuide(CornerType cornerType) {
    if (!initialized)
        Initialize();
    // A trigger without a corner has no zone to steer into: the automatic driver keeps it.
    if (!cornerTypeSteeringZoneAngle.contains(cornerType))
        return;
    // Set before the zone is turned and the icon flipped, as both read it.
    currentCornerType = cornerType;
    pressedTime = 0.0f;
    UpdateSteeringZoneRotate();
    if (needleObject)
        needleObject->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    node().SetActive(true);
    if (cornerSprite) {
        cornerSprite->setSpriteName(std::string(CornerEnumHelper::GetCornerSpriteName(cornerType)));
        cornerSprite->setFlip(flipped() ? engine::ui::Flip::Horizontally
                                        : engine::ui::Flip::Nothing);
    }
    PlayControlSound("se_control_ui_pop");
}

void CornerGuide::HideAndReset() {
    // A finger still down when the guide closes no longer counts; the needle needs a new press.
    pressed = false;
    node().SetActive(false);
    if (nitroChargeEffectObject)
        nitroChargeEffectObject->SetActive(false);
    pressedTime = 0.0f;
    if (needleObject)
        needleObject->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (wheelBgTween)
        wheelBgTween->setEnabled(true);
    RaceControlHost* host = ingameView.get();
    if (host != nullptr && host->raceStarted()) {
        // Zero is a value StepNeedle never writes, since its multipliers are ±0.2, ±1, ±5 or ±100.
        if (CustomCarAIControl* driver = host->userDriver())
            driver->manualSteeringGaugeMultiply = 0.0f;
    }
}

void CornerGuide::OnPressGuide() {
    pressed = true;
    // The tween is stopped before the pressed scale is set, so that it does not overwrite it.
    if (wheelBgTween)
        wheelBgTween->setEnabled(false);
    if (wheelBgSprite)
        wheelBgSprite->node().setLocalScale({0.9f, 0.9f, 1.0f});
}

void CornerGuide::OnReleaseGuide() {
    pressed = false;
    if (wheelBgTween)
        wheelBgTween->setEnabled(true);
}

float CornerGuide::GetOverSteerMultiply(CornerType cornerType) {
    switch (cornerType) {
        case CornerType::RIGHT_45:
        case CornerType::RIGHT_ROUND:
        case CornerType::LEFT_45:
        case CornerType::LEFT_ROUND:
            return 5.0f;
        default:
            return 100.0f;
    }
}

void CornerGuide::UpdateSteeringZoneRotate() {
    if (steeringWheelZoneObject)
        steeringWheelZoneObject->setEulerAngles({0.0f, 0.0f, ZoneCentre()});
}

void CornerGuide::FixedUpdate() {
    RaceControlHost* host = ingameView.get();
    if (host != nullptr && host->raceStarted())
        StepNeedle(engine::Time::fixedDeltaTime());
}

void CornerGuide::StepNeedle(float dt) {
    RaceControlHost* host = ingameView.get();
    CustomCarAIControl* driver = host != nullptr ? host->userDriver() : nullptr;
    if (driver != nullptr)
        driver->grabSteeringWheel = host->finishPanelActive() || pressed;

    // Sampled before the needle moves: it picks the speed for this step and later tells an entry
    // into the zone from staying in it.
    const bool wasInZone = needleInZone();
    // For RIGHT_90 the fast speed reaches the zone in about 0.13 s, while crossing its 0.44 width
    // slowly takes about 2.6 s. That gap is the player's time to hold the needle there.
    const float speed = wasInZone ? kSlowNeedleSpeed : kFastNeedleSpeed;
    if (pressed)
        pressedTime += speed * dt;
    else if (pressedTime > 0.0f)
        pressedTime = std::max(pressedTime - speed * dt, 0.0f);
    pressedTime = engine::Clamp01(pressedTime);

    const float side = flipped() ? 1.0f : -1.0f;
    if (needleObject)
        needleObject->setLocalEulerAngles({0.0f, 0.0f, needleAngle() * side});

    const float f = needleFraction();
    // The steering sign is opposite to the needle's: right corners steer with a positive
    // multiplier but turn the needle by a negative angle.
    float multiply = flipped() ? -1.0f : 1.0f;
    const bool inZone = needleInZone();
    // For RIGHT_90, a needle at 0.1 gives 0.2, at 0.5 gives 1 and at 0.8 gives 100.
    if (f < zoneLower())
        multiply *= kUnderSteer;
    else if (!inZone)
        multiply *= GetOverSteerMultiply(currentCornerType);
    if (zoneSprite)
        zoneSprite->setColor(ToUiColor(inZone ? StaticGameData::customColor_Green
                                              : StaticGameData::customColor_Yellow));
    // A released needle that falls back into the zone from beyond stays silent.
    if (inZone && !wasInZone && pressed)
        PlayControlSound("se_control_zone");  // the held touch has found the zone
    // Charges 10 per second in the zone, also while a released needle is swinging back through it.
    if (inZone && host != nullptr)
        host->UpdateNitroBoost(dt * 10.0f);
    if (driver != nullptr)
        driver->manualSteeringGaugeMultiply = multiply;
}
