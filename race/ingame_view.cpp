/*
 * Carries one race from the grid to its end. `Show` wires touch input, cars and cameras, has
 * `LoadGame` build a new `RaceSession`, and starts the `StartCount` sequence, which releases the
 * cars. From then on `Update` does the work frame by frame: speed display first, then the camera,
 * then, while racing, the lap timer, ranking, AI tuning and reset check. That order matters
 * because the camera and the stall timer read the `currentSpeed_kmh` that the display step has
 * just written. The phase itself lives in the game manager's `raceStatus`, which gates these
 * steps.
 */
#include "race/ingame_view.hpp"

#include <algorithm>
#include <cmath>

#include "engine/camera/virtual_camera.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/game_manager.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/runtime_service.hpp"
#include "game/saved_state.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/controls/touch_input_manager.hpp"
#include "race/lap_time_format.hpp"
#include "race/race_settings.hpp"
#include "race/race_step_title.hpp"
#include "race/race_triggers.hpp"
#include "services/light_time_zone_enum_helper.hpp"
#include "services/sound_manager.hpp"
#include "ui/scene_lookup.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

/// The first camera tagged "MainCamera" in the loaded scenes.
engine::Node* FindMainCamera() {
    for (engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>(true)) {
        if (camera->node().CompareTag("MainCamera"))
            return &camera->node();
    }
    return nullptr;
}

/// The heading of `node` about world up, degrees (0 along +z, 90 along +x).
float YawOf(const engine::Node& node) {
    // The y part is left out, so the pitch of a car on a slope does not count as turning. A
    // forward of (0.7, 0.1, 0.7) gives atan2(0.7, 0.7), or 45 degrees.
    const engine::Vector3 forward = node.forward();
    return std::atan2(forward.x, forward.z) * engine::kRad2Deg;
}

// Lands exactly on `target` once it is within `maxDelta`, so repeated calls settle instead of
// swinging around it: from 64.99 towards 65 with a step of 0.02 the result is 65. `maxDelta` must
// not be negative, or the value moves away.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace

void IngameView::Show(std::vector<engine::Ref<CustomCarAIControl>> aiCars, engine::Node* userCar) {
    // The guide is pressed through the tracked touches registered below, wherever they land, so
    // its sprite needs no collider of its own.
    if (CornerGuide* guide = cornerGuide.get(); guide && guide->cornerSprite) {
        if (auto* box = guide->cornerSprite->node().GetComponent<engine::ui::BoxCollider2D>())
            box->setEnabled(false);
    }
    if (TouchInputManager* touch = touchInputManager.get()) {
        touch->ClearTouchInput();
        // Every new touch anywhere counts, whatever control lies under it.
        touch->AddTrackingTouchInput(
            true, [this](const TouchInfo& info) { return OnPressTouchInput(info); },
            [this](const TouchInfo& info) { OnReleaseTouchInput(info); });
    }
    tutorials.Load();
    raceFrame = 0;
    debugKeys = ServiceOf<RaceSettings>(runtime()).debugKeys;
    userCarObject = userCar;
    aiCarList = std::move(aiCars);
    // The node is kept when the view is shown again, so one chase target serves successive races.
    if (!chaseTarget)
        chaseTarget = &engine::Node::Create(runtime(), "ChaseTarget");
    // A `dt` of 0 snaps the heading to the car's, so the rig starts straight behind it rather than
    // swinging round from an old yaw.
    PlaceChaseTarget(0.0f);
    // The rig takes its place from the smoothed chase target but aims at the car itself. Setting
    // `follow` here also undoes the null that a retirement leaves in it.
    if (engine::VirtualCamera* rig = cameraRig.get()) {
        rig->follow = chaseTarget.get();
        rig->lookAt = userCar;
        rig->node().SetActive(true);
    }
    // Needs `userCarObject` and `aiCarList` set above, and must come before `StartCount`, which
    // uses the session and the ranking list made here.
    LoadGame();
    ViewBase::Show();

    const RaceInfo& raceInfo = *GameManager::instance()->raceInfo;
    headLightOn = LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(raceInfo.lightTimeZone);
    followCamera = FindMainCamera();
    finishCamera = nullptr;
    // The stage is looked up by its instance name, and its steps are numbered from 1 while the
    // enum value is one lower: value 0 finds "Step_1/FinishCamera". If nothing is found,
    // `finishCamera` stays null and the finish shot is skipped.
    if (raceInfo.raceData) {
        if (engine::Node* stage = FindNodeInScenes(raceInfo.raceData->stageAssetName + "(Clone)"))
            finishCamera = stage->Find(
                engine::Format("Step_{0}/FinishCamera", static_cast<int>(raceInfo.raceStep) + 1));
    }
    hud.ShowRound(raceInfo.raceStep);
    if (hud.startPopup)
        hud.startPopup->SetActive(true);
    StartSequence(StartCount());
    SoundManager::Instance()->PlayBGM("bgm_race");
}

