// Buying cars for diamonds and by ads, on a real save file.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/static_game_data.hpp"
#include "lobby/car_shop_purchase.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

// Each case puts the user into a known state, buys through BuyShopCar or WatchAdForShopCar, and
// then checks the result code, the balance, the car list and the logged events. Restart is the
// check on persistence: what is read after it has come back from the save file, not from memory.
// The user starts with one car, so a successful purchase shows as a list of two.
class ShopTest : public game_test::GameFixture {
  protected:
    /// The first static car sold under `condition`.
    static const CarData& FirstCar(CarUnlockCondition condition) {
        // Some static car must carry the condition, because the search result is dereferenced
        // without a check for the end.
        const auto& cars = StaticGameData::carDataList();
        return **std::find_if(cars.begin(), cars.end(),
                              [&](const auto& car) { return car->unlockCondition == condition; });
    }
    bool Logged(const std::string& event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }
};

TEST_F(ShopTest, BuyingWithTooLittleExactlyEnoughAndPlenty) {
    const CarData& car = FirstCar(CarUnlockCondition::SHOP_DIAMOND);
    const int price = car.unlockRequireCount;
    struct Case {
        int diamonds;
        ShopPurchase result;
        int left;
    };
    for (const Case& c :
         {Case{price - 1, ShopPurchase::Refused, price - 1}, Case{price, ShopPurchase::Bought, 0},
          Case{price * 4, ShopPurchase::Bought, price * 3}}) {
        SCOPED_TRACE(c.diamonds);
        // The save outlives each case, so the list is cut back to the starting car; otherwise the
        // car bought at the exact price would already be owned in the next case.
        Restart();
        user().userCarList.resize(1);
        user().diamond = c.diamonds;
        // Saved before the purchase, so that a refusal, too, finds its balance of price - 1 after
        // the reload.
        game().SaveUser();
        events.clear();
        EXPECT_EQ(BuyShopCar(game(), car), c.result);
        const bool bought = c.result == ShopPurchase::Bought;
        if (bought) {
            EXPECT_TRUE(Logged("spend_currency DIAMOND=" + std::to_string(-price)));
            EXPECT_TRUE(Logged("shop_buy_car"));
            EXPECT_TRUE(Logged("buy_car_" + car.name));
        } else {
            EXPECT_TRUE(events.empty());
        }
        Restart();  // what reached the save file
        EXPECT_EQ(user().diamond, c.left);
        EXPECT_EQ(FindOwnedCar(game(), car.carId()) != nullptr, bought);
    }
}

TEST_F(ShopTest, ADoubleTapBuysOnce) {
    const CarData& car = FirstCar(CarUnlockCondition::SHOP_DIAMOND);
    // Enough for two purchases: the second is turned down because the car is owned, not for lack
    // of diamonds.
    user().diamond = car.unlockRequireCount * 2;
    EXPECT_EQ(BuyShopCar(game(), car), ShopPurchase::Bought);
    EXPECT_EQ(BuyShopCar(game(), car), ShopPurchase::AlreadyOwned);
    EXPECT_EQ(user().diamond, car.unlockRequireCount);
    EXPECT_EQ(user().userCarList.size(), 2u);
}

TEST_F(ShopTest, CarsNotSoldForMoneyAreRefused) {
    // Plenty of both currencies, so the refusal can only come from the unlock condition.
    user().diamond = 100000;
    user().coin = 100000;
    for (const CarUnlockCondition condition :
         {CarUnlockCondition::SHOW_AD, CarUnlockCondition::ATTENDANCE}) {
        EXPECT_EQ(BuyShopCar(game(), FirstCar(condition)), ShopPurchase::Refused);
    }
    EXPECT_EQ(user().userCarList.size(), 1u);
    EXPECT_EQ(user().diamond, 100000);
}

TEST_F(ShopTest, AdsCountUpToTheCarAndNoFurther) {
    const CarData& car = FirstCar(CarUnlockCondition::SHOW_AD);
    // Stops one ad short: a car that needs 3 ads gets false for the first two and true for the
    // third.
    for (int watched = 1; watched < car.unlockRequireCount; ++watched) {
        EXPECT_FALSE(game().WatchAdForShopCar(car));
        EXPECT_EQ(car.achieveConditionCount(), watched);
    }
    EXPECT_FALSE(Logged("shop_buy_car_ads"));
    EXPECT_TRUE(game().WatchAdForShopCar(car));
    EXPECT_TRUE(Logged("shop_buy_car_ads"));
    EXPECT_TRUE(Logged("buy_car_" + car.name));
    // A press after the car is owned (a late second tap) counts nothing more.
    EXPECT_TRUE(game().WatchAdForShopCar(car));
    Restart();
    EXPECT_NE(FindOwnedCar(game(), car.carId()), nullptr);
    EXPECT_EQ(car.achieveConditionCount(), car.unlockRequireCount);
    EXPECT_NE(FindOwnedCar(game(), car.carId()), nullptr);
    EXPECT_EQ(user().userCarList.size(), 2u);
}

}  // namespace
