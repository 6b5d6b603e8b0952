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
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_audio.hpp"

namespace {

// Tints the finish panel's rank background for a place that does not pass; passing places get
// white.
const engine::ui::Color kRankBgGrey{0.7058824f, 0.7058824f, 0.7058824f, 1.0f};

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node)
        node->SetActive(active);
}

// Sets every node below the root as well as the root itself, so ShowFinishCamera can turn a whole
// tree off and then bring back the root alone.
void SetActiveTree(engine::Node& root, bool active) {
    root.SetActive(active);
    for (const auto& child : root.children())
        SetActiveTree(*child, active);
}

}  // namespace

// Two grounds put the car back: more than 40 m in a straight line from the tracker's progress
// point, or more than 2 s of slow driving. Both limits are strict. A car without a tracker can be
// caught by the slow timer alone.
void IngameView::CheckRetire() {
    CustomCarAIControl* user = UserDriver();
    auto* tracker = user->GetComponent<engine::WaypointProgressTracker>();
    const bool offTrack =
        tracker && glm::length(user->node().position() - tracker->progressPoint().position) > 40.0f;
    if (offTrack || lowSpeedRetireTime > 2.0f)
        ReturnUserCarToCloseTrackPoint();
}

void IngameView::ReturnUserCarToCloseTrackPoint() {
    // Cleared first, or the next CheckRetire would see the same stall and use up another reset at
    // once.
    lowSpeedRetireTime = 0.0f;
    CustomCarAIControl* user = UserDriver();
    if (!user)
        return;
    // Tested before the count is raised: calls at 0 and 1 put the car back, and the one at 2
    // retires it where it stands.
    if (resetPositionCount >= RESET_POSITION_COUNT) {
        ShowRetirePopup();
        return;
    }
    engine::Node& car = user->node();
    if (auto* body = car.GetComponent<engine::Rigidbody>()) {
        // The car has to restart from rest; speed and spin kept from before would carry it off the
        // point it is put on.
        body->setVelocity(engine::Vector3(0.0f));
        body->setAngularVelocity(engine::Vector3(0.0f));
    }
    if (auto* tracker = car.GetComponent<engine::WaypointProgressTracker>()) {
        // Position first, then heading: LookAt aims from where the car stands, so the reverse
        // order would aim it from the old place.
        car.setPosition(tracker->progressPoint().position);
        if (engine::Node* target = tracker->target.get())
            car.LookAt(target->position());
    }
    if (cornerGuide)
        cornerGuide->HideAndReset();
    resetPositionCount += 1;
    // One mark per allowed reset. After the first reset mark 0 has its UsedSprite on and mark 1
    // has it off; after the second both are on. Marks from RESET_POSITION_COUNT up are hidden.
    for (std::size_t i = 0; i < resetPosistionCountObjecs.size(); ++i) {
        engine::Node* mark = resetPosistionCountObjecs[i].get();
        if (!mark)
            continue;
        const bool shown = static_cast<int>(i) < RESET_POSITION_COUNT;
        mark->SetActive(shown);
        if (engine::Node* used = shown ? mark->Find("UsedSprite") : nullptr)
            used->SetActive(static_cast<int>(i) < resetPositionCount);
    }
    SetActive(resetPositionPopup, true);
    // The car passes through the others until it is back up to speed.
    if (auto* box = car.GetComponent<engine::BoxCollider>())
        box->setEnabled(false);
    // A second reset within 2 s starts the wait afresh; the older sequence would otherwise hide
    // the popup and switch the collider on too early.
    StopSequence("HideResetPositionPopup");
    StartSequence(HideResetPositionPopup(2.0f), "HideResetPositionPopup");
}

