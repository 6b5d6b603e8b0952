/*
 * Drives the result screen from the finished race to the next scene load. Show fills in the texts
 * and rewards from one RaceInfo, then starts two independent timelines: the round animation and
 * the staggered reward buttons. A reward press leads, directly or through ad callbacks, to Pay,
 * which sets rewarded_ and swaps the reward buttons for the leave buttons. From there OnClickClose
 * decides by raceStepPass where the player goes. The flags rewarded_ and leaving_ absorb repeated
 * presses and late callbacks, while watchedFullAd carries the ad's outcome from one callback to
 * the next.
 */
#include "lobby/result_view.hpp"

#include <cmath>
#include <string>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_format.hpp"
#include "engine/ui/tween.hpp"
#include "game/game_manager.hpp"
#include "game/race_info.hpp"
#include "game/race_pay.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/round_pass.hpp"
#include "game/save_transaction.hpp"
#include "lobby/grand_prix_flow.hpp"
#include "lobby/result_race_step_object.hpp"
#include "lobby/screen_call.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/lap_time_format.hpp"
#include "race/race_step_title.hpp"
#include "services/sdk_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/rewarded_ad_request.hpp"
#include "ui/ui_manager.hpp"

namespace {

const engine::ui::Color kNotPassedGrey{0.7058824f, 0.7058824f, 0.7058824f, 1.0f};

// Does nothing when the parent or the named child is absent, so callers can pass an unset group.
void SetChildActive(engine::Node* parent, const char* name, bool active) {
    if (engine::Node* child = parent ? parent->Find(name) : nullptr)
        child->SetActive(active);
}

engine::ui::Tweener* TweenOf(const engine::Ref<engine::Node>& node) {
    return node ? node->GetComponent<engine::ui::Tweener>() : nullptr;
}

void ShowAmount(const engine::Ref<engine::Node>& button, CurrencyType type, int amount) {
    if (!button)
        return;
    if (engine::Node* icon = button->Find("IconSprite")) {
        if (auto* sprite = icon->GetComponent<engine::ui::Sprite>())
            sprite->setSpriteName(std::string(Currency::GetCurrencyIconSpriteName(type)));
    }
    if (engine::Node* label = button->Find("AmountLabel")) {
        if (auto* text = label->GetComponent<engine::ui::Label>())
            text->setText(engine::ui::FormatAmount(amount));
    }
}

}  // namespace

// Needs a non-null info, since it is dereferenced straight away. The fields set first are inputs
// to the calls below: CountDecalWins reads raceStepPass, and UpdateReward reads rank, retire and
// progressPercentInt.
void ResultView::Show(bool retired, int place, std::shared_ptr<RaceInfo> info, float progressRate) {
    // CountDecalWins can only switch the particle on, so it has to be off beforehand.
    SetActive(celebrateParticle, false);
    rank = place;
    retire = retired;
    raceInfo = std::move(info);
    progressPercentInt = ProgressPercent(progressRate);
    raceStepPass = RaceStepPassed(raceInfo->raceStep, rank, retire);

    GameManager& game = *GameManager::instance();
    {
        // The decal wins and the re-armed ad upgrade reach the save together.
        SaveTransaction transaction;
        CountDecalWins();
        // UpdateReward picks the place's reward out of raceReward, so this assignment comes first.
        raceReward = CurrentRaceReward(*raceInfo);
        UpdateReward();
        if (raceStepTitle)
            UpdateRaceStepTitle(*raceStepTitle, raceInfo->raceStep);
        if (raceLogoSprite && raceInfo->raceData)
            raceLogoSprite->setSpriteName(raceInfo->raceData->logoSpriteName);
        if (raceStepObject)
            raceStepObject->UpdateRaceInfo(raceInfo);
        SetActive(retireRoot, retire);
        SetActive(rankRoot, !retire);
        if (retire) {
            if (retireProgressLabel)
                retireProgressLabel->setText(std::to_string(progressPercentInt) + "%");
            if (raceProgress)
                raceProgress->UpdateProgress(progressRate);
        } else {
            ShowPlace();
            // Reached only by a race driven to its end; retiring does not re-arm the ad upgrade.
            game.RearmAdUpgrade();
            SdkManager& sdk = *SdkManager::Instance();
            sdk.LogRaceCountEvent("ingame_end_race_{0}", game.user->raceCount);
            if (raceInfo->raceData)
                sdk.LogEvent(engine::Format("race_end_{0}_{1}", raceInfo->raceData->raceName,
                                            std::string(MemberName(raceInfo->raceStep))));
        }
    }
    // Puts both buttons in the first pose of their tween and stops them there. ShowRewardButton
    // plays them forward later; without this they could start from whatever pose they were left
    // in.
    for (const auto* button : {&rewardButton, &adRewardButton}) {
        if (engine::ui::Tweener* tween = TweenOf(*button)) {
            tween->ResetToBeginning();
            tween->Sample(0.0f, false);
            tween->setEnabled(false);
        }
    }
    ViewBase::Show();
    Invoke([this] { retire ? ShowNotQualified() : ShowNextStepEffect(); }, 0.5f);
    StartSequence(ShowRewardButton());
}