void IngameView::LoadGame() {
    GameManager& game = *GameManager::instance();
    const RaceInfo& raceInfo = *game.raceInfo;
    nitroBoostUsed = 0;
    carAIControlListForRankUpdate.clear();
    // The AI cars go in first and the player last, so the count includes the player: seven AI cars
    // and a player make 8. `StartCount` walks this same list to release the cars.
    for (const auto& car : aiCarList)
        carAIControlListForRankUpdate.push_back(car);
    CustomCarAIControl* user = UserDriver();
    if (user)
        carAIControlListForRankUpdate.emplace_back(*user);
    const int carCount = static_cast<int>(carAIControlListForRankUpdate.size());

    // Replaces any session of an earlier race, so no resets, progress or history carry over.
    session_.emplace(game.raceStatus);
    RaceSession& race = *session_;
    race.Begin(raceInfo.lapCount, SavedStore().GetFloat(BestTimeKey(raceInfo), 0.0f), carCount);
    // The lap line comes from the circuit the player's own tracker follows; without a driver,
    // tracker or circuit `lapLine` keeps its initial values.
    if (auto* tracker = user ? user->GetComponent<engine::WaypointProgressTracker>() : nullptr) {
        if (engine::WaypointCircuit* circuit = tracker->circuit()) {
            race.lapLine.length = circuit->length();
            race.lapLine.distance = FindLapLineDistance(*circuit);
        }
    }

    if (SpeedGauge* gauge = hud.speedGauge.get(); gauge && user) {
        if (auto* stats = user->GetComponent<CarStatsController>())
            gauge->SetMaxSpeed(stats->GetSpeedLimit());
    }
    hud.ShowGrid(carCount, race.raceFinishLap, race.bestLapTime);
    // Adding nothing brings the nitro display up to date without giving charge.
    UpdateNitroBoost(0.0f);
    if (user)
        user->SetBrakeCondition(CustomCarAIControl::BrakeCondition::TargetDirectionDifference);
}

engine::Sequence IngameView::StartCount() {
    const auto frame = [this](int index, bool active) { hud.ShowStartFrame(index, active); };
    frame(4, true);
    co_await engine::Wait(1.0f);
    SoundManager::Instance()->PlaySound("se_racing_start");
    frame(4, false);
    frame(3, true);
    // With frame 4 shown at 0 s and frame 3 at 1 s, this loop shows frames 2, 1 and 0 at 2, 3 and
    // 4 s. Frame 0 is left on and goes away with the fading start panel.
    for (int index = 3; index > 0; --index) {
        co_await engine::Wait(1.0f);
        frame(index, false);
        frame(index - 1, true);
    }
    // A race left during its countdown (the pause popup's restart) does not start.
    if (!status().IsCountdown() || !session().StartDriving())
        co_return;
    // Started but not awaited, so the cars below are released at once while the display slides in.
    StartSequence(ShowIngameUI());
    for (const auto& ref : carAIControlListForRankUpdate) {
        CustomCarAIControl* car = ref.get();
        if (!car)
            continue;
        // Kinematic bodies do not respond to forces, which holds the cars on the grid; the hold
        // has to end before the boost can push them.
        if (auto* body = car->GetComponent<engine::Rigidbody>())
            body->setIsKinematic(false);
        car->Boost(25.0f, 1.0f);
    }
}

engine::Sequence IngameView::ShowIngameUI() {
    co_await engine::Wait(0.5f);
    // The tweens start at 0.5, 0.7, 0.9 s and so on. A missing tween still takes its 0.2 s slot,
    // so the rest keep their rhythm.
    for (std::size_t i = 0; i < hud.startShowingTweeners.size(); ++i) {
        if (i > 0)
            co_await engine::Wait(0.2f);
        if (engine::ui::Tweener* tween = hud.startShowingTweeners[i].get())
            tween->PlayForward();
    }
}

