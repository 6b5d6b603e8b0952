// The race view's resets, retirement, finish, hand-off of the result, tutorials, pause and the
// boost effect, and the forwarders to the controls.

#include <cmath>

#include "engine/camera/virtual_camera.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/game_manager.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/ingame_view.hpp"
#include "race/lap_time_format.hpp"
#include "race/race_result_screen.hpp"
#include "services/sdk_manager.hpp"
#include "services/sound_manager.hpp"
#include "ui/mission_reserve_popup.hpp"
#include "ui/pause_popup.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_audio.hpp"

namespace {

// Sets the flag on the whole subtree, since a node's `SetActive` leaves its children's own flags
// as they were.
void SetActiveTree(engine::Node& root, bool active) {
    root.SetActive(active);
    for (const auto& child : root.children())
        SetActiveTree(*child, active);
}

}  // namespace

void IngameView::CheckRetire() {
    CustomCarAIControl* user = UserDriver();
    auto* tracker = user->GetComponent<engine::WaypointProgressTracker>();
    // Off track means more than 40 units from the tracker's progress point. A car without a
    // tracker is not judged by distance.
    const bool offTrack =
        tracker && glm::length(user->node().position() - tracker->progressPoint().position) > 40.0f;
    if (session().NeedsPutBack(offTrack))
        ReturnUserCarToCloseTrackPoint();
}

void IngameView::ReturnUserCarToCloseTrackPoint() {
    // A trigger contact after the finish (or after the race was left) puts nothing back.
    if (!session_ || !status().UnderWay())
        return;
    CustomCarAIControl* user = UserDriver();
    if (!user)
        return;
    // A refused reset means they are used up, so the race ends in retirement and the car stays
    // where it is.
    if (!session().TakeReset()) {
        ShowRetirePopup();
        return;
    }
    engine::Node& car = user->node();
    // Both velocities are cleared before the move, or the car would carry its old slide and spin
    // onto the track.
    if (auto* body = car.GetComponent<engine::Rigidbody>()) {
        body->setVelocity(engine::Vector3(0.0f));
        body->setAngularVelocity(engine::Vector3(0.0f));
    }
    // Puts the car on the last progress point and turns it to the tracker's target, so the boost
    // that follows pushes it along the course.
    if (auto* tracker = car.GetComponent<engine::WaypointProgressTracker>()) {
        car.setPosition(tracker->progressPoint().position);
        if (engine::Node* target = tracker->target.get())
            car.LookAt(target->position());
    }
    PlaceChaseTarget(0.0f);  // back behind the car as it drives on
    if (cornerGuide)
        cornerGuide->HideAndReset();
    hud.ShowResetPanel(session().resetPositionCount, RESET_POSITION_COUNT);
    // The car passes through the others until it is back up to speed.
    if (auto* box = car.GetComponent<engine::BoxCollider>())
        box->setEnabled(false);
    // A second reset within 2 s must cancel the first timer, which would otherwise hide the new
    // panel and switch the collider back on too early.
    StopSequence(hideResetPopupSequence_);
    hideResetPopupSequence_ = StartSequence(HideResetPositionPopup(2.0f));
}

engine::Sequence IngameView::HideResetPositionPopup(float time) {
    // With `time` at 2 the car stands for 1 s, is boosted, and at 2 s the panel goes and the
    // collider returns. The driver is fetched again after each wait because the car may be gone by
    // then.
    co_await engine::Wait(time * 0.5f);
    if (CustomCarAIControl* user = UserDriver()) {
        user->Boost(30.0f, 1.0f);
        ShowBoostEffect(30.0f, 1.0f);
    }
    co_await engine::Wait(time * 0.5f);
    SetActive(hud.resetPositionPopup, false);
    if (CustomCarAIControl* user = UserDriver()) {
        if (auto* box = user->GetComponent<engine::BoxCollider>())
            box->setEnabled(true);
    }
}

