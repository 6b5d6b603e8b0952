#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "game/currency.hpp"
#include "ui/ui_list_view.hpp"

namespace engine::ui {
class CenterOnChild;
class Label;
class Sprite;
}  // namespace engine::ui

/// One slot of the roulette strip (on every slot node): background, currency icon, amount, and
/// the highlight of the winning slot.
class RouletteRewardObject final : public engine::Component {
  public:
    engine::Ref<engine::ui::Sprite> bgSprite;    ///< on the slot node itself
    engine::Ref<engine::ui::Sprite> iconSprite;  ///< child "IconSprite"
    engine::Ref<engine::ui::Label> amountLabel;  ///< child "AmountLabel"
    engine::Ref<engine::Node> effectSprite;      ///< child "Effect"
    std::shared_ptr<Currency> reward;
    bool initialized = false;

    void Initialize();
    void SetReward(std::shared_ptr<Currency> slotReward);
    /// Yellow at full size when selected, grey at 0.8 otherwise.
    void SetState(bool selected);
    /// Lights the highlight and plays the slot's tween from its beginning.
    void FinalSelected();
};

/// The all-clear roulette, a sub-panel of the daily mission popup: a strip of reward slots in a
/// list view, each reward filling as many slots as its weight, shuffled once per scene. It rolls
/// at one slot per 0.04 s until the player presses stop, slows down over ten steps, snaps to the
/// slot nearest the centre, and pays that slot: once per day's all-clear mission.
///
/// Lifecycle: closed -> (ShowRoulette) 0.2 s -> rolling -> (stop) slowing -> settling 0.5 s ->
/// won (paid, close button shown) -> (close) closed. Closing the popup mid-spin ends the spin
/// with nothing paid.
class DailyMissionRoulette final : public engine::Component {
  public:
    static constexpr float kRollStep = 0.04f;     ///< seconds per slot while rolling
    static constexpr float kSlowStepAdd = 0.04f;  ///< each slow step waits this much longer
    static constexpr float kSlowStepLast = 0.4f;  ///< slowing ends after a step above this

    UIListView listView;
    engine::Ref<engine::ui::CenterOnChild> centerOnChild;  ///< on the list's scroll view node
    std::vector<std::shared_ptr<Currency>> rewards;        ///< one per slot, in strip order
    engine::Ref<engine::Node> closeButton;
    engine::Ref<engine::Node> stopButton;
    std::function<void()> onClose;
    bool initialized = false;

    /// Opens the panel and starts a spin. Refused (false) while a spin runs or when the
    /// all-clear reward is not collectable: not yet earned, or already paid.
    bool ShowRoulette(std::function<void()> onCloseAction);
    /// Builds the strip, the first time only.
    void Initialize();
    void OnClickStop();
    void OnClickClose();

    /// The reward the last spin paid; null before one paid.
    [[nodiscard]] const std::shared_ptr<Currency>& lastReward() const { return lastReward_; }

    void OnDisable() override;

  private:
    engine::Sequence Spin();
    /// Springs the strip to `slot` (0 to 99).
    void Focus(int slot);
    /// Springs to list item `listIndex` and moves the strip at once by the spring's new target
    /// less `from`.
    void Shift(engine::Vector3 from, int listIndex);
    /// Puts slot 0 in the centre at once.
    void SnapToStart();
    /// Past the last slot: continues from the copy of it before the first, without a jump.
    void TurnOver();
    [[nodiscard]] int SlotCount() const { return static_cast<int>(rewards.size()); }
    void Pay(RouletteRewardObject& winner);

    bool spinning_ = false;
    std::shared_ptr<Currency> lastReward_;
};
