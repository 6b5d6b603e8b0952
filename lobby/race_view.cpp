/*
 * Builds the lobby scene and decides what happens on top of it. Show first settles an unfinished
 * round, then takes the race from the game manager, loads stage and light, places the cars and
 * fills the labels. Only then does it choose between the winner popup, the daily popups, the
 * review popup and an automatic restart. Car changes go through CreateCar again, and the start
 * button passes stage and cars to StartRace. Close actions and delayed calls hold a Ref to the
 * view and test it before use.
 */
#include "lobby/race_view.hpp"

#include "daily/daily_reward_popup.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/light.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_manager.hpp"
#include "game/round_pass.hpp"
#include "game/save_transaction.hpp"
#include "game/saved_state.hpp"
#include "lobby/daily_auto_show.hpp"
#include "lobby/grand_prix_flow.hpp"
#include "lobby/race_object.hpp"
#include "services/light_map_switcher.hpp"
#include "services/light_time_zone_enum_helper.hpp"
#include "services/sound_manager.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_audio.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace {

// The body is looked up under the car data's name, so the data must belong to the car that was
// placed.
engine::ui::Tweener* BodyTween(engine::Node& car, const CarData& carData) {
    engine::Node* body = car.Find("Mesh/" + carData.name + "/Body");
    return body ? body->GetComponent<engine::ui::Tweener>() : nullptr;
}

// Counterpart of CreateCar, which switches the body tween off while the car stands in the lobby.
void EnableBodyTween(engine::Node* car, const std::shared_ptr<CarData>& carData) {
    if (!car || !carData)
        return;
    if (engine::ui::Tweener* tween = BodyTween(*car, *carData))
        tween->setEnabled(true);
}

}  // namespace

void RaceView::Show() {
    GameManager& game = *GameManager::instance();
    if (CustomCarAudio::HasInstance())
        CustomCarAudio::Instance()->StopSound();
    SoundManager::Instance()->PlayBGM("bgm_lobby");
    game.raceStatus.Reset();
    // Read before the reward and the round change below, which can alter the race it is judged by.
    // A passed final is not advanced here, because ResumePassedRound still needs its record.
    const bool winnerPending =
        RoundPassPending(*game.raceInfo) && game.raceInfo->raceStep == RaceStep::FINAL;
    // What a race counted before a quit left undone: its plain reward, then the next round.
    if (game.RaceRewardDue())
        game.CollectRaceReward(1);
    if (RoundPassPending(*game.raceInfo) && !winnerPending)
        game.AdvanceToNextRound();
    // Taken after the possible round change, so stage, cars and labels below all belong to the
    // round now open.
    raceInfo = game.raceInfo;

    LoadStage();
    UpdateLightTimeZone();
    // CreateCar appends to aiCarList, so a second pass would double the opponents.
    if (!aiCarsCreated_) {
        aiCarsCreated_ = true;
        for (int i = 0; i < static_cast<int>(raceInfo->aiCarDataList.size()); ++i)
            CreateCar(i, raceInfo->aiCarDataList[i], false);
    }
    // The player takes the last grid position: with 8 cars that is index 7.
    CreateCar(raceInfo->raceCarCount - 1, game.GetSelectedUserCar(), true);
    UpdateUI();
    // Before a daily reward is granted, so the header counts it up from the old balance.
    UIManager::instance()->UpdateCurrency(false);
    RedDotNotifier::instance()->RefreshRedDot();
    ViewBase::Show();

    // Leaves before the daily check, so the saved moment stays untouched and a later show can
    // still open the daily popups.
    if (winnerPending && ResumePassedRound())
        return;
    engine::KeyValueStore& store = SavedStore();
    const engine::DateTime now = engine::Clock::LocalNow();
    // The two cases that open daily popups return here; the review check then follows from the
    // popups' close actions.
    switch (DecideDailyAutoShow(store.FindString(kAutoShownKey), now)) {
        case DailyAutoShow::FirstRun:
            ShowDailyPopups(true);
            return;
        case DailyAutoShow::NewDay:
            ShowDailyPopups(false);
            return;
        case DailyAutoShow::Restamp:
            store.SetString(kAutoShownKey, now.ToString());
            break;
        case DailyAutoShow::SameDay:
            break;
    }
    CheckAndShowAppReview();
    if (game.autoRestart) {
        // Cleared before the delayed call, so one request starts one race at most.
        game.autoRestart = false;
        // Not from inside this show: the view switch that is showing the lobby would turn the
        // lobby's header and footer back on over the race once the race view had taken over.
        const engine::Ref<RaceView> self(this);
        Invoke(
            [self] {
                // By the time this runs the view may be gone or another view may be on screen.
                if (self && UIManager::instance()->GetCurrentView() == self.get())
                    self->OnClickStart();
            },
            0.0f);
    }
}

