#include "game/game_manager.hpp"

#include "game/save_transaction.hpp"

void GameManager::InitializeData() {
    // The profile comes first: creating the first grand prix appends to its race history, and
    // saving a grand prix evaluates car values that read the profile. A start cut short (a kill
    // between "race_info" and "user") must not leave one document new and the other old.
    SaveTransaction transaction;
    user = nullptr;
    raceInfo = nullptr;
    LoadUserData();
    LoadRaceInfo();
    LoadDailyMission();
}

const User* GameManager::CurrentProfile() {
    return HasInstance() ? instance()->user.get() : nullptr;
}