void IngameView::ShowRetirePopup() {
    // Once finished or retired (or left) the race has its end already.
    if (!session_ || !status().UnderWay())
        return;
    CustomCarAIControl* user = UserDriver();
    // Refreshes the ranking data first, so the progress handed to `Retire` is that of this moment,
    // not of the last racing frame.
    if (user)
        UpdateRankData(*user);
    // A refusal stops here, which keeps the panel, the event and the scheduled result from
    // happening twice.
    if (!session().Retire(user ? session().lapLine.LapProgress(user->rankingData) : 0.0f))
        return;
    if (SdkManager::HasInstance())
        SdkManager::Instance()->LogEvent("ingame_retire");
    // Without a follow target the rig stops trailing the car; `lookAt` still points at it.
    if (cameraRig)
        cameraRig->follow = nullptr;
    hud.ShowRetirePanel(session().lastProgress);
    if (cornerGuide)
        cornerGuide->HideAndReset();
    if (user)
        user->StopDrive();
    ScheduleResultView();
}

engine::Sequence IngameView::ShowFinishCamera() {
    engine::Node* camera = finishCamera.get();
    if (!camera)
        co_return;
    // The camera's children are switched on for a win and off for other places. The camera node
    // itself is activated below in either case, so the shot plays for any rank.
    SetActiveTree(*camera, session().userRank == 1);
    if (cameraRig)
        cameraRig->node().SetActive(false);
    SetActive(followCamera, false);
    camera->SetActive(true);
    // The shot lasts 2.5 s, within the 3 s before the result is handed on, and then the race
    // cameras take over again. References are checked again after the wait.
    co_await engine::Wait(2.5f);
    if (cameraRig)
        cameraRig->node().SetActive(true);
    SetActive(followCamera, true);
    SetActive(finishCamera, false);
}

void IngameView::ShowResultPopup(bool bestRecord) {
    // Not awaited: the race display slides out while the finish panel is already coming up.
    StartSequence(HideIngameUI());
    const bool final = GameManager::instance()->raceInfo->raceStep == RaceStep::FINAL;
    const RaceSession& race = session();
    hud.ShowFinishPanel(race.userRank, final, race.lapTime, race.bestLapTime, bestRecord);
    if (cornerGuide)
        cornerGuide->HideAndReset();
    SoundManager::Instance()->PlaySound("se_racing_finish");
    ScheduleResultView();
}

void IngameView::ScheduleResultView() {
    // Called once per race: only the first of finish and retirement ends it.
    Invoke([this] { ShowResultView(); }, 3.0f);
}

void IngameView::ShowResultView() {
    // The session decides whether the result may be handed on; when it refuses, nothing is
    // counted, logged or shown.
    if (!session().HandOff())
        return;
    const bool retire = session().retired;
    const int userRank = session().userRank;
    const std::shared_ptr<RaceActionHistory>& history = session().history;
    CustomCarAIControl* user = UserDriver();
    GameManager& game = *GameManager::instance();
    // The history is completed here before the events, the race count and the mission popup use
    // it.
    history->crashCarCount = user ? user->userCarCrashCount : 0;
    history->raceStep = game.raceInfo->raceStep;
    history->rank = userRank;
    history->retire = retire;
    if (SdkManager::HasInstance()) {
        SdkManager& sdk = *SdkManager::Instance();
        sdk.LogEvent("ingame_boost", "appearance", history->boostAppearanceCount);
        sdk.LogEvent("ingame_boost", "good", history->goodBoostCount);
        sdk.LogEvent("ingame_boost", "perfect", history->perfectBoostCount);
        sdk.LogEvent("ingame_landing_boost", "appearance", history->landingBoostCount);
        sdk.LogEvent("ingame_landing_boost", "success", history->landingBoostSuccessCount);
    }
    // A finished race passes 0; the progress has a value for retirements alone.
    const float progress = retire ? session().lastProgress : 0.0f;
    game.CountRaceResult(userRank, retire, session().lapTime, progress);

    const int rank = userRank;
    // Captures values rather than `this`, because it runs when the mission popup closes, long
    // after this method has returned.
    const auto showResult = [retire, rank, progress] {
        auto* view = UIManager::instance()->ShowView<RaceResultScreen>(Views::Result);
        if (view)
            view->Show(retire, rank, GameManager::instance()->raceInfo, progress);
    };
    auto* popup = UIManager::instance()->ShowPopup<MissionReservePopup>(Popups::DailyMission);
    // The result screen opens when the popup closes, or at once if there is no popup, so the race
    // still reaches its result.
    if (popup)
        popup->ShowWithReserve(history).SetCloseAction(showResult);
    else
        showResult();
}