// Runs in two equal halves: with a time of 2 s the car gets its push after 1 s, and at 2 s the
// popup goes and the collider returns. The driver is looked up again after each wait, since it may
// be gone by then.
engine::Sequence IngameView::HideResetPositionPopup(float time) {
    co_await engine::Wait(time * 0.5f);
    if (CustomCarAIControl* user = UserDriver()) {
        user->Boost(30.0f, 1.0f);
        ShowBoostEffect(30.0f, 1.0f);
    }
    co_await engine::Wait(time * 0.5f);
    SetActive(resetPositionPopup, false);
    if (CustomCarAIControl* user = UserDriver()) {
        if (auto* box = user->GetComponent<engine::BoxCollider>())
            box->setEnabled(true);
    }
}

// The guard keeps a retirement from replacing a finish or being set up twice. The scheduling
// stands outside it because ScheduleResultView ignores repeated calls itself.
void IngameView::ShowRetirePopup() {
    if (!finishPanelActive() && !(retirePopup && retirePopup->activeSelf())) {
        if (SdkManager::HasInstance())
            SdkManager::Instance()->LogEvent("ingame_retire");
        if (cameraRig)
            cameraRig->follow = nullptr;
        CustomCarAIControl* user = UserDriver();
        // Refreshes the ranking data so that the share of the lap below is for where the car is
        // now, not where the last ranking pass saw it.
        if (user)
            UpdateRankData(*user);
        lastProgress = user ? lapLine.LapProgress(user->rankingData) : 0.0f;
        if (RaceProgress* progress = retirePopupRaceProgress.get())
            progress->UpdateProgress(lastProgress);
        // Rounded to the nearest whole percent: a share of 0.456 reads 46%.
        if (retirePopupProgressLabel)
            retirePopupProgressLabel->setText(
                std::to_string(static_cast<int>(std::lround(lastProgress * 100.0f))) + "%");
        lapTimeUpdate = false;
        // Retiring before the start line holds no place yet: it is the last one.
        if (userRank <= 0)
            userRank = static_cast<int>(carAIControlListForRankUpdate.size());
        SetActive(retirePopup, true);
        if (cornerGuide)
            cornerGuide->HideAndReset();
        if (user)
            user->StopDrive();
    }
    ScheduleResultView();
}

// Cuts to the finish camera for 2.5 s and back, which fits inside the 3 s before the hand-off.
// Without a finish camera it ends at once and leaves the follow camera on.
engine::Sequence IngameView::ShowFinishCamera() {
    engine::Node* camera = finishCamera.get();
    if (!camera)
        co_return;
    // The children come on for the winner alone. For other places the whole tree goes off here,
    // and the SetActive(true) below brings back just the root.
    SetActiveTree(*camera, userRank == 1);
    if (cameraRig)
        cameraRig->node().SetActive(false);
    SetActive(followCamera, false);
    camera->SetActive(true);
    co_await engine::Wait(2.5f);
    if (cameraRig)
        cameraRig->node().SetActive(true);
    SetActive(followCamera, true);
    SetActive(finishCamera, false);
}