// Works on the raceStepPass that Show has just set. A passed final in 2nd place gets the particle
// but counts no win; a won earlier round gets both.
void ResultView::CountDecalWins() {
    if (!raceStepPass)
        return;
    if (rank == 1)
        GameManager::instance()->CountRaceWin(raceInfo->raceStep);
    // Every passed final is celebrated; another round only when won.
    if (rank == 1 || raceInfo->raceStep == RaceStep::FINAL)
        SetActive(celebrateParticle, true);
}

void ResultView::ShowPlace() {
    if (rankLabel)
        rankLabel->setText(std::to_string(rank));
    if (rankPrifixLabel)
        rankPrifixLabel->setText(RankSuffix(rank));
    if (rankBgSprite)
        rankBgSprite->setColor(RaceStepPassed(raceInfo->raceStep, rank, false) ? engine::ui::kWhite
                                                                               : kNotPassedGrey);
}

// baseReward is worked out even for a retired race, because the retirement's share is derived from
// it and the driven percentage. It must not be null here.
void ResultView::UpdateReward() {
    SetActive(rewardButton, true);
    SetActive(adRewardButton, true);
    SetActive(closeButton, false);
    baseReward = PlaceReward(raceReward.get(), rank);
    retireReward = RetireReward(*baseReward, progressPercentInt);
    const Currency& shown = *shownReward();
    ShowAmount(rewardButton, shown.type, shown.amount);
    // The factor has to match the 3 that ReceiveAdReward passes to Pay: a reward of 200 is offered
    // here as 600.
    ShowAmount(adRewardButton, shown.type, shown.amount * 3);
}

const std::shared_ptr<Currency>& ResultView::shownReward() const {
    return retire ? retireReward : baseReward;
}

engine::Sequence ResultView::ShowRewardButton() {
    co_await engine::Wait(1.0f);
    if (engine::ui::Tweener* tween = TweenOf(adRewardButton))
        tween->PlayForward();
    // Counts from the end of the first wait, so the plain button follows the ad button by 1.5 s.
    co_await engine::Wait(1.5f);
    if (engine::ui::Tweener* tween = TweenOf(rewardButton))
        tween->PlayForward();
}

// Picks the round animation from the place alone. Rank 4 opens the next round before the final,
// but in the final it shows as not qualified; ranks 1 to 3 in the final animate nothing, as there
// is no round after it.
void ResultView::ShowNextStepEffect() {
    if (!raceStepObject)
        return;
    const RaceStep step = raceInfo->raceStep;
    if (step != RaceStep::FINAL) {
        if (rank >= 5)
            raceStepObject->ShowNotQualified(step);
        else
            raceStepObject->ShowNextOpen(RaceStepEnumHelper::Next(step));
    } else if (rank >= 4) {
        raceStepObject->ShowNotQualified(RaceStep::FINAL);
    }
}

void ResultView::ShowNotQualified() {
    if (raceStepObject)
        raceStepObject->ShowNotQualified(raceInfo->raceStep);
}

// The plain reward sometimes plays an ad first: after more than 10 races, with a recent average
// rank of 4.0 or better, fewer than 2 forced ads counted, and then a 35% chance. The random draw
// comes last, so it is made only when the other conditions hold. A press that gets no ad resets
// the count. Whether the ad is watched, closed early or fails to show, the payout stays single.
void ResultView::OnClickReward() {
    if (rewarded_)
        return;
    GameManager& game = *GameManager::instance();
    const User& user = *game.user;
    if (user.raceCount > 10 && game.GetRecentAverageRankFiveRace() <= 4.0f &&
        user.forceAdWatchCount < 2 && engine::Random::value() < 0.35f) {
        game.CountForcedAdWatch();
        RewardedAdRequest{
            .onUserEarnedReward = ScreenCall(*this, &ResultView::OnUserEarnedReward),
            .onAdClosed = ScreenCall(*this, &ResultView::DelayedReceiveBaseReward),
            .onAdFailedShow = ScreenCall(*this, &ResultView::DelayedReceiveBaseReward),
        }
            .Start(*this, SdkManager::AdUnitIdType::BASE_REWARD);
    } else {
        game.ResetForcedAdWatchCount();
        ReceiveBaseReward();
    }
    PlayButtonSound();
}

