/*
 * Exercises the player's profile through game(): owned cars, balances, shop entries, unlock
 * conditions and upgrades. A test usually sets a balance or index straight on user(), calls a
 * game() method, and then reads the result back from user(). Side effects are checked as well:
 * sounds, events and currencyRefreshes collect what the calls emit, in order, and the text stored
 * under "user" shows that a call saved the profile by itself. Pointer comparisons tell the shared
 * static car records apart from the profile's own copies.
 */
#include <gtest/gtest.h>

#include "game/static_game_data.hpp"
#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using ProfileTest = GameFixture;

// Looks a car up by its plain name, such as "bee", not by its carId "rally_bee". A misspelt name
// throws and fails the test at once. The result refers to the shared static record, not to a copy.
const CarData& StaticCar(std::string_view name) {
    for (const auto& car : StaticGameData::carDataList()) {
        if (car->name == name)
            return *car;
    }
    throw std::out_of_range("no such car");
}

TEST_F(ProfileTest, InitialProfileOwnsOnlyTheFreeBuggy) {
    ASSERT_EQ(user().userCarList.size(), 1u);
    const auto car = game().GetSelectedUserCar();
    EXPECT_EQ(car->carId(), "buggy_buggy");
    // Both sides are pointers, so this compares identity: a car with equal contents would still
    // pass as long as it is a separate object.
    EXPECT_NE(car, StaticGameData::carDataList()[0]) << "an own copy";
    EXPECT_EQ(car->selectedDecal()->decalName, "blue");
    EXPECT_EQ(car->decalLevel(), 1);
    EXPECT_EQ(game().GetTotalUpgradeLevel(), 0);
    const auto& events = StaticGameData::raceDatas();
    ASSERT_EQ(user().raceAwardList.size(), events.size());
    // The award list runs parallel to the event table: entry i belongs to event i, in the same
    // order.
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(user().raceAwardList[i]->raceId, events[i]->raceId);
    EXPECT_TRUE(user().adUpgradePossible);
}

TEST_F(ProfileTest, NextAndPreviousCarWrapAround) {
    struct Case {
        int owned;
        int from;
        int next;
        int previous;
    };
    // With three cars, index 2 goes on to 0 and back to 1, while index 0 goes on to 1 and back to
    // 2. A single car stays selected in both directions.
    for (const Case& c : {Case{3, 2, 0, 1}, Case{3, 0, 1, 2}, Case{1, 0, 0, 0}}) {
        // Only the initial buggy is kept, then clones of static cars 4 and 5 bring the list up to
        // the wanted size. Cloning keeps the profile from holding the static records themselves.
        user().userCarList.resize(1);
        for (int i = 1; i < c.owned; ++i)
            user().userCarList.push_back(CarData::Clone(*StaticGameData::carDataList()[3 + i]));
        user().selectedCarIndex = c.from;
        game().SetNextUserCar();
        EXPECT_EQ(user().selectedCarIndex, c.next);
        // The index is set again because SetNextUserCar has just moved it.
        user().selectedCarIndex = c.from;
        game().SetPrevUserCar();
        EXPECT_EQ(user().selectedCarIndex, c.previous);
    }
}

TEST_F(ProfileTest, SpendingNeedsTheWholeAmount) {
    const auto price = Currency::Create(CurrencyType::DIAMOND, 500);
    user().diamond = 499;
    // DecreaseCurrency checks the balance itself. One diamond short, it takes nothing at all: no
    // partial payment, no sound and no event.
    game().DecreaseCurrency(*price);
    EXPECT_EQ(user().diamond, 499);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(events.empty());
    user().diamond = 500;
    game().DecreaseCurrency(*price);
    EXPECT_EQ(user().diamond, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"se_buy"});
    EXPECT_EQ(events, std::vector<std::string>{"spend_currency DIAMOND=-500"});
    EXPECT_EQ(currencyRefreshes, std::vector<bool>{false});
    // The stored text already holds the new balance, so the spending call saved the profile
    // without a separate SaveUser.
    EXPECT_NE(store().GetString("user").find(R"("diamond":0)"), std::string::npos);
}

