/*
 * Settles a finished final in two stages. The reward for the place is looked up first, while the
 * finished race is still the current one, and is handed to the winner popup. Payment, the draw and
 * the change of screen wait in that popup's close action, so the function returns as soon as the
 * popup is open.
 */
#include "lobby/grand_prix_flow.hpp"

#include "engine/core/node.hpp"
#include "game/game_manager.hpp"
#include "game/race_pay.hpp"
#include "game/save_transaction.hpp"
#include "game/static_game_data.hpp"
#include "lobby/next_race_popup.hpp"
#include "lobby/winner_popup.hpp"
#include "ui/ui_manager.hpp"

bool ShowWinnerAndNextRace(int rank) {
    GameManager& game = *GameManager::instance();
    std::shared_ptr<Currency> reward;
    // Ranks count from 1, so rank 2 reads entry 1; a rank outside the list leaves the reward null.
    if (auto row = CurrentRaceReward(*game.raceInfo);
        row && rank >= 1 && rank <= static_cast<int>(row->winRewardList.size()))
        reward = row->winRewardList[rank - 1];

    UIManager& ui = *UIManager::instance();
    auto* winner =
        ui.HasPopup(Popups::Winner) ? ui.ShowPopup<WinnerPopup>(Popups::Winner) : nullptr;
    if (!winner) {
        game.UpdateNextRace();
        return false;
    }
    const engine::Ref<WinnerPopup> popup(winner);
    winner->Show(rank, reward).SetCloseAction([popup] {
        GameManager& manager = *GameManager::instance();
        // Held here because AdvanceToNextRound can put another race in the manager, and the next
        // popup needs both.
        std::shared_ptr<RaceInfo> current = manager.raceInfo;
        {
            SaveTransaction transaction;
            if (popup)
                popup->ClaimReward();
            manager.AdvanceToNextRound();
        }
        std::shared_ptr<RaceInfo> next = manager.raceInfo;
        UIManager& screens = *UIManager::instance();
        if (ViewBase* view = screens.GetCurrentView())
            view->node().SetActive(false);
        auto* nextRace = screens.HasPopup(Popups::NextRace)
                             ? screens.ShowPopup<NextRacePopup>(Popups::NextRace)
                             : nullptr;
        if (nextRace)
            nextRace->Show(current, next);
        else
            screens.LoadSceneWithTransition("Ingame");
    });
    return true;
}
