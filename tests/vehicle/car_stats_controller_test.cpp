/*
 * Checks the numbers that come out of a CarStatsController for given upgrade levels, for the AI
 * speed multiplier and for race progress values. Each test gets a fresh runtime with one node that
 * carries only a driver and the stats component, so no physics or race is involved. The tests set
 * levels or values, then read the getters straight back without running a frame, which means that
 * the results have to follow their inputs at once.
 */
#include "vehicle/car_stats_controller.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

class CarStatsControllerTest : public ::testing::Test {
  protected:
    // The runtime is a member, so it is already built when this body creates the node. The two
    // pointers only refer to components on that node.
    CarStatsControllerTest() {
        engine::Node& car = engine::Node::Create("Car");
        driver = &car.AddComponent<CustomCarAIControl>();
        stats = &car.AddComponent<CarStatsController>();
    }
    engine::Runtime runtime;
    CustomCarAIControl* driver = nullptr;
    CarStatsController* stats = nullptr;
};

TEST_F(CarStatsControllerTest, LevelsGiveTheWorkedStats) {
    struct Case {
        int level;
        float speed, boostLimit, torque;
    };
    // The rows lie on straight lines: speed is 150 + 1.3 per level, the boost's own part 30 + 1.7
    // per level, torque 2000 + 20 per level. Level 50 gives 215, 115 (so a limit of 330) and 3000.
    // Level 150 stays on the same lines, so levels are not clamped at 100.
    for (const Case& c : {Case{0, 150.0f, 180.0f, 2000.0f}, Case{50, 215.0f, 330.0f, 3000.0f},
                          Case{100, 280.0f, 480.0f, 4000.0f}, Case{150, 345.0f, 630.0f, 5000.0f}}) {
        for (UpgradeType type : {UpgradeType::SPEED, UpgradeType::BOOST, UpgradeType::TORQUE})
            stats->SetLevel(type, c.level);
        EXPECT_FLOAT_EQ(stats->GetSpeedLimit(), c.speed) << c.level;
        EXPECT_FLOAT_EQ(stats->GetBoostSpeedLimit(), c.boostLimit) << c.level;
        EXPECT_FLOAT_EQ(stats->GetFullTorque(), c.torque) << c.level;
        // What the tuning screen shows: the stat itself, the boost's own part.
        EXPECT_FLOAT_EQ(stats->UpgradedStat(UpgradeType::SPEED), c.speed) << c.level;
        EXPECT_FLOAT_EQ(stats->UpgradedStat(UpgradeType::BOOST), c.boostLimit - c.speed) << c.level;
        EXPECT_FLOAT_EQ(stats->UpgradedStat(UpgradeType::TORQUE), c.torque) << c.level;
    }
}

TEST_F(CarStatsControllerTest, TheAiMultiplierScalesTheBasePartOnly) {
    driver->aiSpeedMultifly = 1.2f;
    stats->SetLevel(UpgradeType::SPEED, 50);
    stats->SetLevel(UpgradeType::BOOST, 50);
    // 215 * 1.2 = 258. The boost's own 115 is added unscaled, so the limit below is 258 + 115 =
    // 373, not 330 * 1.2 = 396.
    EXPECT_FLOAT_EQ(stats->GetSpeedLimit(), 258.0f) << "the driver is found on first use";
    EXPECT_FLOAT_EQ(stats->GetBoostSpeedLimit(), 373.0f);
    driver->isUserCar = true;
    EXPECT_FLOAT_EQ(stats->GetSpeedLimit(), 215.0f) << "the player's car is never multiplied";
}

TEST_F(CarStatsControllerTest, RaceProgressValuesGiveSlowdownAndWander) {
    // The race view's values at the start of timing: 1 - clamp01(0.3) and clamp01(0.3).
    stats->SetAvoidOtherCarSlowValue(0.7f);
    stats->SetLateralWanderDistanceValue(0.3f);
    // Both pairs fit 0.7 + 0.2 * value for the slowdown and 1 + 7 * value for the wander: 0.7
    // gives 0.84 and 0.3 gives 3.1 m.
    EXPECT_FLOAT_EQ(stats->GetAvoidOtherCarSlow(), 0.84f);
    EXPECT_FLOAT_EQ(stats->GetLateralWanderDistance(), 3.1f);
    stats->SetAvoidOtherCarSlowValue(0.0f);
    stats->SetLateralWanderDistanceValue(1.0f);
    EXPECT_FLOAT_EQ(stats->GetAvoidOtherCarSlow(), 0.7f);
    EXPECT_FLOAT_EQ(stats->GetLateralWanderDistance(), 8.0f);
}

}  // namespace