void IngameView::OnTutorialTriggered(TutorialTriggerType type) {
    // A plain cast between two enums: their values must stay in step when a tutorial is added to
    // either.
    tutorials.OnTutorialTriggered(static_cast<TutorialPopup::TutorialType>(type));
}

void IngameView::OnClickPause() {
    // Once the race is over its result is on the way; leaving then would lose it.
    if (!session_ || ended() || status().IsPaused() || !status().Pause(PauseCause::Menu))
        return;
    SoundManager::Instance()->PlaySound("se_normal_btn");
    if (auto* popup = UIManager::instance()->ShowPopup<PausePopup>(Popups::Pause)) {
        // The popup's actions hold a `Ref`, not a bare pointer, so they can test whether the view
        // still exists.
        const engine::Ref<IngameView> self(this);
        popup->SetCloseAction([self] {
            // The phase resumes if the race is still paused; after leaving it is not, and is left
            // alone.
            if (self && self->status().IsPaused())
                self->status().Resume(PauseCause::Menu);
            // Done whether or not the view remains, or whatever comes next would start with time
            // standing still.
            engine::Time::setTimeScale(1.0f);
        });
        popup->leaveAction = [self] { return self && self->LeaveRace(); };
    }
    engine::Time::setTimeScale(0.0f);
    // The engine sound comes back by itself once the game runs again.
    if (CustomCarAudio::HasInstance())
        CustomCarAudio::Instance()->StopSound();
}

bool IngameView::LeaveRace() {
    // Once the phase is `Left`, a countdown still running ends without releasing the cars, and
    // later resets or retirements do nothing.
    return status().Enter(RacePhase::Left);
}

void IngameView::ShowBoostEffect(float, float forceTime) {
    // Cancels the earlier timer so it cannot cut a new effect short: with 1 s boosts at 0 and 0.8
    // s, the effect ends at 2.3 s instead of 1.5 s.
    StopSequence(boostEffectSequence_);
    boostEffectSequence_ = StartSequence(ActiveAndHideBoostEffect(forceTime));
}

engine::Sequence IngameView::ActiveAndHideBoostEffect(float forceTime) {
    const auto blur = [this](bool on) {
        engine::Node* camera = followCamera.get();
        auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        if (lens && lens->postProcessProfile)
            lens->postProcessProfile->motionBlur.enabled = on;
    };
    blur(true);
    SetActive(hud.boostEffect, true);
    SoundManager::Instance()->PlaySound("se_manual_boost_use");
    if (hud.speedGauge)
        hud.speedGauge->PlayNeedleTween();
    // The effect outlasts the push by half a second, so a 1 s boost keeps blur, effect node and
    // needle tween on for 1.5 s.
    co_await engine::Wait(forceTime + 0.5f);
    blur(false);
    SetActive(hud.boostEffect, false);
    if (hud.speedGauge)
        hud.speedGauge->StopNeedleTween();
}

void IngameView::ShowCornerGuide(CornerType cornerType) {
    // A corner trigger reached while the car rolls out after retiring must not open the guide over
    // the retire panel.
    if (cornerGuide && !hud.RetirePanelShowing())
        cornerGuide->ShowGuide(cornerType);
}

void IngameView::HideCornerGuide() {
    if (cornerGuide)
        cornerGuide->HideAndReset();
}

void IngameView::StartBoostGauge(float boostReadyTime, float boostForce) {
    if (boostControl)
        boostControl->StartBoostGauge(boostReadyTime, boostForce);
}

void IngameView::UpdateNitroBoost(float increaseAmount) {
    // Every charge that goes through the race is worth half as much again.
    if (hud.nitroBoostUI)
        hud.nitroBoostUI->UpdateNitroBoost(increaseAmount * 1.5f);
}

void IngameView::JumpUserCar() {
    if (landingControl)
        landingControl->Jump();
}

void IngameView::NitroBoost(float forceAmount, float forceTime) {
    // Counted per call, before the driver lookup. The push and the visual effect share
    // `forceTime`, so they start together and the effect fades out last.
    nitroBoostUsed += 1;
    if (CustomCarAIControl* user = UserDriver())
        user->Boost(forceAmount, forceTime, true);
    ShowBoostEffect(forceAmount, forceTime);
}
