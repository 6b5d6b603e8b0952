/*
 * Checks a purchase before any money moves: ownership first, then whether the car is sold for
 * money, then the balance.
 */
#include "lobby/car_shop_purchase.hpp"

#include "game/game_manager.hpp"

std::shared_ptr<CarData> FindOwnedCar(const GameManager& game, std::string_view carId) {
    for (const auto& owned : game.user->userCarList) {
        if (owned->carId() == carId)
            return owned;
    }
    return nullptr;
}

ShopPurchase BuyShopCar(GameManager& game, const CarData& car) {
    // Asked before the balance, so a second press reports AlreadyOwned even when the first one
    // spent the money.
    if (FindOwnedCar(game, car.carId()))
        return ShopPurchase::AlreadyOwned;
    const bool forMoney = car.unlockCondition == CarUnlockCondition::SHOP_DIAMOND ||
                          car.unlockCondition == CarUnlockCondition::SHOP_COIN;
    if (!forMoney || !game.BuyPossibleCurrency(car.unlockCondition, car.unlockRequireCount))
        return ShopPurchase::Refused;
    game.BuyCurrencyCar(&car);
    return ShopPurchase::Bought;
}
