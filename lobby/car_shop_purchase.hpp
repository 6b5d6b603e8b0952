#pragma once

#include "game/car_data.hpp"

class GameManager;

/// What a press on the shop's buy button came to.
enum class ShopPurchase {
    Bought,        ///< paid and owned, in one save
    Refused,       ///< too little money, or a car that is not sold for money: nothing changed
    AlreadyOwned,  ///< a second press for a car bought a moment ago: nothing changed
};

/// Buys a car sold for diamonds or coins: the price taken and the car added reach the save file
/// together or not at all. A press for a car already owned (a double tap) buys nothing.
ShopPurchase BuyShopCar(GameManager& game, const CarData& car);

/// The owned car with `carId`, or null.
[[nodiscard]] std::shared_ptr<CarData> FindOwnedCar(const GameManager& game,
                                                    std::string_view carId);
