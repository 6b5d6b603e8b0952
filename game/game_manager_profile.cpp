/*
 * Changes the player profile: balances, owned cars, decals and upgrade levels. Payments end in
 * `IncreaseCurrency`, where a negative amount means spending. Operations built from several
 * smaller ones hold a `SaveTransaction`, so that the saves made by the inner calls reach the file
 * together. Selecting a car only changes memory, and a caller that wants it kept must save the
 * profile afterwards.
 */
#include <algorithm>
#include <utility>

#include "engine/core/format.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/saturating.hpp"
#include "game/save_transaction.hpp"
#include "game/static_game_data.hpp"

namespace {

bool OwnsCar(const User& user, std::string_view carId) {
    return std::any_of(user.userCarList.begin(), user.userCarList.end(),
                       [&](const auto& car) { return car->carId() == carId; });
}

// Takes negative amounts for spending and clamps at the integer limits instead of wrapping. A type
// that is neither coin nor diamond changes nothing.
void AddToBalance(User& user, CurrencyType type, int amount) {
    if (type == CurrencyType::DIAMOND)
        user.diamond = SaturatingAdd(user.diamond, amount);
    else if (type == CurrencyType::COIN)
        user.coin = SaturatingAdd(user.coin, amount);
}

}  // namespace

bool GameManager::LackOfCurrency(const Currency& requireCurrency) const {
    switch (requireCurrency.type) {
        case CurrencyType::COIN:
            return user->coin < requireCurrency.amount;
        case CurrencyType::DIAMOND:
            return user->diamond < requireCurrency.amount;
    }
    // Reached only by a number that names no currency; reporting a lack makes `DecreaseCurrency`
    // refuse it.
    return true;
}

void GameManager::DecreaseCurrency(const Currency& currency) {
    // A balance equal to the price is enough. The sign is flipped here, so a price of 500 arrives
    // as -500 and is treated as spending.
    if (!LackOfCurrency(currency))
        IncreaseCurrency(currency.type, -currency.amount, false);
}

void GameManager::IncreaseCurrency(CurrencyType type, int amount, bool withCounting) {
    // The balance and its analytics row reach the save file together, so the logged payouts
    // always add up to the balance.
    SaveTransaction transaction;
    AddToBalance(*user, type, amount);
    // The sign picks both the sound and the event, and zero falls on the spending side. The logged
    // value keeps its sign, so spending 500 logs -500.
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
    SaveTransaction transaction;
    AddToBalance(*user, currency.type, currency.amount);
    GameEvents::LogEvent("earn_currency", MemberName(currency.type), currency.amount);
    SaveUser();
}

int GameManager::CountAttendanceDay() {
    user->attendanceCount = SaturatingAdd(user->attendanceCount, 1);
    SaveUser();
    return user->attendanceCount;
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
    // Returning early keeps the current index when the wanted car is already in use; the search
    // below would pick the first entry with that id.
    const auto selected = user->selectedCar();
    if (selected && selected->carId() == carId)
        return;
    for (std::size_t i = 0; i < user->userCarList.size(); ++i) {
        if (user->userCarList[i]->carId() == carId) {
            user->selectedCarIndex = static_cast<int>(i);
            return;
        }
    }
}

