/*
 * Turns a press on a footer tab into a click sound, new tab states and a view switch, in that
 * order, while the attention marks come separately from the game manager's checks.
 */
#include "ui/footer_ui.hpp"

#include "game/game_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/ui_manager.hpp"

void FooterUI::UpdateHighLight() {
    const GameManager* game = GameManager::instance();
    if (shopButton)
        shopButton->ActiveHighLight(game->ExistBuyPossibleCarCurrency());
    if (tuningButton)
        tuningButton->ActiveHighLight(game->ExistPossibleUpgrade());
}

void FooterUI::OnClickRace() {
    Select(raceButton.get(), Views::Race);
}

void FooterUI::OnClickShop() {
    Select(shopButton.get(), Views::Shop);
}

void FooterUI::OnClickTuning() {
    Select(tuningButton.get(), Views::Tuning);
}

void FooterUI::Select(ViewButton* selected, ViewName viewName) {
    PlayButtonSound();
    // Unbound tabs are skipped and all but the selected one go off, so at most one stays on.
    for (ViewButton* tab : {raceButton.get(), shopButton.get(), tuningButton.get()}) {
        if (!tab)
            continue;
        if (tab == selected) {
            tab->On();
        } else {
            tab->Off();
        }
    }
    UIManager::instance()->ShowView(viewName);
}
