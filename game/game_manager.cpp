#include "game/game_manager.hpp"

void GameManager::InitializeData() {
    // The profile comes first: creating the first grand prix appends to its race history, and
    // saving a grand prix evaluates car values that read the profile.
    user = nullptr;
    raceInfo = nullptr;
    LoadUserData();
    LoadRaceInfo();
    LoadDailyMission();
}

const User* GameManager::CurrentProfile() {
    return HasInstance() ? instance()->user.get() : nullptr;
}
