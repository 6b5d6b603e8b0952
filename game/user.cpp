/*
 * Builds a new profile from the static game data and moves the selection around the owned cars,
 * which form a ring. Selection is only an index, so both setters just change a number and
 * selectedCar() checks it against the list on each call.
 */
#include "game/user.hpp"

#include "game/static_game_data.hpp"

std::shared_ptr<User> User::Create() {
    auto user = std::make_shared<User>();
    user->adUpgradePossible = true;
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        user->upgradeLevels.Add(kind.type, 0);
    for (const auto& car : StaticGameData::carDataList()) {
        if (car->unlockCondition == CarUnlockCondition::FREE)
            user->userCarList.push_back(CarData::Clone(*car));
    }
    // Without a free car the index keeps its default 0, and selectedCar() returns null for the
    // empty list.
    for (std::size_t i = 0; i < user->userCarList.size(); ++i) {
        if (user->userCarList[i]->unlockCondition == CarUnlockCondition::FREE) {
            user->selectedCarIndex = static_cast<int>(i);
            break;
        }
    }
    user->allClearMission = std::make_shared<UserDailyMission>();
    for (const auto& race : StaticGameData::raceDatas()) {
        auto award = std::make_shared<RaceAward>();
        award->raceId = race->raceId;
        user->raceAwardList.push_back(std::move(award));
    }
    return user;
}

std::shared_ptr<CarData> User::selectedCar() const {
    if (selectedCarIndex < 0 || selectedCarIndex >= static_cast<int>(userCarList.size()))
        return nullptr;
    return userCarList[static_cast<std::size_t>(selectedCarIndex)];
}

void User::SetNextCurrentUserCar() {
    // With three cars, 1 becomes 2 and 2 wraps to 0; an empty list gives 0.
    selectedCarIndex =
        selectedCarIndex + 1 < static_cast<int>(userCarList.size()) ? selectedCarIndex + 1 : 0;
}

void User::SetPrevCurrentUserCar() {
    // With three cars, 0 wraps to 2; an empty list gives -1, which selectedCar() turns into null.
    selectedCarIndex =
        selectedCarIndex - 1 >= 0 ? selectedCarIndex - 1 : static_cast<int>(userCarList.size()) - 1;
}