engine::Sequence IngameView::HideIngameUI() {
    // Same order as on the way in, but starting at once and 0.15 s apart.
    for (std::size_t i = 0; i < hud.startShowingTweeners.size(); ++i) {
        if (i > 0)
            co_await engine::Wait(0.15f);
        if (engine::ui::Tweener* tween = hud.startShowingTweeners[i].get())
            tween->PlayReverse();
    }
}

void IngameView::Update() {
    // The race's back key is its own (the base view's would open the quit popup).
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        OnRaceBackKey();
    const float dt = engine::Time::deltaTime();
    ++raceFrame;
    // The start panel fades out once the cars drive.
    if (status().CarsDrive() && hud.startPopup && hud.startPopup->activeSelf())
        hud.FadeStartPopup(dt);
    // The steps below use `UserDriver()` without a null check and rely on this guard.
    if (!status().CarsDrive() || !UserDriver())
        return;
    UpdateDisplay(dt);
    UpdateCamera(dt);
    if (status().IsRacing())
        UpdateRaceChecks(dt);
    if (debugKeys)
        DebugKeys();
}

void IngameView::UpdateDisplay(float) {
    auto* body = UserDriver()->GetComponent<engine::Rigidbody>();
    // Metres per second to km/h: 20 m/s shows as 72. A car without a body reads 0.
    currentSpeed_kmh = body ? glm::length(body->velocity()) * 3.6f : 0.0f;
    if (hud.speedLabel && InterfaceDrawn())
        hud.speedLabel->setText(engine::FormatNumber(currentSpeed_kmh, 1) + "km/h");
    if (SpeedGauge* gauge = hud.speedGauge.get())
        gauge->UpdateSpeed(currentSpeed_kmh);
}

bool IngameView::InterfaceDrawn() const {
    // With no interface system registered the texts are written as if it were drawing.
    const auto* ui = runtime().service<engine::ui::UiSystem>();
    return !ui || ui->drawEachFrame;
}

void IngameView::PlaceChaseTarget(float dt) {
    engine::Node* target = chaseTarget.get();
    engine::Node* car = userCarObject.get();
    if (!target || !car)
        return;
    // A positive `dt` turns the heading gradually; zero takes over the car's yaw directly, as
    // wanted at the start and after a reset.
    if (dt > 0.0f)
        chaseHeading.Step(YawOf(*car), dt);
    else
        chaseHeading.Snap(YawOf(*car));
    // The reverse of `YawOf`, with y held at 0 so the camera's base stays level on slopes: a yaw
    // of 90 gives (1, 0, 0).
    const float radians = chaseHeading.yaw * engine::kDeg2Rad;
    target->SetPositionAndRotation(
        car->position(),
        engine::LookRotation(engine::Vector3(std::sin(radians), 0.0f, std::cos(radians))));
}

void IngameView::UpdateCamera(float dt) {
    // A spinning car turns faster than the chase heading may: the camera stays calm behind it.
    PlaceChaseTarget(dt);
    engine::VirtualCamera* rig = cameraRig.get();
    if (!rig)
        return;
    CustomCarAIControl* user = UserDriver();
    auto* stats = user->GetComponent<CarStatsController>();
    const float limit = stats ? stats->GetSpeedLimit() : 0.0f;
    // The faster the car, the smaller the `screenY` aimed for: 0.75 at rest, 0.69 at half the
    // speed limit, 0.63 at the limit. An unknown limit counts as rest, which also avoids dividing
    // by zero.
    const float target = engine::Lerp(0.75f, 0.63f, limit > 0.0f ? currentSpeed_kmh / limit : 0.0f);
    // Closes a share `dt` of the remaining gap, so a 0.02 s frame covers 2% of it and speed
    // changes do not jolt the picture.
    rig->screenY = engine::Lerp(rig->screenY, target, dt);
    // Widens by one degree a second and does not narrow: from 60 degrees, 65 is reached after 5 s.
    // The height below rises in the same way, one unit a second.
    if (rig->lens.fieldOfView < ingameFOV)
        rig->lens.fieldOfView = MoveTowards(rig->lens.fieldOfView, ingameFOV, dt);
    if (rig->followOffset.y < followOffsetHeight)
        rig->followOffset.y = MoveTowards(rig->followOffset.y, followOffsetHeight, dt);
    const bool boosting = user->boostEffect && user->boostEffect->activeSelf();
    // The ratio runs from 1 to 0 over the boost, so the damping goes from 2.0 through 1.15 at half
    // time to 0.3. The check on the base time keeps the division valid.
    if (boosting && user->currentBoostingTimeBase > 0.0f) {
        // The camera drops back at a boost's start and catches up as it ends.
        rig->damping.z =
            engine::Lerp(0.3f, 2.0f, user->remainBoostingTime / user->currentBoostingTimeBase);
    } else {
        // Without a boost any leftover damping fades by 0.2 a second, so a boost cut short at 1.3
        // takes 5 s to settle.
        rig->damping.z = MoveTowards(rig->damping.z, 0.3f, dt * 0.2f);
    }
}