// Falls back to place 1 when the round has no record. The index is the current step, so this must
// run before the race moves on.
bool RaceView::ResumePassedRound() {
    const auto& records = raceInfo->records;
    const auto& record = records[static_cast<std::size_t>(raceInfo->raceStep)];
    return ShowWinnerAndNextRace(record ? record->rank : 1);
}

// The reward is granted before any popup opens, so closing or missing a popup does not affect the
// payment.
void RaceView::ShowDailyPopups(bool firstRun) {
    GameManager& game = *GameManager::instance();
    UIManager& ui = *UIManager::instance();
    const engine::Ref<RaceView> self(this);
    {
        // Counted, paid and stamped together: a run killed in between must not use up the day
        // without its reward.
        SaveTransaction transaction;
        DailyRewardPopup::GrantDay(game.CountAttendanceDay());
        SavedStore().SetString(kAutoShownKey, engine::Clock::LocalNow().ToString());
    }
    // Tested after today has been counted: at a count of 7 the reward popup still opens, from 8 on
    // the missions open directly.
    if (game.user->attendanceCount > 7) {
        if (PopupBase* missions = ui.ShowPopup(Popups::DailyMission))
            missions->SetCloseAction([self] {
                if (self)
                    self->CheckAndShowAppReview();
            });
    } else if (PopupBase* reward = ui.ShowPopup(Popups::DailyReward)) {
        reward->SetCloseAction([self, firstRun] {
            if (!self)
                return;
            // On the first run the chain ends with the review check; on other days the mission
            // popup comes in between.
            if (firstRun) {
                self->UpdateUI();
                self->RefreshSelectCar();
                self->CheckAndShowAppReview();
            } else {
                self->StartSequence(self->ShowDailyMissionPopup());
            }
        });
    }
    // The day's popups take the place of an automatic restart, and the request must not linger
    // until a later show.
    game.autoRestart = false;
}

engine::Sequence RaceView::ShowDailyMissionPopup() {
    co_await engine::Wait(0.1f);
    const engine::Ref<RaceView> self(this);
    if (PopupBase* missions = UIManager::instance()->ShowPopup(Popups::DailyMission))
        missions->SetCloseAction([self] {
            if (self)
                self->CheckAndShowAppReview();
        });
    // Runs while the mission popup is open, so the lobby behind it already shows a car that the
    // reward may have added.
    UpdateUI();
    RefreshSelectCar();
}

void RaceView::LoadStage() {
    // Keeps the stage across shows; if loading gave null, the next show tries again.
    if (stageObject)
        return;
    stageObject = LoadRaceStage(*raceInfo);
}

void RaceView::UpdateLightTimeZone() {
    const LightTimeZone zone = raceInfo->lightTimeZone;
    // Must be set before CreateCar, which passes it on when it places a car.
    headLightOn = LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(zone);
    engine::Node* lights =
        stageObject ? stageObject->Find("Lights/" + std::string(MemberName(zone))) : nullptr;
    if (lights)
        lights->SetActive(true);
    // Stays null when the stage has no node for this zone; the light map is changed all the same.
    engine::Light* sun = lights ? lights->GetComponentInChildren<engine::Light>() : nullptr;
    LightMapSwitcher::instance()->ChangeLightMap(zone, sun);
}

