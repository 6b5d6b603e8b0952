#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "game/daily_mission.hpp"
#include "ui/popup_base.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

/// One day of the seven-day attendance reward: a currency with its amount or a car's picture,
/// decorated as a day passed, today or a day to come, and today's collect button.
class DailyRewardObject final : public engine::Component {
  public:
    engine::Ref<engine::Node> prevDay;     ///< shown for a day already passed
    engine::Ref<engine::Node> currentDay;  ///< shown for today
    engine::Ref<engine::Node> nextDay;     ///< shown for a day still to come
    engine::Ref<engine::ui::Sprite> currencyIconSprite;
    engine::Ref<engine::ui::Label> amountLabel;
    engine::Ref<engine::ui::Sprite> carSprite;
    engine::Ref<engine::Node> getButton;  ///< collect; hidden once pressed
    engine::Ref<engine::Node> getEffect;  ///< burst played on collect (its tween restarts)
    std::shared_ptr<DailyReward> dailyReward;

    /// Shows `reward` for a player on attendance day `today` (the profile's `attendanceCount`).
    void Init(std::shared_ptr<DailyReward> reward, int today);
    /// The collect button: burst, flying currency and counting header, then the popup closes.
    void OnClickReceive();

  private:
    engine::Sequence CollectAndClose();
};

/// "DailyRewardPopup": the seven days of the attendance reward with today marked. Today's
/// reward is granted the moment the popup opens, whether or not the player presses collect;
/// the lobby counts the day before opening it.
///
/// Each day pays once: the last paid day is saved with the reward ("daily_reward_paid_day"),
/// so opening the popup again on the same day, or after a clock turned back, pays nothing more.
class DailyRewardPopup final : public PopupBase {
  public:
    /// The saved key of the last attendance day whose reward was granted.
    static constexpr std::string_view kPaidDayKey = "daily_reward_paid_day";

    std::vector<engine::Ref<DailyRewardObject>> dailyRewardObjects;  ///< one per day, in order

    void Show() override;
    /// Grants day `today`'s reward unless it was granted before (see above). True when it paid.
    static bool GrantToday(const DailyReward& reward, int today);
    /// Grants the reward of attendance day `today` from the game's table, if it has one.
    static bool GrantDay(int today);

    /// Closed without the collect button: the header still shows the balance from before.
    void OnDisable() override;
    /// The collect button ran its count-up.
    void MarkCounted() { counted_ = true; }

  private:
    engine::Sequence PlayEntrance();

    bool counted_ = false;
    engine::SequenceId entranceSequence_ = 0;
};
