/*
 * Records the player's answer in the saved store, then closes the popup; the rating button also
 * opens the store page in between.
 */
#include "ui/app_review_popup.hpp"

#include "engine/core/runtime.hpp"
#include "engine/platform/application.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/game_manager.hpp"
#include "game/saved_state.hpp"

std::string AppReviewPopup::StoreUrl(const engine::AppServices* app) {
    // A null service and an empty id both fall back to the default id, so the link is complete
    // either way.
    const bool given = app && !app->applicationId.empty();
    return std::string("market://details?id=") + (given ? app->applicationId : kDefaultStoreId);
}

void AppReviewPopup::OnClickPlayStore() {
    SavedStore().SetInt("app_review_pass", 1);
    if (auto* app = runtime().service<engine::AppServices>())
        app->OpenUrl(StoreUrl(app));
    OnClickClose();
}

void AppReviewPopup::OnClickLater() {
    // Saves the current race count as the mark to measure from: answered at 25 races, ten races on
    // means 35.
    SavedStore().SetInt("last_app_review_pass_race_count",
                        GameManager::instance()->user->raceCount);
    OnClickClose();
}

void AppReviewPopup::OnClickNo() {
    SavedStore().SetInt("app_review_pass", 1);
    OnClickClose();
}
