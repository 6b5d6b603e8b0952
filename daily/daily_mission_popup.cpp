/*
 * Fills the mission rows and the all-clear row from the saved state, and carries out collect
 * presses, race counting and the refresh by ad. TakeMissions fetches the missions and records into
 * members, and the drawing methods read those, so a collect, a race count or a refresh takes them
 * again before redrawing. The entrance, the race progress and the refresh run as timed sequences.
 * While an ad or its delay is running, refreshPending_ blocks another request and tells OnDisable
 * that the touch cover has to come down.
 */
#include "daily/daily_mission_popup.hpp"

#include <algorithm>

#include "daily/daily_mission_object.hpp"
#include "daily/daily_mission_roulette.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/sequence.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/tween.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "ui/button_sound.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/header_ui.hpp"
#include "ui/rewarded_ad_request.hpp"
#include "ui/ui_manager.hpp"

namespace {

constexpr float kEntranceStep = 0.12f;  // seconds between the entrance tweens
constexpr float kReservedStep = 0.6f;   // seconds between the end-of-race steps
constexpr float kAdCloseDelay = 0.2f;   // an ad's close is acted on this much later

void SetText(engine::ui::Label* label, const std::string& text) {
    if (label)
        label->setText(text);
}

}  // namespace

// Missions and records are taken together because RecordOf pairs them by id; a new list beside old
// records could show a mission with the wrong progress or none.
void DailyMissionPopup::TakeMissions() {
    GameManager& game = *GameManager::instance();
    dailyMissions = game.GetDailyMission();
    userDailyMissions = game.user->userDailyMissions;
}

// Null means the mission has no record yet, which the rows draw as zero progress.
std::shared_ptr<UserDailyMission> DailyMissionPopup::RecordOf(int missionId) const {
    for (const auto& record : userDailyMissions) {
        if (record->missionId == missionId)
            return record;
    }
    return nullptr;
}

// Rows are filled and tweens rewound before PopupBase::Show, so the popup doesn't open on its
// previous contents. The reserved race is cleared too, so a plain opening has none to count.
void DailyMissionPopup::Show() {
    watchedFullAd = false;
    reservedRaceActionHistory = nullptr;
    TakeMissions();
    UpdateMission();
    // The popup opens on its rows; a spin the last close cut short is over.
    if (dailyMissionRoulette)
        dailyMissionRoulette->node().SetActive(false);
    for (const auto& tween : enableTweens) {
        if (tween)
            tween->ResetToBeginning();
    }
    PopupBase::Show();
    // An entrance still running from an earlier opening would play the tweens out of step with the
    // new one.
    StopSequence(entranceSequence_);
    entranceSequence_ = StartSequence(PlayEntrance());
}

engine::Sequence DailyMissionPopup::PlayEntrance() {
    for (const auto& tween : enableTweens) {
        // The wait comes before each tween, the first included, so the third starts at 0.36 s. An
        // empty entry still uses up its step.
        co_await engine::Wait(kEntranceStep);
        if (tween)
            tween->PlayForward();
    }
}

MissionReservePopup& DailyMissionPopup::ShowWithReserve(
    std::shared_ptr<const RaceActionHistory> raceActionHistory) {
    if (HeaderUI* header = UIManager::instance()->headerUI.get()) {
        header->node().SetActive(true);
        header->SetButtonOption({});
    }
    // Draws the rows with the progress from before the race, which gives the later animation its
    // starting point. It also clears the reserved history, so the history can only be stored after
    // it.
    Show();
    reservedRaceActionHistory = std::move(raceActionHistory);
    // The race is counted at once, while the rows keep their old picture until
    // ShowReservedProgress reaches them.
    UpdateMissionReserved();
    StartSequence(ShowReservedProgress());
    return *this;
}

void DailyMissionPopup::UpdateMissionReserved() {
    if (!reservedRaceActionHistory)
        return;
    const RaceActionHistory& race = *reservedRaceActionHistory;
    GameManager::instance()->CountRaceMissions(race);
}