// Reads userRank, lapTime and bestLapTime, so these must be final before the call. The panel is
// activated after its texts, colours and tween durations are set, so it does not appear with old
// ones.
void IngameView::ShowResultPopup(bool bestRecord) {
    StartSequence(HideIngameUI(), "HideIngameUI");
    const bool final = GameManager::instance()->raceInfo->raceStep == RaceStep::FINAL;
    const int rank = userRank;
    if (resultPopupRankBgSprite) {
        // Fourth place is the one that differs: white in an earlier round, grey in the final. A
        // rank of 0 is grey too.
        const bool white = rank >= 1 && (rank <= 3 || (rank == 4 && !final));
        resultPopupRankBgSprite->setColor(white ? engine::ui::kWhite : kRankBgGrey);
    }
    if (resultPopupRankLabel)
        resultPopupRankLabel->setText(std::to_string(rank));
    if (resultPopupRankPrifixLabel)
        resultPopupRankPrifixLabel->setText(RankSuffix(rank));
    if (resultPopupBestLapTimeLabel)
        resultPopupBestLapTimeLabel->setText("Best " + FormatLapTime(bestLapTime, ':'));
    if (resultPopupLapTimeLabel)
        resultPopupLapTimeLabel->setText(FormatLapTime(lapTime));
    SetActive(resultPopupNewRecordObject, bestRecord);

    // An exclusive limit: rank 4 passes below 5 but not below 4. It must agree with UpdateRank,
    // which holds the same rule as the last passing place, 4 or 3.
    const int passing = final ? 4 : 5;  // places below this pass the round
    const bool passed = rank < passing;
    if (engine::Node* popup = resultPopup.get()) {
        const float duration = passed ? 0.8f : 1.5f;
        if (engine::Node* deco = popup->Find("RankDecoSprite")) {
            for (auto* tween : deco->GetComponents<engine::ui::Tweener>())
                tween->duration = duration;
        }
        if (engine::Node* win = popup->Find("WinRaceLabel")) {
            // Written even for a failed round, as the label itself is shown on a pass only. In the
            // final, places 2 and 3 read "The Winner!".
            if (auto* label = win->GetComponent<engine::ui::Label>())
                label->setText(!final ? "Advanced to the Next Round!"
                                      : (rank == 1 ? "The Champion!" : "The Winner!"));
            for (auto* tween : win->GetComponents<engine::ui::Tweener>())
                tween->duration = duration;
            win->SetActive(passed);
        }
        if (engine::Node* particle = popup->Find("RankParticle"))
            particle->SetActive(passed);
        popup->SetActive(true);
    }
    if (cornerGuide)
        cornerGuide->HideAndReset();
    SoundManager::Instance()->PlaySound("se_racing_finish");
    ScheduleResultView();
}

void IngameView::ScheduleResultView() {
    // The hand-off runs once per race, whichever of finish and retirement came first.
    if (resultViewScheduled_)
        return;
    // Set before the delay starts, so ended() is already true during the 3 s and OnClickPause
    // refuses to open the pause popup.
    resultViewScheduled_ = true;
    Invoke([this] { ShowResultView(); }, 3.0f);
}

// The history has to be complete before the mission popup opens, because the popup is handed this
// same object to work from.
void IngameView::ShowResultView() {
    // The visible retire panel is what marks a retirement here; hiding it during the 3 s would
    // make the race count as finished.
    const bool retire = retirePopup && retirePopup->activeSelf();
    CustomCarAIControl* user = UserDriver();
    GameManager& game = *GameManager::instance();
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
    WriteResultToProfile(retire);
    resultViewShown_ = true;

    const int rank = userRank;
    const float progress = retire ? lastProgress : 0.0f;
    // Holds copies of the values instead of the view, because it may run much later, when the
    // popup closes. The race info is fetched at that moment.
    const auto showResult = [retire, rank, progress] {
        auto* view = UIManager::instance()->ShowView<RaceResultScreen>("ResultView");
        if (view)
            view->Show(retire, rank, GameManager::instance()->raceInfo, progress);
    };
    // The result screen waits for the mission popup to close; if that popup cannot be had, the
    // screen opens directly so the race still ends in it.
    auto* popup = UIManager::instance()->ShowPopup<MissionReservePopup>("DailyMissionPopup");
    if (popup)
        popup->ShowWithReserve(history).SetCloseAction(showResult);
    else
        showResult();
}

