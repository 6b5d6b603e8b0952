/*
 * Changes and queries the player's money, cars and upgrades, all held in the shared `user`
 * profile, which must be loaded before any of these methods run. Changes are made in memory first
 * and then written by saving the whole profile; car selection alone is left unsaved. Spending is
 * an increase by a negative amount, so payments and rewards share one path for balance, sound,
 * analytics and header. The affordability queries change nothing, and most payments rely on the
 * caller having asked them first.
 */
#include <algorithm>
#include <utility>

#include "engine/core/format.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/save_transaction.hpp"
#include "game/static_game_data.hpp"

namespace {

bool OwnsCar(const User& user, std::string_view carId) {
    return std::any_of(user.userCarList.begin(), user.userCarList.end(),
                       [&](const auto& car) { return car->carId() == carId; });
}

}  // namespace

// An exact balance is enough: with 100 coins a price of 100 is not lacking, a price of 101 is.
bool GameManager::LackOfCurrency(const Currency& requireCurrency) const {
    switch (requireCurrency.type) {
        case CurrencyType::COIN:
            return user->coin < requireCurrency.amount;
        case CurrencyType::DIAMOND:
            return user->diamond < requireCurrency.amount;
    }
    // Reached only by a number that names no currency; reporting a lack makes `DecreaseCurrency`
    // spend nothing for it.
    return true;
}

void GameManager::DecreaseCurrency(const Currency& currency) {
    if (!LackOfCurrency(currency))
        IncreaseCurrency(currency.type, -currency.amount, false);
}

void GameManager::IncreaseCurrency(CurrencyType type, int amount, bool withCounting) {
    // The balance and its analytics row reach the save file together, so the logged payouts
    // always add up to the balance.
    SaveTransaction transaction;
    // The balance is not tested here, so a negative amount larger than the balance would take it
    // below zero. `DecreaseCurrency` makes that test before calling.
    if (type == CurrencyType::DIAMOND)
        user->diamond += amount;
    else if (type == CurrencyType::COIN)
        user->coin += amount;
    // The sign picks the sound and the event, and the amount is logged with its sign: -500 plays
    // "se_buy" and logs "spend_currency" with -500. Zero goes the spending way.
    GameEvents::PlaySound(amount >= 1 ? "se_get_reward" : "se_buy");
    GameEvents::LogEvent(amount >= 1 ? "earn_currency" : "spend_currency", MemberName(type),
                         amount);
    GameEvents::UpdateCurrency(withCounting);
    SaveUser();
}

void GameManager::IncreaseCurrency(const Currency& currency, bool withCounting) {
    IncreaseCurrency(currency.type, currency.amount, withCounting);
}

void GameManager::IncreaseCurrencySilence(const Currency& currency) {
    // Groups the analytics row with the balance, for the same reason as in `IncreaseCurrency`.
    SaveTransaction transaction;
    if (currency.type == CurrencyType::DIAMOND)
        user->diamond += currency.amount;
    else if (currency.type == CurrencyType::COIN)
        user->coin += currency.amount;
    GameEvents::LogEvent("earn_currency", MemberName(currency.type), currency.amount);
    SaveUser();
}

std::shared_ptr<CarData> GameManager::GetSelectedUserCar() const {
    return user->selectedCar();
}

void GameManager::SetNextUserCar() {
    user->SetNextCurrentUserCar();
}

void GameManager::SetPrevUserCar() {
    user->SetPrevCurrentUserCar();
}

void GameManager::SetSelectedUserCar(std::string_view carId) {
    const auto selected = user->selectedCar();
    if (selected && selected->carId() == carId)
        return;
    for (std::size_t i = 0; i < user->userCarList.size(); ++i) {
        if (user->userCarList[i]->carId() == carId) {
            // The selection is a position in the owned list, not an id. New cars are appended at
            // the end, which leaves it pointing at the same car; inserting or reordering would
            // not.
            user->selectedCarIndex = static_cast<int>(i);
            return;
        }
    }
}

CarDataList GameManager::GetShopCarList() const {
    CarDataList shop;
    for (const auto& car : StaticGameData::carDataList()) {
        shop.push_back(CarData::Create(car->carType, car->name, car->gradeValue,
                                       car->unlockCondition, car->unlockRequireCount,
                                       car->carDecals));
    }
    // The second pass swaps in owned cars by id, keeping the static order of the list.
    for (auto& entry : shop) {
        const std::string id = entry->carId();
        for (const auto& owned : user->userCarList) {
            if (owned->carId() == id) {
                // Shares the profile's record instead of copying it, so a change made through the
                // shop list to an owned car changes the profile too.
                entry = owned;
                break;
            }
        }
    }
    return shop;
}