// The rows start animating at 0.6 s. Each row then waits 0.6 s of its own, so the gauges begin to
// move at about the time the all-clear row is updated.
engine::Sequence DailyMissionPopup::ShowReservedProgress() {
    co_await engine::Wait(kReservedStep);
    // A count may have found yesterday's missions expired and drawn new ones.
    TakeMissions();
    for (std::size_t i = 0; i < missionObjects.size(); ++i) {
        DailyMissionObject* row = missionObjects[i].get();
        if (!row)
            continue;
        if (i >= dailyMissions.size()) {
            row->node().SetActive(false);
            continue;
        }
        // Compares pointers: a row holding a different mission object is redrawn in full before it
        // animates. Its press handler is handed back to it, since UpdateMission replaces the
        // stored one.
        if (row->mission != dailyMissions[i])
            row->UpdateMission(dailyMissions[i], RecordOf(dailyMissions[i]->missionId),
                               row->OnReceiveMissionReward);
        std::shared_ptr<UserDailyMission> record = RecordOf(dailyMissions[i]->missionId);
        // Rows without a record, or already collected, have nothing to animate and stay as they
        // are.
        if (record && !record->rewardReceived)
            row->UpdateReservedMission(record);
    }
    co_await engine::Wait(kReservedStep);
    UpdateAllClearMission();
}

void DailyMissionPopup::UpdateMission() {
    // The rows store this handler, so it holds a Ref that is tested on each press instead of a
    // bare this. One handler serves all rows, which tell themselves apart by mission id.
    const engine::Ref<DailyMissionPopup> self = this;
    const auto onReceive = [self](int missionId, engine::Vector3 iconPos) {
        if (self)
            self->OnReceiveMissionReward(missionId, iconPos);
    };
    // Rows and missions are paired by position, and rows past the end of the list are hidden.
    for (std::size_t i = 0; i < missionObjects.size(); ++i) {
        DailyMissionObject* row = missionObjects[i].get();
        if (!row)
            continue;
        if (i < dailyMissions.size())
            row->UpdateMission(dailyMissions[i], RecordOf(dailyMissions[i]->missionId), onReceive);
        else
            row->node().SetActive(false);
    }
    UpdateAllClearMission();
}

void DailyMissionPopup::UpdateAllClearMission() {
    const DailyMission& allClear = *StaticGameData::allClearMission();
    // Counts collected rewards, not completed missions. With 3 required and two collected, the
    // text is "2/3" and the first two pips light up.
    const int collected =
        static_cast<int>(std::count_if(userDailyMissions.begin(), userDailyMissions.end(),
                                       [](const auto& record) { return record->rewardReceived; }));
    const std::string progress = engine::Format("{0}/{1}", collected, allClear.require);
    SetText(allClearMissionTitleLabel_impossible.get(), allClear.missionTitle);
    SetText(allClearMissionTitleLabel_possible.get(), allClear.missionTitle);
    SetText(allClearMissionProgressLabel_impossible.get(), progress);
    SetText(allClearMissionProgressLabel_possible.get(), progress);
    for (const auto* pips :
         {&allClearProgressObjects_impossible, &allClearProgressObjects_possible}) {
        for (std::size_t k = 0; k < pips->size(); ++k)
            SetActive((*pips)[k].get(), static_cast<int>(k) < collected);
    }
    // Exactly one of the three buttons ends up active, because received only matters once complete
    // is true.
    const bool complete = collected >= allClear.require;
    const bool received = GameManager::instance()->user->allClearMission->rewardReceived;
    SetActive(allClearReceiveImpossibleButton.get(), !complete);
    SetActive(allClearReceivePossibleButton.get(), complete && !received);
    SetActive(allClearReceivedButtion.get(), complete && received);
}

