#pragma once

#include <memory>
#include <vector>

#include "game/currency.hpp"
#include "ui/popup_base.hpp"

/// "WinnerPopup": after a final finished in the first three, the place with its crown art and
/// the win reward, collected with its one button. The reward is paid once, however the popup
/// closes: the collect button, or the back key (whose close action claims it first).
class WinnerPopup final : public PopupBase {
  public:
    std::vector<engine::Ref<engine::Node>> rankObjects;  ///< entry i: the art for place i + 1
    engine::Ref<engine::Node> rewardButton;              ///< children "IconSprite", "AmountLabel"
    std::shared_ptr<Currency> reward;

    using PopupBase::Show;
    WinnerPopup& Show(int rank, std::shared_ptr<Currency> reward);
    /// The collect button: pays, flies the reward to the header and closes.
    void OnClickReward();
    /// Pays the reward unless it was paid; true when this call paid it.
    bool ClaimReward();

  private:
    bool claimed_ = false;
};