// Serves both the closed and the failed callback. Should both arrive, the second finds rewarded_
// set in ReceiveBaseReward and only lifts the touch cover.
void ResultView::DelayedReceiveBaseReward() {
    Invoke([this] { ReceiveBaseReward(); }, 0.2f);
}

// Closing the ad pays triple only if the reward was earned, whereas an ad that fails to show pays
// triple directly.
void ResultView::OnClickAdReward() {
    if (rewarded_)
        return;
    PlayButtonSound();
    RewardedAdRequest{
        .onUserEarnedReward = ScreenCall(*this, &ResultView::OnUserEarnedReward),
        .onAdClosed = ScreenCall(*this, &ResultView::OnAdClosed),
        .onAdFailedShow = ScreenCall(*this, &ResultView::ReceiveAdReward),
    }
        .Start(*this, SdkManager::AdUnitIdType::RACE_REWARD_BOOST);
}

// ScreenCall takes plain void methods, so this one only starts the timed part.
void ResultView::OnAdClosed() {
    StartSequence(DelayedOnAdClosed());
}

engine::Sequence ResultView::DelayedOnAdClosed() {
    co_await engine::Wait(0.2f);
    // The flag is read after the wait, so an earned-reward callback that arrives up to 0.2 s after
    // the close still counts. Without it nothing is paid, and lifting the cover lets the player
    // choose again.
    if (watchedFullAd)
        ReceiveAdReward();
    else
        UIManager::instance()->TouchCover(false);
}

// Exactly one of next and retry shows, depending on raceStepPass. The grid is laid out after the
// switches, so that it arranges the buttons now active.
void ResultView::ShowLeaveButtons() {
    UIManager::instance()->TouchCover(false);
    SetActive(rewardButton, false);
    SetActive(adRewardButton, false);
    SetActive(closeButton, true);
    engine::Node* group = closeButton.get();
    SetChildActive(group, "CloseButton", false);
    SetChildActive(group, "NextButton", raceStepPass);
    SetChildActive(group, "RetryButton", !raceStepPass);
    if (auto* grid = group ? group->GetComponent<engine::ui::Grid>() : nullptr)
        grid->Reposition();
}

// Sets rewarded_ before anything else, so a later press or callback cannot pay again. The amount
// comes from the game manager, not from the labels; when it returns null the flying effect is
// skipped, but the leave buttons still appear and the event is still logged.
void ResultView::Pay(int multiplier, const engine::Ref<engine::Node>& from, const char* event) {
    rewarded_ = true;
    ShowLeaveButtons();
    // What the race left due, paid once: a result shown again after a quit finds it paid.
    paid_ = GameManager::instance()->CollectRaceReward(multiplier);
    engine::Node* icon = from ? from->Find("IconSprite") : nullptr;
    if (paid_ && icon && UIManager::instance()->currencyEffectManager)
        UIManager::instance()->currencyEffectManager->ShowCurrencyEffect(icon->position(), *paid_);
    SdkManager::Instance()->LogEvent(event);
}

void ResultView::ReceiveBaseReward() {
    // A second callback still has to lift the cover, or the leave buttons would stay behind it.
    if (rewarded_) {
        UIManager::instance()->TouchCover(false);
        return;
    }
    Pay(1, rewardButton, "result_reward");
}

void ResultView::ReceiveAdReward() {
    if (rewarded_) {
        UIManager::instance()->TouchCover(false);
        return;
    }
    Pay(3, adRewardButton, "result_ad_reward");
}

// Next and retry both end here, so the outcome depends on raceStepPass and not on which button was
// pressed.
void ResultView::OnClickClose() {
    if (leaving_)
        return;
    leaving_ = true;
    GameManager& game = *GameManager::instance();
    // A passed final hands over to the winner popups and returns: no round is advanced and no
    // scene is loaded here.
    if (raceStepPass && raceInfo->raceStep == RaceStep::FINAL) {
        ShowWinnerAndNextRace(rank);
        return;
    }
    // The round advances before the reload. Without a pass this is skipped, and the same scene
    // load serves as the retry.
    if (raceStepPass) {
        game.AdvanceToNextRound();
        SdkManager::Instance()->LogEvent("ingame_pass_race_step");
    }
    PlayButtonSound();
    UIManager::instance()->LoadSceneWithTransition("Ingame");
}
