/*
 * Keeps the header in step with the profile's balances and the current view's button options.
 * Balances reach the labels through ShowAmount, which writes the text at once or hands the change
 * to the label's CountingLabel. A count reads its start back from the label's text, so that text
 * is state the next count depends on.
 */
#include "ui/header_ui.hpp"

#include <charconv>

#include "engine/core/format.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/game_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/counting_label.hpp"
#include "ui/ui_manager.hpp"

namespace {

constexpr float kCountingTime = 0.5f;   // seconds
constexpr float kCountingDelay = 1.0f;  // seconds, so flying icons land first

}  // namespace

int ParseCounterText(std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (c == ',')
            continue;
        if (c < '0' || c > '9')
            return 0;
        digits += c;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // No digits at all, or a number beyond the int range, makes from_chars report an error and
    // gives 0; "12,345" arrives here as "12345".
    return error == std::errc() && end == digits.data() + digits.size() ? value : 0;
}

void HeaderUI::Start() {
    if (!amountsShown_)
        UpdateCurrency(false);
}

void HeaderUI::UpdateCurrency(bool withCounting) {
    const User* profile = GameManager::instance()->user.get();
    if (!profile)
        return;
    // Set only once a profile was found, so Start still fills the counters after a call that came
    // too early.
    amountsShown_ = true;
    ShowAmount(diamondLabel.get(), profile->diamond, withCounting);
    ShowAmount(coinLabel.get(), profile->coin, withCounting);
}

void HeaderUI::ShowAmount(engine::ui::Label* label, int amount, bool withCounting) {
    if (!label)
        return;
    auto* counter = label->GetComponent<CountingLabel>();
    if (!withCounting) {
        if (counter)
            counter->SetValue(static_cast<float>(amount));
        label->setText(engine::FormatNumber(amount, 0));
        return;
    }
    if (!counter)
        return;
    // Starts from the shown text: a label reading "1,200" with a balance of 1500 counts from 1200
    // to 1500.
    counter->SetValue(static_cast<float>(ParseCounterText(label->text())));
    counter->StartLabelCounting(false, static_cast<float>(amount), 0, kCountingTime,
                                kCountingDelay);
}

void HeaderUI::SetButtonOption(const ViewBase::HeaderButtonOption& option) {
    SetActive(dailyMissionButton, option.dailyMission);
    SetActive(awardsButton, option.awards);
    SetActive(settingButton, option.setting);
    // Comes after the three switches, because the grid packs the buttons visible at that moment.
    if (buttonGrid)
        buttonGrid->Reposition();
}

void HeaderUI::SetCurrencyPanelOrder(int depth, int sortingOrder) {
    if (!currencyPanel)
        return;
    currencyPanel->setDepth(depth);
    currencyPanel->setSortingOrder(sortingOrder);
}

void HeaderUI::OnClickDailyMission() {
    PlayButtonSound();
    UIManager::instance()->ShowPopup(Popups::DailyMission);
}

void HeaderUI::OnClickAwards() {
    PlayButtonSound();
    UIManager::instance()->ShowPopup(Popups::Awards);
}

void HeaderUI::OnClickSetting() {
    PlayButtonSound();
    UIManager::instance()->ShowPopup(Popups::Setting);
}
