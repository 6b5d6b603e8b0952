/*
 * Measures the height of the player's car with a downward ray and turns it into a landing control.
 * Jump arms the gauge, Update feeds it the height each frame, and OnClickLanding judges a tap by
 * the last gauge value. Closing is a timed sequence whose end clears the flags for the next jump.
 * LandingBoost waits for a low car instead, then counts down. Both buttons pay out through
 * GiveLandingBoost.
 */
#include "race/controls/landing_control.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/race_records.hpp"
#include "race/controls/control_sound.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

/// The player's car's position, when the race runs and the car exists.
bool UserCarPosition(const RaceHostRef& host, engine::Vector3& position) {
    // On false, position is left untouched, so callers must check the result.
    RaceControlHost* race = host.get();
    if (race == nullptr || !race->raceStarted())
        return false;
    CustomCarAIControl* driver = race->userDriver();
    if (driver == nullptr)
        return false;
    position = driver->node().position();
    return true;
}

/// The landing boost both landing buttons give: boost, effect, count, nitro and sound.
void GiveLandingBoost(const RaceHostRef& host, const engine::Ref<NitroBoostUI>& nitro) {
    if (RaceControlHost* race = host.get()) {
        if (CustomCarAIControl* driver = race->userDriver())
            driver->Boost(LandingControl::kLandingForce, LandingControl::kLandingTime);
        race->ShowBoostEffect(LandingControl::kLandingForce, LandingControl::kLandingTime);
        race->raceActionHistory().landingBoostSuccessCount += 1;
    }
    // The charge goes straight to the gauge and not through the host's UpdateNitroBoost, so 30
    // adds 30, without the factor of 1.5.
    if (nitro)
        nitro->UpdateNitroBoost(LandingControl::kLandingNitro);
    PlayControlSound("se_boost_good");
}

}  // namespace

bool TerrainDistanceBelow(const engine::Vector3& origin, float& distance) {
    engine::RaycastHit hit;
    // The first hit decides, so a collider with another tag above the ground gives false. On
    // failure distance keeps its old value.
    if (!engine::Physics::Raycast(origin, {0.0f, -1.0f, 0.0f}, hit) || hit.tag() != "Terrain")
        return false;
    distance = hit.distance;
    return true;
}

bool LandingControl::showing() const {
    return objectRoot && objectRoot->activeSelf();
}

float LandingControl::GaugeValueFor(float distance) {
    // The max holds the gauge at 1 from 2 units down. At 2.6 units it is 1.6 / 3 + 2 / 3 = 1.2,
    // the edge of the tap window; at 5 units it is 2.
    return std::max(distance - 1.0f, 1.0f) / 3.0f + 2.0f / 3.0f;
}

void LandingControl::Jump() {
    holdShowingLandingControl = true;
    PlayControlSound("se_control_ui_pop");
    if (RaceControlHost* race = ingameView.get())
        race->raceActionHistory().landingBoostCount += 1;
    if (buttonTween)
        buttonTween->setEnabled(false);
}

void LandingControl::Update() {
    // A normal close freezes the gauge, but a close after a failed tap keeps measuring, so a
    // second tap can still meet the window.
    if (!holdShowingLandingControl || (disappearing && !closingAfterFailedTap_))
        return;
    engine::Vector3 position;
    if (!UserCarPosition(ingameView, position))
        return;
    float distance = -1.0f;
    UpdateGauge(TerrainDistanceBelow(position, distance) ? distance : -1.0f);
}

void LandingControl::UpdateGauge(float distance) {
    // Without terrain below, the gauge keeps its last value and the steps after this block use
    // that.
    if (distance >= 0.0f) {
        gaugeValue = GaugeValueFor(distance);
        if (gaugeSprite) {
            // The tint input runs from 0 at 2 units to 1 at 5 units and higher.
            gaugeSprite->node().setLocalScale({gaugeValue, gaugeValue, 1.0f});
            gaugeSprite->setColor(
                spriteColorByValue.GetSpriteColor(engine::Clamp01(gaugeValue - 1.0f)));
        }
    }
    if (buttonTween)
        buttonTween->setEnabled(inLandingWindow());
    // At 2 units or lower the gauge is 1 and the close starts; the disappearing check keeps later
    // frames from restarting the 0.3 s wait.
    if (gaugeValue > 1.0f) {
        if (objectRoot && !objectRoot->activeSelf())
            objectRoot->SetActive(true);
    } else if (!disappearing) {
        Disappear(0.3f);
    }
}

void LandingControl::OnClickLanding() {
    if (inLandingWindow()) {
        GiveLandingBoost(ingameView, nitroBoostUI);
        if (controlEffectSprite)
            controlEffectSprite->SetActive(true);
        // The control stays open here: UpdateGauge closes it at touchdown, or a close already
        // pending runs on.
        return;
    }
    if (gaugeSprite)
        gaugeSprite->setColor(engine::ui::kRed);
    if (tween) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
    Disappear(0.4f);
    closingAfterFailedTap_ = true;
    PlayControlSound("se_control_fail");
}

void LandingControl::Disappear(float time) {
    // A later close replaces an earlier one, so a quick second tap can still succeed.
    StopSequence(disappearSequence_);
    disappearSequence_ = StartSequence(StartDisappear(time));
}

engine::Sequence LandingControl::StartDisappear(float time) {
    disappearing = true;
    co_await engine::Wait(time);
    // An active success effect marks a landed tap; without it the close counts as a miss and
    // sounds so.
    if (!controlEffectSprite || !controlEffectSprite->activeSelf())
        PlayControlSound("se_control_fail");
    if (objectRoot)
        objectRoot->SetActive(false);
    disappearing = false;
    closingAfterFailedTap_ = false;
    holdShowingLandingControl = false;
    if (controlEffectSprite)
        controlEffectSprite->SetActive(false);
}

void LandingControl::HideAndReset() {
    if (controlEffectSprite)
        controlEffectSprite->SetActive(false);
}

void LandingBoost::Show() {
    node().SetActive(true);
    if (boostButton)
        boostButton->SetActive(false);
    readyToShow = true;
}

void LandingBoost::Update() {
    RaceControlHost* race = ingameView.get();
    if (race == nullptr || !race->raceStarted())
        return;
    const bool buttonShown = boostButton && boostButton->activeSelf();
    // After a click the button is hidden and readyToShow is false, so the countdown still runs out
    // and switches the node off.
    if (buttonShown || !readyToShow) {
        remainTime -= engine::Time::deltaTime();
        if (remainTime <= 0.0f) {
            readyToShow = false;
            if (boostButton)
                boostButton->SetActive(false);
            node().SetActive(false);
        }
        return;
    }
    engine::Vector3 position;
    float distance = 0.0f;
    if (UserCarPosition(ingameView, position) && TerrainDistanceBelow(position, distance) &&
        distance < 2.0f) {
        if (boostButton)
            boostButton->SetActive(true);
        readyToShow = false;
        remainTime = SHOW_TIME;
        PlayControlSound("se_control_ui_pop");
    }
}

void LandingBoost::OnClickBoost() {
    GiveLandingBoost(ingameView, nitroBoostUI);
    if (boostButton)
        boostButton->SetActive(false);
}
