#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "game/game_enums.hpp"

class CountingLabel;

namespace engine::ui {
class Sprite;
class Tweener;
}  // namespace engine::ui

/// A two-slot toast that shows a currency amount counting up and then fades out, on the
/// "CurrencyNotifier" node with the slots "CurrencyNotification_1" and "CurrencyNotification_2".
/// The UI manager keeps a reference, but no flow of the game shows a toast.
class CurrencyNotifier final : public engine::Component {
  public:
    /// One toast slot.
    class CurrencyNotification final : public engine::Component {
      public:
        CurrencyType currencyType = CurrencyType::COIN;
        engine::Ref<engine::ui::Tweener> showingTweener;  ///< the slot's tween of group 0
        engine::Ref<engine::ui::Tweener> hideTweener;     ///< its tween of another group
        engine::Ref<engine::ui::Sprite> iconSprite;       ///< child "IconSprite"
        engine::Ref<CountingLabel> countingLabel;         ///< on child "AmountLabel"
        bool initialized = false;
        float exposeTime = 0.0f;  ///< seconds the slot stays up
        bool hiding = false;      ///< the hide tween plays

        /// Shows `from` counting to `to`, or re-targets the counter of a toast already up,
        /// adding 2 s to its time either way.
        void StartCounting(CurrencyType type, int from, int to);
        void Initialize();

      private:
        engine::Sequence Display(int to);

        engine::SequenceId displaySequence_ = 0;
    };

    std::vector<engine::Ref<CurrencyNotification>> notifications;
    bool initialized = false;

    /// Shows the change on the slot that already shows that currency, else on a free one.
    void ShowNotification(CurrencyType currencyType, int from, int to);
    void Initialize();
};
