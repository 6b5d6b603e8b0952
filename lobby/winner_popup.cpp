/*
 * Shows the place and win reward after a final, and pays that reward once. Show fills the widgets
 * and rearms claimed_; ClaimReward tests and sets that flag, so the button and the close action
 * can both lead to it without paying twice.
 */
#include "lobby/winner_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_format.hpp"
#include "game/game_manager.hpp"
#include "game/save_transaction.hpp"
#include "services/sound_manager.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/ui_manager.hpp"

WinnerPopup& WinnerPopup::Show(int rank, std::shared_ptr<Currency> winReward) {
    reward = std::move(winReward);
    claimed_ = false;
    for (int i = 0; i < static_cast<int>(rankObjects.size()); ++i) {
        // Rank 2 switches on entry 1 alone; a rank beyond the list shows no art.
        if (rankObjects[i])
            rankObjects[i]->SetActive(rank == i + 1);
    }
    if (engine::Node* button = rewardButton.get()) {
        // Without a reward the button shows the diamond icon and an amount of 0.
        const CurrencyType type = reward ? reward->type : CurrencyType::DIAMOND;
        if (engine::Node* icon = button->Find("IconSprite")) {
            if (auto* sprite = icon->GetComponent<engine::ui::Sprite>())
                sprite->setSpriteName(std::string(Currency::GetCurrencyIconSpriteName(type)));
        }
        if (engine::Node* amount = button->Find("AmountLabel")) {
            if (auto* label = amount->GetComponent<engine::ui::Label>())
                label->setText(engine::ui::FormatAmount(reward ? reward->amount : 0));
        }
        // Needed when the popup is shown again, as OnClickReward hides the button.
        button->SetActive(true);
    }
    PopupBase::Show();
    SoundManager::Instance()->PlaySound(rank == 1 ? "se_crowned_champ" : "se_crowned_winner");
    return *this;
}

bool WinnerPopup::ClaimReward() {
    if (claimed_)
        return false;
    // Set before paying, so a repeated call returns false. The first call returns true even if the
    // reward is null or zero.
    claimed_ = true;
    if (reward && reward->amount > 0)
        GameManager::instance()->IncreaseCurrency(*reward, true);
    return true;
}

void WinnerPopup::OnClickReward() {
    if (claimed_)
        return;
    // The reward and the next grand prix drawn by the close action are saved together.
    SaveTransaction transaction;
    ClaimReward();
    if (engine::Node* button = rewardButton.get()) {
        if (reward && UIManager::instance()->currencyEffectManager)
            UIManager::instance()->currencyEffectManager->ShowCurrencyEffect(button->position(),
                                                                             *reward);
        button->SetActive(false);
    }
    // Must stay inside the transaction's scope, which ends with this method.
    OnClickClose();
}