void IngameView::UpdateRaceChecks(float dt) {
    CustomCarAIControl* user = UserDriver();
    RaceSession& race = session();
    if (hud.labTimeLabel && InterfaceDrawn())
        hud.labTimeLabel->setText(
            FormatLapTime(engine::Time::time() * 1000.0f - user->rankingData.labStartTime));
    // Runs before `LapProgress`, which reads the same `rankingData`.
    UpdateRankData(*user);
    race.raceProgressValue = race.lapLine.LapProgress(user->rankingData);
    if (RaceProgress* progress = hud.raceProgress.get())
        progress->UpdateProgress(race.raceProgressValue);
    race.TimeStall(dt, currentSpeed_kmh, hud.ResetPanelShowing());
    UpdateRank();

    // Starts at 0.3 and reaches 1 once 70% of progress is done. The AI cars' slowing for others
    // thus falls from 0.7 to 0 while their sideways wander grows from 0.3 to 1.
    const float share = engine::Clamp01(race.raceProgressValue + 0.3f);
    // A needle in the corner's zone steers as the automatic driver does, swerving included; out
    // of it the touch alone steers, so a badly steered car runs into what is in its way.
    const bool touchSteers =
        cornerGuide && cornerGuide->node().activeSelf() && !cornerGuide->needleInZone();
    for (const auto& ref : aiCarList) {
        CustomCarAIControl* car = ref.get();
        if (!car)
            continue;
        if (auto* stats = car->GetComponent<CarStatsController>()) {
            stats->SetAvoidOtherCarSlowValue(1.0f - share);
            stats->SetLateralWanderDistanceValue(share);
        }
        // Measured along the track and without sign, so cars ahead and behind count alike for the
        // lights.
        const float gap =
            std::abs(user->rankingData.progressDistance - car->rankingData.progressDistance);
        if (headLightOn) {
            if (engine::Node* lights = car->node().Find("Lights")) {
                // Only the cars near the player light up.
                for (engine::Light* light : lights->GetComponentsInChildren<engine::Light>(true))
                    light->node().SetActive(gap < 120.0f);
            }
        }
        UpdateAICarStatsByProgressCheckPoint(*car);
        // A lower rank number means ahead, so a player in 4th reacts to the 3rd car 15 units away
        // but not to the 5th.
        if (!touchSteers && gap < 20.0f && car->rankingData.rank < race.userRank)
            user->UpdateAvoidTarget(*car);
    }
    // Comes last because it may move the player's car or end the race, and the steps above work on
    // this frame's positions.
    CheckRetire();
}

void IngameView::DebugKeys() {
    if (engine::Input::GetKey(engine::Key::B) && boostControl)
        boostControl->StartBoostGauge(1.0f, 10.0f);
    if (engine::Input::GetKey(engine::Key::R))
        ReturnUserCarToCloseTrackPoint();
}

bool IngameView::OnPressTouchInput(const TouchInfo&) {
    if (raceStarted() && cornerGuide)
        cornerGuide->OnPressGuide();
    return false;
}

void IngameView::OnReleaseTouchInput(const TouchInfo&) {
    if (raceStarted() && cornerGuide)
        cornerGuide->OnReleaseGuide();
}

bool IngameView::raceStarted() const {
    return GameManager::HasInstance() && GameManager::instance()->gameStarted();
}

bool IngameView::finishPanelActive() const {
    // An ended race that was not retired is a finished one. The `session_` check lets controls ask
    // before `Show` has made a session.
    return session_ && status().Ended() && !session_->retired;
}

const RaceStatus& IngameView::status() const {
    return GameManager::instance()->raceStatus;
}

RaceStatus& IngameView::status() {
    return GameManager::instance()->raceStatus;
}

CustomCarAIControl* IngameView::userDriver() const {
    return UserDriver();
}

CustomCarAIControl* IngameView::UserDriver() const {
    // Looked up on each call instead of being stored, so callers get null, not a stale pointer,
    // when the car or its driver component is missing.
    engine::Node* car = userCarObject.get();
    return car ? car->GetComponent<CustomCarAIControl>() : nullptr;
}