void DailyMissionPopup::OnReceiveMissionReward(int missionId, engine::Vector3 iconPos) {
    // Judge the press by the saved state, not by what the row showed: a second press, or a row
    // left from before a new draw, pays nothing and only brings the rows up to date.
    TakeMissions();
    const auto mission = std::find_if(
        dailyMissions.begin(), dailyMissions.end(),
        [missionId](const auto& candidate) { return candidate->missionId == missionId; });
    const std::shared_ptr<UserDailyMission> record = RecordOf(missionId);
    const bool collectable = mission != dailyMissions.end() && record && (*mission)->reward &&
                             record->progressCount >= (*mission)->require &&
                             !record->rewardReceived;
    if (!collectable) {
        UpdateMission();
        return;
    }
    // This refers to a reward held by the current mission list, so it has to be used up before the
    // second TakeMissions replaces that list.
    const Currency& reward = *(*mission)->reward;
    UIManager::instance()->ShowCurrencyNotifiy(reward);
    GameManager::instance()->ReceiveMissionReward(*record, reward);
    if (CurrencyEffectManager* effects = UIManager::instance()->currencyEffectManager.get())
        effects->ShowCurrencyEffect(iconPos, reward);
    TakeMissions();
    UpdateMission();
    GameEvents::LogEvent("receive_mission_clear_reward");
}

void DailyMissionPopup::OnClickAllClearMissionReward() {
    PlayButtonSound();
    if (!dailyMissionRoulette || !allClearReceivePossibleButton ||
        !allClearReceivePossibleButton->activeInHierarchy())
        return;
    const engine::Ref<DailyMissionPopup> self = this;
    // ShowRoulette checks the saved all-clear record itself and returns false when it refuses, so
    // the event is logged only for a spin that starts. The callback redraws the rows when the
    // roulette is closed.
    if (!dailyMissionRoulette->ShowRoulette([self] {
            if (self)
                self->UpdateMission();
        }))
        return;
    GameEvents::LogEvent("receive_mission_all_clear_reward");
}

void DailyMissionPopup::OnClickMissionRefresh() {
    PlayButtonSound();
    if (refreshPending_)
        return;
    // Both flags are set before Start; if a callback ran during Start, setting them afterwards
    // would overwrite its result.
    refreshPending_ = true;
    watchedFullAd = false;
    const engine::Ref<DailyMissionPopup> self = this;
    RewardedAdRequest{
        .onUserEarnedReward =
            [self] {
                if (self)
                    self->OnUserEarnedReward();
            },
        .onAdClosed =
            [self] {
                if (self)
                    self->OnAdClosed();
            },
        .onAdFailedShow =
            [self] {
                // Goes to the refresh directly, without looking at watchedFullAd.
                if (self)
                    self->RefreshDailyMission();
            },
    }
        .Start(*this, SdkManager::AdUnitIdType::MISSION_REFRESH);
}

void DailyMissionPopup::OnAdClosed() {
    // The flag is set by the reward callback, so the reward has to arrive before the close.
    // Closing without it lifts the cover and allows a new request, and the missions stay as they
    // were.
    if (watchedFullAd) {
        RefreshDailyMission();
        return;
    }
    watchedFullAd = false;
    refreshPending_ = false;
    UIManager::instance()->TouchCover(false);
}

void DailyMissionPopup::RefreshDailyMission() {
    if (!node().activeInHierarchy()) {
        // The popup was closed while the ad ran: nothing is refreshed, the cover comes down.
        refreshPending_ = false;
        UIManager::instance()->TouchCover(false);
        return;
    }
    // refreshPending_ stays true through the delay, so a second press is ignored and OnDisable
    // still knows to lower the cover.
    StartSequence(RefreshAfterAd());
}

engine::Sequence DailyMissionPopup::RefreshAfterAd() {
    co_await engine::Wait(kAdCloseDelay);
    refreshPending_ = false;
    UIManager::instance()->TouchCover(false);
    GameEvents::LogEvent("mission_refresh");
    GameManager::instance()->RefreshDailyMission();
    watchedFullAd = false;
    // The new missions have to be taken before UpdateMission, which would otherwise draw the old
    // list again. The reserved race is dropped along with the missions it was counted into.
    TakeMissions();
    reservedRaceActionHistory = nullptr;
    UpdateMission();
}

void DailyMissionPopup::OnDisable() {
    // Closed during an ad or its refresh delay: those end with the popup, so does the cover.
    if (refreshPending_) {
        // Left set, it would make OnClickMissionRefresh ignore every press after the popup is
        // reopened.
        refreshPending_ = false;
        // On teardown the UIManager may be gone before this popup, so its existence is checked
        // first.
        if (UIManager::HasInstance())
            UIManager::instance()->TouchCover(false);
    }
}
