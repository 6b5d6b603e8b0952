#pragma once

#include <memory>

#include "engine/core/sequence.hpp"
#include "race/race_result_screen.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui
class RaceProgress;
class ResultRaceStepObject;
struct Currency;
struct RaceInfo;
struct RaceReward;

/// The result screen ("ResultView"), once after every race: the place (or the share of the lap
/// driven before retiring), the rounds with the next one opening or the later ones marked not
/// qualified, and the reward — plain, or tripled after a rewarded ad. Then on: the next round,
/// a retry of this one, or after a won final the winner and next-grand-prix popups.
///
/// One display: shown (ad button in after 1.0 s, plain button after 2.5 s, rounds animate after
/// 0.5 s) → waiting for a reward choice → (an ad under way behind the touch cover; a closed ad
/// without its reward goes back to waiting) → rewarded (next or retry shows) → leaving, which
/// reloads "Ingame". The reward is paid once and the screen leaves once, however often its
/// buttons are pressed. A fresh object per scene load gives the defaults.
class ResultView final : public RaceResultScreen {
  public:
    engine::Ref<engine::Node> raceStepTitle;  ///< carries "NumLabel" and "StepNameLabel"
    engine::Ref<engine::ui::Sprite> raceLogoSprite;
    engine::Ref<engine::Node> celebrateParticle;
    engine::Ref<ResultRaceStepObject> raceStepObject;
    engine::Ref<engine::Node> retireRoot;
    engine::Ref<engine::ui::Label> retireProgressLabel;
    engine::Ref<RaceProgress> raceProgress;
    engine::Ref<engine::Node> rankRoot;
    engine::Ref<engine::ui::Label> rankLabel;
    engine::Ref<engine::ui::Label> rankPrifixLabel;
    engine::Ref<engine::ui::Sprite> rankBgSprite;
    engine::Ref<engine::Node> rewardButton;    ///< "IconSprite", "AmountLabel" and a tween
    engine::Ref<engine::Node> adRewardButton;  ///< the same
    engine::Ref<engine::Node> closeButton;  ///< grid of "CloseButton", "NextButton", "RetryButton"

    std::shared_ptr<RaceInfo> raceInfo;
    bool retire = false;
    int rank = 0;
    int progressPercentInt = 0;
    bool raceStepPass = false;
    std::shared_ptr<RaceReward> raceReward;
    std::shared_ptr<Currency> retireReward;
    std::shared_ptr<Currency> baseReward;
    bool watchedFullAd = false;

    using RaceResultScreen::Show;
    void Show(bool retire, int rank, std::shared_ptr<RaceInfo> raceInfo,
              float progressRate) override;

    void OnClickReward();
    void OnClickAdReward();
    void OnClickClose();
    void OnClickNext() { OnClickClose(); }
    void OnClickRetry() { OnClickClose(); }

    void OnAdLoad() {}
    void OnUserEarnedReward() { watchedFullAd = true; }
    void OnAdClosed();
    void DelayedReceiveBaseReward();
    void ReceiveAdReward();
    void ReceiveBaseReward();

    void UpdateReward();
    void ShowNextStepEffect();
    void ShowNotQualified();

    /// The reward shown on the plain button: the retirement's share or the place's reward.
    [[nodiscard]] const std::shared_ptr<Currency>& shownReward() const;
    /// The reward has been paid (the next or retry button shows).
    [[nodiscard]] bool rewarded() const { return rewarded_; }
    /// What was paid: the shown reward, or three times it after the boost ad; null before.
    [[nodiscard]] const std::shared_ptr<Currency>& paidReward() const { return paid_; }

  private:
    void CountDecalWins();
    void ShowPlace();
    void ShowLeaveButtons();
    /// Pays the race's reward `multiplier` times and shows it flying from `from`.
    void Pay(int multiplier, const engine::Ref<engine::Node>& from, const char* event);
    engine::Sequence ShowRewardButton();
    engine::Sequence DelayedOnAdClosed();

    bool rewarded_ = false;
    std::shared_ptr<Currency> paid_;
    bool leaving_ = false;
};