TEST_F(ProfileTest, EarningAndZeroAmounts) {
    // An amount of zero is treated as spending: it plays the buying sound and is reported as
    // spend_currency. Only the positive amounts below are reported as earned.
    game().IncreaseCurrency(CurrencyType::COIN, 0);
    EXPECT_EQ(sounds, std::vector<std::string>{"se_buy"});
    EXPECT_EQ(events, std::vector<std::string>{"spend_currency COIN=0"});
    game().IncreaseCurrency(*Currency::Create(CurrencyType::COIN, 1000), true);
    EXPECT_EQ(user().coin, 1000);
    EXPECT_EQ(sounds.back(), "se_get_reward");
    EXPECT_EQ(events.back(), "earn_currency COIN=1000");
    // The zero amount above recorded false, and the call that passes true recorded true.
    EXPECT_EQ(currencyRefreshes, (std::vector<bool>{false, true}));
    EXPECT_NE(store().GetString("user").find(R"("coin":1000)"), std::string::npos);

    sounds.clear();
    // The silent variant leaves out the sound and the refresh, but still reports the event and
    // saves the profile.
    game().IncreaseCurrencySilence(*Currency::Create(CurrencyType::DIAMOND, 200));
    EXPECT_EQ(user().diamond, 200);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(currencyRefreshes.size(), 2u) << "no header refresh";
    EXPECT_EQ(events.back(), "earn_currency DIAMOND=200");
    EXPECT_NE(store().GetString("user").find(R"("diamond":200)"), std::string::npos);
}

TEST_F(ProfileTest, AnUnknownCurrencyIsAlwaysLacking) {
    user().coin = 1'000'000;
    user().diamond = 1'000'000;
    // Both balances hold a million and the price is 1, so a refusal can only come from the
    // currency type.
    const Currency unknown{static_cast<CurrencyType>(7), 1};
    EXPECT_TRUE(game().LackOfCurrency(unknown));
    game().DecreaseCurrency(unknown);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(game().LackOfCurrency(*Currency::Create(CurrencyType::COIN, 1'000'000)));
}

TEST_F(ProfileTest, ShopEntriesShareStaticDecalsUntilTheCarIsOwned) {
    const CarData& bee = StaticCar("bee");
    auto shop = game().GetShopCarList();
    ASSERT_EQ(shop.size(), 20u);
    EXPECT_EQ(shop[0], user().userCarList[0]) << "owned positions hold the profile's record";
    // The decal lists hold pointers, so equality here means the very same records. Changing a
    // decal through an entry that is not owned would change the static table.
    EXPECT_EQ(shop[6]->carDecals, bee.carDecals) << "the static decal records themselves";
    EXPECT_FALSE(shop[6]->unlock());

    user().diamond = 600;
    // The 600 diamonds cover the price of 500, which leaves the 100 checked below.
    ASSERT_TRUE(game().BuyPossibleCurrency(shop[6]->unlockCondition, shop[6]->unlockRequireCount));
    game().BuyCurrencyCar(shop[6].get());
    EXPECT_EQ(user().diamond, 100);
    EXPECT_EQ(events, (std::vector<std::string>{"spend_currency DIAMOND=-500", "shop_buy_car",
                                                "buy_car_bee"}));
    game().SetSelectedUserCar("rally_bee");
    // A bought car is appended, so it lands at index 1 behind the initial buggy.
    EXPECT_EQ(user().selectedCarIndex, 1);
    user().selectedCar()->selectedDecalIndex = 1;

    // The list is fetched again because the earlier one was built before the purchase and still
    // holds the entry of a car that was not owned.
    shop = game().GetShopCarList();
    EXPECT_EQ(shop[6], user().userCarList[1]);
    EXPECT_EQ(shop[6]->selectedDecal()->decalName, "yellow");
    EXPECT_NE(shop[6]->carDecals[0], bee.carDecals[0]);
    EXPECT_TRUE(shop[6]->unlock());
    // The decal chosen on the owned car must not reach the static record.
    EXPECT_EQ(bee.selectedDecalIndex, 0);
    EXPECT_NE(store().GetString("user").find(R"("carId":"rally_bee")"), std::string::npos);
}

TEST_F(ProfileTest, SelectingACarThatIsNotOwnedChangesNothing) {
    game().SetSelectedUserCar("rally_frog");
    EXPECT_EQ(user().selectedCarIndex, 0);
    // A null car is accepted and ignored, so nothing is added.
    game().BuyCurrencyCar(nullptr);
    EXPECT_EQ(user().userCarList.size(), 1u);
}

