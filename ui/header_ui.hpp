#pragma once

#include <string_view>

#include "engine/core/component.hpp"
#include "ui/view_base.hpp"

namespace engine::ui {
class Grid;
class Label;
class Panel;
}  // namespace engine::ui

/// The header bar on the "HeaderUI" node: the coin and diamond counters on their own panel, and
/// the daily-mission, awards and settings shortcut buttons that each view switches on or off.
class HeaderUI final : public engine::Component {
  public:
    engine::Ref<engine::ui::Grid> buttonGrid;  ///< re-packs the visible shortcut buttons
    engine::Ref<engine::Node> dailyMissionButton;
    engine::Ref<engine::Node> awardsButton;
    engine::Ref<engine::Node> settingButton;
    /// Holds the two counters; raised above a popup that asks for it (`PopupBase::topHeaderUI`).
    engine::Ref<engine::ui::Panel> currencyPanel;
    engine::Ref<engine::Node> diamondIconTransform;  ///< where flying diamonds land
    engine::Ref<engine::Node> coinIconTransform;     ///< where flying coins land
    engine::Ref<engine::ui::Label> diamondLabel;     ///< carries a CountingLabel
    engine::Ref<engine::ui::Label> coinLabel;        ///< carries a CountingLabel

    /// Shows the profile's balances. Without counting the labels jump to them; with counting
    /// they count from the number they show (0 when their text is not a number) to the balance
    /// in 0.5 s, after 1 s.
    void UpdateCurrency(bool withCounting = false);
    /// Shows the shortcut buttons a view asks for and re-packs them.
    void SetButtonOption(const ViewBase::HeaderButtonOption& option);
    /// Sets the currency panel's draw depth and sorting order.
    void SetCurrencyPanelOrder(int depth, int sortingOrder);

    void OnClickDailyMission();
    void OnClickAwards();
    void OnClickSetting();

    /// First activation: the counters show the balances without counting, unless a view showed
    /// them already (a reward granted since then is counted up by its popup).
    void Start() override;

  private:
    static void ShowAmount(engine::ui::Label* label, int amount, bool withCounting);

    bool amountsShown_ = false;
};

/// Reads a counter's text as a whole number that may have thousands separators ("12,345");
/// 0 when it is not one.
[[nodiscard]] int ParseCounterText(std::string_view text);