bool GameManager::BuyPossibleCurrency(CarUnlockCondition condition, int require) const {
    switch (condition) {
        case CarUnlockCondition::SHOP_DIAMOND:
            return user->diamond >= require;
        case CarUnlockCondition::SHOP_COIN:
            return user->coin >= require;
        case CarUnlockCondition::FREE:
            return true;
        // Cars obtained by ads, wins, missions or attendance cannot be paid for, whatever the
        // balance.
        default:
            return false;
    }
}

// The caller must have checked the balance, for example with `BuyPossibleCurrency`, and that the
// car is not owned yet: the price is taken without a test and the copy is appended even if the id
// is already in the list.
void GameManager::BuyCurrencyCar(const CarData* carData) {
    if (carData == nullptr)
        return;
    if (carData->unlockCondition == CarUnlockCondition::SHOP_DIAMOND)
        IncreaseCurrency(CurrencyType::DIAMOND, -carData->unlockRequireCount, false);
    else if (carData->unlockCondition == CarUnlockCondition::SHOP_COIN)
        IncreaseCurrency(CurrencyType::COIN, -carData->unlockRequireCount, false);
    user->userCarList.push_back(CarData::Clone(*carData));
    SaveUser();
    GameEvents::LogEvent("shop_buy_car");
    GameEvents::LogEvent(engine::Format("buy_car_{0}", carData->name));
}

void GameManager::SaveWatchAdCarShop(const std::string& carId) {
    user->shopCarAdWatchCountDic[carId] += 1;
    SaveUser();
}

void GameManager::BuyAdCar(const CarData& carData) {
    user->userCarList.push_back(CarData::Clone(carData));
    SaveUser();
    GameEvents::LogEvent("shop_buy_car_ads");
    GameEvents::LogEvent(engine::Format("buy_car_{0}", carData.name));
}

void GameManager::AddUserCar(const CarData& carData) {
    user->userCarList.push_back(CarData::Clone(carData));
    SaveUser();
    GameEvents::LogEvent(engine::Format("add_daily_reward_car_{0}", carData.name));
}

bool GameManager::ExistBuyPossibleCarCurrency() const {
    for (const auto& car : StaticGameData::carDataList()) {
        const bool shopCar = car->unlockCondition == CarUnlockCondition::SHOP_COIN ||
                             car->unlockCondition == CarUnlockCondition::SHOP_DIAMOND;
        // The shop-car test is needed because `BuyPossibleCurrency` answers true for FREE, which
        // would make an unowned free car count as a purchase.
        if (shopCar && !OwnsCar(*user, car->carId()) &&
            BuyPossibleCurrency(car->unlockCondition, car->unlockRequireCount))
            return true;
    }
    return false;
}

int GameManager::GetUpgradeLevel(UpgradeType upgradeType) const {
    return user->upgradeLevels.At(upgradeType);
}

int GameManager::GetTotalUpgradeLevel() const {
    return GetUpgradeLevel(UpgradeType::SPEED) + GetUpgradeLevel(UpgradeType::TORQUE) +
           GetUpgradeLevel(UpgradeType::BOOST);
}

void GameManager::IncreaseUpgradeLevel(UpgradeType upgradeType) {
    user->upgradeLevels.At(upgradeType) += 1;
    // The newest entry is at the back. Its upgrade count later lowers the value computed in
    // `UpdateExpectedUserRank`, so upgrading leads to a better target place.
    if (!user->raceHistoryList.empty())
        user->raceHistoryList.back()->outGameUpgradeCount += 1;
    SaveUser();
    // Logs the total after the raise: levels 10, 5 and 0 with one speed upgrade log 16.
    GameEvents::LogEvent("upgrade_car", MemberName(upgradeType), GetTotalUpgradeLevel());
}

bool GameManager::ExistPossibleUpgrade() const {
    struct Upgrade {
        UpgradeType type;
        int maximum;
        const CurrencyList& prices;
    };
    const Upgrade upgrades[] = {{UpgradeType::SPEED, StaticGameData::MAX_LEVEL_UPGRADE_SPEED,
                                 StaticGameData::speedUpgradePrices()},
                                {UpgradeType::TORQUE, StaticGameData::MAX_LEVEL_UPGRADE_TORQUE,
                                 StaticGameData::torqueUpgradePrices()},
                                {UpgradeType::BOOST, StaticGameData::MAX_LEVEL_UPGRADE_BOOST,
                                 StaticGameData::boostUpgradePrices()}};
    for (const Upgrade& upgrade : upgrades) {
        const int level = GetUpgradeLevel(upgrade.type);
        // The level is also the index of the next price, so level 0 reads the first one. The extra
        // bounds keep a negative level or a price list shorter than the maximum from being read
        // outside its range.
        if (level >= upgrade.maximum || level < 0 ||
            level >= static_cast<int>(upgrade.prices.size()))
            continue;
        const Currency& price = *upgrade.prices[static_cast<std::size_t>(level)];
        // A price in diamonds is passed over even when it is affordable.
        if (price.type == CurrencyType::COIN && !LackOfCurrency(price))
            return true;
    }
    return false;
}