// A retirement leaves the profile untouched: no trophy, history, race count or save. A finish
// makes its changes first and stores them with one SaveUser at the end.
void IngameView::WriteResultToProfile(bool retire) {
    if (retire)
        return;
    GameManager& game = *GameManager::instance();
    User& user = *game.user;
    const RaceInfo& raceInfo = *game.raceInfo;
    const int raceId = raceInfo.raceData ? raceInfo.raceData->raceId : 0;
    if (raceInfo.raceStep == RaceStep::FINAL && userRank >= 1 && userRank <= 3) {
        std::shared_ptr<RaceAward> award;
        for (const auto& entry : user.raceAwardList) {
            if (entry->raceId == raceId)
                award = entry;
        }
        // The first podium in a race's final creates its award entry; later ones find it by race
        // id and raise its counters.
        if (!award) {
            award = std::make_shared<RaceAward>();
            award->raceId = raceId;
            user.raceAwardList.push_back(award);
        }
        int& trophies = userRank == 1   ? award->goldTrophyCount
                        : userRank == 2 ? award->silverTrophyCount
                                        : award->bronzeTrophyCount;
        trophies += 1;
    }
    // The newest entry is overwritten, none is added; with an empty list the history stays empty.
    if (!user.raceHistoryList.empty()) {
        RaceHistory& entry = *user.raceHistoryList.back();
        entry.raceId = raceId;
        entry.raceStep = raceInfo.raceStep;
        entry.rank = userRank;
    }
    user.raceCount += 1;
    game.SaveUser();
}

// The cast goes by number, so both enums must keep the same values; reordering one alone would
// pick the wrong tutorial.
void IngameView::OnTutorialTriggered(TutorialTriggerType type) {
    tutorials.OnTutorialTriggered(static_cast<TutorialPopup::TutorialType>(type));
}

// Also reached from the back key and from a focus loss with no popup open. Time stands still until
// the popup's close action sets the scale to 1, whatever it was before.
void IngameView::OnClickPause() {
    // Once the race is over its result is on the way; leaving then would lose it.
    if (ended())
        return;
    SoundManager::Instance()->PlaySound("se_normal_btn");
    if (PopupBase* popup = UIManager::instance()->ShowPopup("PausePopup"))
        popup->SetCloseAction([] { engine::Time::setTimeScale(1.0f); });
    engine::Time::setTimeScale(0.0f);
    // The engine sound comes back by itself once the game runs again.
    if (CustomCarAudio::HasInstance())
        CustomCarAudio::Instance()->StopSound();
}

// The force plays no part here, only the time. A boost during another restarts the effect, so the
// earlier sequence cannot switch it off midway.
void IngameView::ShowBoostEffect(float, float forceTime) {
    StopSequence("ActiveAndHideBoostEffect");
    StartSequence(ActiveAndHideBoostEffect(forceTime), "ActiveAndHideBoostEffect");
}

// The effect outlasts the boost by half a second: the 1 s boost after a reset shows for 1.5 s. The
// blur helper finds the camera anew on each call, as it may have changed during the wait.
engine::Sequence IngameView::ActiveAndHideBoostEffect(float forceTime) {
    const auto blur = [this](bool on) {
        engine::Node* camera = followCamera.get();
        auto* lens = camera ? camera->GetComponent<engine::Camera>() : nullptr;
        if (lens && lens->postProcessProfile)
            lens->postProcessProfile->motionBlur.enabled = on;
    };
    blur(true);
    SetActive(boostEffect, true);
    SoundManager::Instance()->PlaySound("se_manual_boost_use");
    if (speedGauge)
        speedGauge->PlayNeedleTween();
    co_await engine::Wait(forceTime + 0.5f);
    blur(false);
    SetActive(boostEffect, false);
    if (speedGauge)
        speedGauge->StopNeedleTween();
}

// Retiring hides the guide once; this check keeps a corner trigger passed afterwards from bringing
// it back over the panel.
void IngameView::ShowCornerGuide(CornerType cornerType) {
    if (cornerGuide && !(retirePopup && retirePopup->activeSelf()))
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
    if (nitroBoostUI)
        nitroBoostUI->UpdateNitroBoost(increaseAmount * 1.5f);
}

void IngameView::JumpUserCar() {
    if (landingControl)
        landingControl->Jump();
}

void IngameView::NitroBoost(float forceAmount, float forceTime) {
    nitroBoostUsed += 1;
    if (CustomCarAIControl* user = UserDriver())
        user->Boost(forceAmount, forceTime, true);
    ShowBoostEffect(forceAmount, forceTime);
}