TEST_F(ProfileTest, AdCarsUnlockAtTheirAdCountAndAttendanceCarsAtTheirDay) {
    // The record is const and static, yet its answers change during the test, because the progress
    // is kept in the profile: ad views per carId, and the attendance count.
    const CarData& nemo = StaticCar("nemo");
    for (int i = 0; i < 4; ++i)
        game().SaveWatchAdCarShop(nemo.carId());
    EXPECT_EQ(nemo.achieveConditionCount(), 4);
    EXPECT_FALSE(nemo.unlock());
    game().SaveWatchAdCarShop(nemo.carId());
    EXPECT_TRUE(nemo.unlock());
    EXPECT_NE(store().GetString("user").find(R"("shopCarAdWatchCountDic":{"buggy_nemo":5})"),
              std::string::npos);
    game().BuyAdCar(nemo);
    EXPECT_EQ(events, (std::vector<std::string>{"shop_buy_car_ads", "buy_car_nemo"}));

    const CarData& cybertruck = StaticCar("cybertruck");
    user().attendanceCount = 2;
    EXPECT_FALSE(cybertruck.unlock());
    user().attendanceCount = 3;
    EXPECT_TRUE(cybertruck.unlock());
    // A car added this way reports a daily reward event instead of a purchase.
    game().AddUserCar(cybertruck);
    EXPECT_EQ(events.back(), "add_daily_reward_car_cybertruck");
    EXPECT_EQ(user().userCarList.back()->selectedDecalIndex, 0);
    // The three cars are the buggy, nemo and cybertruck.
    EXPECT_EQ(user().userCarList.size(), 3u);
}

TEST_F(ProfileTest, AffordableShopCars) {
    EXPECT_FALSE(game().ExistBuyPossibleCarCurrency());
    // The cheapest car sold for diamonds costs 300, so 299 is one short.
    user().diamond = 299;
    EXPECT_FALSE(game().ExistBuyPossibleCarCurrency());
    user().diamond = 300;
    EXPECT_TRUE(game().ExistBuyPossibleCarCurrency());
    game().BuyCurrencyCar(&StaticCar("classicbuggy"));
    // The balance is one below the bee's price of 500. Only the 300 car would be affordable, and
    // owned cars must not count.
    user().diamond = 499;
    EXPECT_FALSE(game().ExistBuyPossibleCarCurrency()) << "the 300 car is owned already";
    // An ad car cannot be bought with currency even at a count of 0, while a free one passes
    // whatever the count.
    EXPECT_FALSE(game().BuyPossibleCurrency(CarUnlockCondition::SHOW_AD, 0));
    EXPECT_TRUE(game().BuyPossibleCurrency(CarUnlockCondition::FREE, 1'000'000));
}

TEST_F(ProfileTest, UpgradesCountInTheNewestHistoryEntry) {
    // A started game already has a history entry. Clearing the list shows that an upgrade also
    // works when there is none to count in.
    user().raceHistoryList.clear();
    game().IncreaseUpgradeLevel(UpgradeType::TORQUE);
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::TORQUE), 1);
    EXPECT_EQ(events, std::vector<std::string>{"upgrade_car TORQUE=1"});
    game().SaveRaceHistory(std::make_shared<RaceHistory>());
    game().SaveRaceHistory(std::make_shared<RaceHistory>());
    game().IncreaseUpgradeLevel(UpgradeType::BOOST);
    EXPECT_EQ(user().raceHistoryList[0]->outGameUpgradeCount, 0);
    EXPECT_EQ(user().raceHistoryList[1]->outGameUpgradeCount, 1);
    // The number in the event is the total over all kinds: one TORQUE and one BOOST make 2,
    // although BOOST itself stands at 1.
    EXPECT_EQ(events.back(), "upgrade_car BOOST=2");
    EXPECT_NE(store().GetString("user").find(R"("upgradeLevels":{"SPEED":0,"TORQUE":1,"BOOST":1})"),
              std::string::npos);
}

TEST_F(ProfileTest, PossibleUpgradeNeedsRoomAndCoins) {
    EXPECT_FALSE(game().ExistPossibleUpgrade());
    user().coin = 325;
    EXPECT_TRUE(game().ExistPossibleUpgrade());
    for (auto type : {UpgradeType::SPEED, UpgradeType::TORQUE, UpgradeType::BOOST})
        user().upgradeLevels.At(type) = 10;
    // A step costs 325 plus 75 per level reached. At level 10 that is 325 + 750 = 1075, and this
    // balance is 1074, one coin short.
    user().coin = 324 + 75 * 10;
    EXPECT_FALSE(game().ExistPossibleUpgrade()) << "the cheapest next price is 1075";
    user().coin = 1'000'000;
    // At level 100 there is no further step to buy, so a million coins do not help. One kind at
    // level 99 is enough to make an upgrade possible again.
    for (auto type : {UpgradeType::SPEED, UpgradeType::TORQUE, UpgradeType::BOOST})
        user().upgradeLevels.At(type) = 100;
    EXPECT_FALSE(game().ExistPossibleUpgrade());
    user().upgradeLevels.At(UpgradeType::BOOST) = 99;
    EXPECT_TRUE(game().ExistPossibleUpgrade());
}

}  // namespace
}  // namespace game_test
