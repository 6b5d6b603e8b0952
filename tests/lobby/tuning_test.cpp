// Upgrades for coins and ads, the ad offer, the decal-level gauge and the car-step red dots.

#include <gtest/gtest.h>

#include <algorithm>

#include "game/static_game_data.hpp"
#include "lobby/tuning_upgrade.hpp"
#include "tests/game/game_fixture.hpp"

namespace {

using TuningTest = game_test::GameFixture;

// Prices are indexed by the level being left, so index 0 pays for the step to level 1 and index 99
// for the last step, to 100. The upgrade tests set levels and coins around these prices, then call
// PayUpgrade or AdUpgrade and read the user back, partly after a Restart to see what was saved.
// The gauge and red-dot tests need no game: they feed plain totals and car lists to DecalGauge,
// DecalLevelOpen and CarStepDots.
int Price(UpgradeType type, int level) {
    return StaticGameData::upgradeKind(type).prices[static_cast<std::size_t>(level)]->amount;
}

TEST_F(TuningTest, UpgradeAtLevel99ReachesTheMaximumAndStopsThere) {
    user().upgradeLevels.At(UpgradeType::SPEED) = 99;
    const int price = Price(UpgradeType::SPEED, 99);
    EXPECT_EQ(price, 7750);
    user().coin = price;
    ASSERT_TRUE(PayUpgrade(game(), UpgradeType::SPEED));
    // The upgrade is the last event logged, so the spending is searched for among the earlier
    // ones.
    EXPECT_EQ(events.back(), "upgrade_car SPEED=100");
    EXPECT_NE(std::find(events.begin(), events.end(), "spend_currency COIN=-7750"), events.end());
    Restart();
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::SPEED), 100);
    EXPECT_EQ(user().coin, 0);
    // With coins to spare, the null price and both refusals come from the maximum level alone.
    user().coin = 1'000'000;
    EXPECT_EQ(NextUpgradePrice(game(), UpgradeType::SPEED), nullptr);
    EXPECT_FALSE(PayUpgrade(game(), UpgradeType::SPEED));
    EXPECT_FALSE(AdUpgrade(game(), UpgradeType::SPEED));
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::SPEED), 100);
    EXPECT_EQ(user().coin, 1'000'000);
}

TEST_F(TuningTest, TooFewCoinsPayNothingAndUpgradeNothing) {
    // One coin short is the nearest miss; a refusal also stays silent.
    user().coin = Price(UpgradeType::TORQUE, 0) - 1;
    EXPECT_FALSE(PayUpgrade(game(), UpgradeType::TORQUE));
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::TORQUE), 0);
    EXPECT_EQ(user().coin, Price(UpgradeType::TORQUE, 0) - 1);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(TuningTest, AdOfferGoesToTheCheapestUnaffordableCaseOncePerRace) {
    // Speed 40 (3325) is out of reach with 400 coins: torque and boost (325 each) offer the ad.
    user().upgradeLevels.At(UpgradeType::SPEED) = 40;
    user().coin = 400;
    // In the order speed, torque, boost. The unaffordable speed step brings the offer about, but
    // it lands on the lowest price, and a tie marks both.
    EXPECT_EQ(AdUpgradeOffers(game()), (std::vector<bool>{false, true, true}));
    ASSERT_TRUE(AdUpgrade(game(), UpgradeType::TORQUE));
    Restart();
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::TORQUE), 1);
    EXPECT_FALSE(user().adUpgradePossible);
    EXPECT_EQ(user().coin, 400);
    // Speed still costs more than the 400 coins, so it is the cleared adUpgradePossible that ends
    // the offers.
    EXPECT_EQ(AdUpgradeOffers(game()), (std::vector<bool>(3, false)));
    // With every price affordable no ad shows, even when one may be watched.
    user().adUpgradePossible = true;
    user().coin = 1'000'000;
    EXPECT_EQ(AdUpgradeOffers(game()), (std::vector<bool>(3, false)));
}

TEST(DecalGaugeTest, WidthArrowAndOpenLevelsFollowTheThresholds) {
    struct Case {
        int total, width;
        bool arrow;
        float arrowX;
        int justOpened;
    };
    // Levels 2 to 5 open at totals of 25, 50, 100 and 200, and each adds 100 to the width. The
    // arrow sits at width - 150: a total of 50 gives 200 and 50. The gauge is full at 400 and the
    // arrow goes. justOpened is set only on the exact threshold, so 25 gives 2 while 49 gives 0.
    for (const Case& c :
         {Case{0, 0, true, -150, 0}, Case{24, 0, true, -150, 0}, Case{25, 100, true, -50, 2},
          Case{49, 100, true, -50, 0}, Case{50, 200, true, 50, 3}, Case{99, 200, true, 50, 0},
          Case{100, 300, true, 150, 4}, Case{199, 300, true, 150, 0}, Case{200, 400, false, 0, 5},
          Case{300, 400, false, 0, 0}}) {
        SCOPED_TRACE(c.total);
        const DecalLevelGauge gauge = DecalGauge(c.total);
        EXPECT_EQ(gauge.width, c.width);
        EXPECT_EQ(gauge.arrow, c.arrow);
        if (c.arrow) {
            EXPECT_FLOAT_EQ(gauge.arrowX, c.arrowX);
        }
        EXPECT_EQ(DecalLevelJustOpened(c.total), c.justOpened);
    }
    EXPECT_TRUE(DecalLevelOpen(1, 0));
    EXPECT_FALSE(DecalLevelOpen(2, 24));
    EXPECT_TRUE(DecalLevelOpen(2, 25));
    EXPECT_FALSE(DecalLevelOpen(5, 199));
    EXPECT_TRUE(DecalLevelOpen(5, 200));
    // There is no sixth level, so no total opens it.
    EXPECT_FALSE(DecalLevelOpen(6, 300));
}

TEST(CarStepDotsTest, PointTheShorterWayToACarWithANewDecal) {
    CarDataList three;
    for (const char* name : {"a", "b", "c"})
        three.push_back(
            CarData::Create(CarType::RALLY, name, 0.0f, CarUnlockCondition::FREE, 0, {}));
    // Steps from the car at index 0 round the ring. Among three cars, c is two steps forward but
    // one step back, so prev lights; b is one step forward, so next lights.
    const auto dots = [&](const CarDataList& cars, const char* key) {
        const CarStepRedDots d = CarStepDots(cars, 0, {key});
        return std::pair{d.next, d.prev};
    };
    EXPECT_EQ(dots(three, "unlock_car_decal_c_blue"), (std::pair{false, true}));
    EXPECT_EQ(dots(three, "unlock_car_decal_b_blue"), (std::pair{true, false}));
    EXPECT_EQ(dots(three, "unlock_car_decal_a_blue"), (std::pair{false, false})) << "own car";
    EXPECT_EQ(dots(three, "unlock_car_decal_zz_blue"), (std::pair{false, false})) << "not owned";
    const CarDataList two(three.begin(), three.begin() + 2);
    EXPECT_EQ(dots(two, "unlock_car_decal_b_blue"), (std::pair{true, false})) << "a tie is next";
}

}  // namespace