CarDataList GameManager::GetShopCarList() const {
    CarDataList shop;
    // Fresh entries are built so that the static list itself is not handed out.
    for (const auto& car : StaticGameData::carDataList()) {
        shop.push_back(CarData::Create(car->carType, car->name, car->gradeValue,
                                       car->unlockCondition, car->unlockRequireCount,
                                       car->carDecals));
    }
    for (auto& entry : shop) {
        const std::string id = entry->carId();
        for (const auto& owned : user->userCarList) {
            if (owned->carId() == id) {
                // The pointer is replaced, not the contents copied, so a decal chosen through the
                // shop entry of an owned car changes the profile's record. The entry keeps its
                // static position.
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
        // Cars earned by ads, wins, missions or attendance cannot be bought with a balance.
        default:
            return false;
    }
}

// Neither the balance nor ownership is checked here, so the caller settles both first, the balance
// with `BuyPossibleCurrency`.
void GameManager::BuyCurrencyCar(const CarData* carData) {
    if (carData == nullptr)
        return;
    // The payment and the new car must be saved together, or an interruption could keep one
    // without the other.
    SaveTransaction transaction;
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
    // The lookup creates a missing entry at zero, so the first ad for a car makes its count 1.
    int& watched = user->shopCarAdWatchCountDic[carId];
    watched = SaturatingAdd(watched, 1);
    SaveUser();
}

bool GameManager::WatchAdForShopCar(const CarData& carData) {
    // A car already owned is not added a second time, and the ad is not counted.
    if (OwnsCar(*user, carData.carId()))
        return true;
    SaveTransaction transaction;
    SaveWatchAdCarShop(carData.carId());
    // The ad just watched has to be counted before this comparison, so that the last one needed
    // unlocks the car at once. With 3 required, an achieved count of 2 returns false and 3 adds
    // the car.
    if (carData.achieveConditionCount() < carData.unlockRequireCount)
        return false;
    BuyAdCar(carData);
    return true;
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

void GameManager::AddAndSelectUserCar(const CarData& carData) {
    SaveTransaction transaction;
    AddUserCar(carData);
    // The new car is the last in the list. Selecting it does not save, hence the further save
    // below.
    SetSelectedUserCar(user->userCarList.back()->carId());
    SaveUser();
}

// `car` must be the profile's own record, as `GetShopCarList` gives for owned cars; a change to a
// copy would not be saved. The index is stored unchecked.
void GameManager::SelectDecal(CarData& car, int index) {
    car.selectedDecalIndex = index;
    SaveUser();
}

void GameManager::SelectDecalLevel(CarDecalData& decal, int level) {
    decal.selectedLevel = level;
    SaveUser();
}

bool GameManager::ExistBuyPossibleCarCurrency() const {
    for (const auto& car : StaticGameData::carDataList()) {
        // The filter is needed because `BuyPossibleCurrency` answers true for a free car, which
        // would light the tab with nothing to buy.
        const bool shopCar = car->unlockCondition == CarUnlockCondition::SHOP_COIN ||
                             car->unlockCondition == CarUnlockCondition::SHOP_DIAMOND;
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
    int total = 0;
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds())
        total += GetUpgradeLevel(kind.type);
    return total;
}

void GameManager::IncreaseUpgradeLevel(UpgradeType upgradeType) {
    int& level = user->upgradeLevels.At(upgradeType);
    level = SaturatingAdd(level, 1);
    // A profile without race history has no entry to count the upgrade in, and `back()` on an
    // empty list is undefined.
    if (!user->raceHistoryList.empty()) {
        int& bought = user->raceHistoryList.back()->outGameUpgradeCount;
        bought = SaturatingAdd(bought, 1);
    }
    SaveUser();
    // Logged after the raise, so the total includes the new level: levels 10, 5 and 5 log 21 after
    // one upgrade.
    GameEvents::LogEvent("upgrade_car", MemberName(upgradeType), GetTotalUpgradeLevel());
}

void GameManager::BuyUpgrade(UpgradeType upgradeType, const Currency& price) {
    SaveTransaction transaction;
    // A short balance is refused silently here while the level below still rises, so the caller's
    // balance check is essential.
    DecreaseCurrency(price);
    IncreaseUpgradeLevel(upgradeType);
}

void GameManager::TakeAdUpgrade(UpgradeType upgradeType) {
    SaveTransaction transaction;
    // Cleared before the raise, whose own save then already carries the used-up offer.
    user->adUpgradePossible = false;
    IncreaseUpgradeLevel(upgradeType);
}

bool GameManager::ExistPossibleUpgrade() const {
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds()) {
        const int level = GetUpgradeLevel(kind.type);
        // The current level is the index of the next price: level 0 reads `prices[0]`. The extra
        // bounds keep a damaged level or a short price list from reading outside it.
        if (level >= kind.maxLevel || level < 0 || level >= static_cast<int>(kind.prices.size()))
            continue;
        const Currency& price = *kind.prices[static_cast<std::size_t>(level)];
        // Prices in diamonds are passed over even when affordable.
        if (price.type == CurrencyType::COIN && !LackOfCurrency(price))
            return true;
    }
    return false;
}

void GameManager::RaiseAllUpgrades(int step) {
    for (const UpgradeKindData& kind : StaticGameData::upgradeKinds()) {
        int& level = user->upgradeLevels[kind.type];
        // Adding saturates before the cap applies, so a huge step cannot wrap to a negative level.
        // With a maximum of 100, level 95 raised by 10 becomes 100. The history and analytics are
        // left alone, unlike in `IncreaseUpgradeLevel`.
        level = std::min(SaturatingAdd(level, step), kind.maxLevel);
    }
    SaveUser();
}