void RaceView::CreateCar(int positionIndex, const std::shared_ptr<CarData>& carData,
                         bool isUserCar) {
    engine::Node* car = stageObject && carData
                            ? PlaceCarOnGrid(*stageObject, *raceInfo, positionIndex, carData,
                                             isUserCar, headLightOn)
                            : nullptr;
    if (!car) {
        // An opponent that could not be placed still takes a slot, because OnClickStart pairs
        // aiCarList with aiCarDataList by index. A failed player car leaves the previous one
        // standing.
        if (!isUserCar)
            aiCarList.emplace_back(nullptr);
        return;
    }
    if (auto* collider = car->GetComponent<engine::Collider>())
        collider->setMaterial(isUserCar ? userCarPhysicMaterial : aiCarPhysicMaterial);
    if (engine::ui::Tweener* tween = BodyTween(*car, *carData))
        tween->setEnabled(false);
    if (!isUserCar) {
        aiCarList.emplace_back(car->GetComponent<CustomCarAIControl>());
        return;
    }
    auto& pop = car->AddComponent<engine::ui::TweenScale>();
    pop.from = car->localScale();
    pop.to = car->localScale() * 1.1f;
    pop.duration = 0.2f;
    pop.ignoreTimeScale = false;
    // Out to 1.1 times and back: the car must race at its own size.
    const engine::AnimationCurve& curve = GameManager::instance()->carChangeTweenCurve;
    // The default curve rises from 0 to 1 at half time and falls back to 0. Over 0.2 s a car of
    // scale 1 reaches 1.1 after 0.1 s and is back at 1 at the end.
    pop.curve =
        curve.empty()
            ? engine::AnimationCurve(
                  {{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}})
            : curve;
    pop.PlayForward();
    // The old car goes only once its replacement stands; camera and audio below are then pointed
    // at the new one.
    if (userCarObject)
        engine::Object::Destroy(userCarObject.get());
    userCarObject = car;
    if (engine::VirtualCamera* rig = cameraRig.get()) {
        if (engine::Node* focus = car->Find("Helpers/CameraFocusPoint"))
            rig->node().SetPositionAndRotation(focus->position(), focus->rotation());
        rig->follow = car;
        rig->lookAt = car;
    }
    CustomCarAudio::Instance()->m_CarController = car->GetComponent<CustomCarController>();
}

void RaceView::UpdateUI() {
    if (raceObject)
        raceObject->UpdateUI(*raceInfo);
    const User& user = *GameManager::instance()->user;
    const RaceAward* award = nullptr;
    // If several entries match, the last one counts; with no match the trophies show 0.
    for (const auto& entry : user.raceAwardList) {
        if (entry && raceInfo->raceData && entry->raceId == raceInfo->raceData->raceId)
            award = entry.get();
    }
    const int trophies[] = {award ? award->goldTrophyCount : 0,
                            award ? award->silverTrophyCount : 0,
                            award ? award->bronzeTrophyCount : 0};
    for (std::size_t i = 0; i < trophyLabels.size() && i < 3; ++i) {
        if (trophyLabels[i])
            trophyLabels[i]->setText(std::to_string(trophies[i]));
    }
    const bool several = user.userCarList.size() > 1;
    if (nextCarButton)
        nextCarButton->SetActive(several);
    if (prevCarButton)
        prevCarButton->SetActive(several);
}

void RaceView::RefreshSelectCar() {
    CreateCar(raceInfo->raceCarCount - 1, GameManager::instance()->GetSelectedUserCar(), true);
}

void RaceView::OnClickNextCar() {
    // The selection changes first, because RefreshSelectCar reads the selected car from the game
    // manager.
    GameManager::instance()->SetNextUserCar();
    RefreshSelectCar();
    SoundManager::Instance()->PlaySound("se_normal_btn");
}

void RaceView::OnClickPrevCar() {
    GameManager::instance()->SetPrevUserCar();
    RefreshSelectCar();
    SoundManager::Instance()->PlaySound("se_normal_btn");
}

void RaceView::OnClickStart() {
    if (!stageObject)
        return;
    SoundManager::Instance()->PlaySound("se_race_btn");
    GameManager& game = *GameManager::instance();
    // Bounded by both lists, since each driver is matched with the car data at the same index.
    for (int i = 0; i < static_cast<int>(aiCarList.size()) &&
                    i < static_cast<int>(raceInfo->aiCarDataList.size());
         ++i) {
        if (CustomCarAIControl* driver = aiCarList[i].get())
            EnableBodyTween(&driver->node(), raceInfo->aiCarDataList[i]);
    }
    EnableBodyTween(userCarObject.get(), game.GetSelectedUserCar());
    RaceGrid grid{aiCarList, userCarObject};
    StartRace(*stageObject, grid);
}

void RaceView::CheckAndShowAppReview() {
    GameManager& game = *GameManager::instance();
    const engine::KeyValueStore& store = SavedStore();
    const int raceCount = game.user->raceCount;
    const float average = game.GetRecentAverageRankFiveRace();
    // Asks only after at least 10 races, with an average place of 4 or better, and 10 races after
    // the stored count. With 15 stored, 24 races are too few and 25 are enough.
    if (store.GetInt("app_review_pass") == 0 && raceCount >= 10 && average <= 4.0f &&
        raceCount - store.GetInt("last_app_review_pass_race_count") >= 10) {
        UIManager::instance()->ShowPopup(Popups::AppReview);
        // Keeps Show, which tests this flag right after the check, from starting a race under the
        // popup.
        game.autoRestart = false;
    }
}
