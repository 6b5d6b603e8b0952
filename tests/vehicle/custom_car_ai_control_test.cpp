/*
 * Runs AI and player cars on flat ground and checks steering, boosts, contact avoidance, landing,
 * stabilizing and the stats a race hands over. Cars come from the shared fixture, which puts them
 * on the game manager's race, and they do not drive until that race reaches its rolling phase.
 * Most tests therefore place the cars first, start the race, advance by fixed steps of 0.02 s and
 * then read the driver's public state. The steering and pull tests call the calculation directly
 * and need no simulated time.
 */
#include "vehicle/custom_car_ai_control.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.hpp"
#include "game/car_data.hpp"
#include "tests/vehicle/vehicle_fixture.hpp"

namespace vehicle_test {
namespace {

class CustomCarAIControlTest : public VehicleTest {
  protected:
    /// The cars drive, as at the end of a countdown.
    void StartDriving() {
        // Rolling is entered by way of Countdown, the same order a race goes through. Tests that
        // need cars to settle or touch before the start do that before calling this.
        game().raceStatus.Enter(RacePhase::Countdown);
        game().raceStatus.Enter(RacePhase::Rolling);
    }
};

TEST_F(CustomCarAIControlTest, TheCornerGuideMultiplierSetsSideAndStrengthOfThePlayersSteering) {
    TestCar car = MakeCar({0.0f, 0.57f, 0.0f}, true);
    CustomCarAIControl& driver = *car.driver;
    struct Case {
        float multiplier, angle, speed, steer;
    };
    // Automatic steering is 0.05 per degree, so 10 degrees give 0.5. A multiplier strictly between
    // -1 and 1, other than 0, takes the size of that steering and supplies the side itself: 0.2
    // gives 0.1 for a target at 10 or at -10 degrees. With 100, an angle of 0.25 gives 0.0125 *
    // 100 = 1.25, clamped to 1, while 0.1 gives 0.5.
    for (const Case& c : {
             Case{0.0f, 10.0f, 20.0f, 0.5f},    // automatic
             Case{0.0f, -10.0f, 0.0f, -0.5f},   // standing: Sign(0) is +1, normal steering
             Case{0.0f, 10.0f, -5.0f, -0.5f},   // reversing turns the other way
             Case{0.2f, 10.0f, 20.0f, 0.1f},    // under-steer: a fifth, towards the guide's side
             Case{0.2f, -10.0f, 20.0f, 0.1f},   // whatever side the target is on
             Case{-0.2f, 10.0f, 20.0f, -0.1f},  // a left corner
             Case{1.0f, -10.0f, 20.0f, -0.5f},  // in the zone: automatic, so it straightens out
             Case{-1.0f, 10.0f, 20.0f, 0.5f},   // where the corner ends, on either side
             Case{100.0f, 0.25f, 20.0f, 1.0f},  // over-steer: full lock above 0.2 degrees
             Case{100.0f, 0.1f, 20.0f, 0.5f},
             Case{NAN, 10.0f, 20.0f, 0.5f},  // not a number counts as automatic
         }) {
        driver.UpdateManualSteeringGaugeMultiply(c.multiplier);
        EXPECT_FLOAT_EQ(driver.SteeringFor(c.angle, c.speed), c.steer)
            << c.multiplier << " " << c.angle << " " << c.speed;
    }
    // The same multiplier that gave the player 0.1 above must leave an AI car at the automatic
    // 0.5.
    driver.isUserCar = false;
    driver.UpdateManualSteeringGaugeMultiply(0.2f);
    EXPECT_FLOAT_EQ(driver.SteeringFor(10.0f, 20.0f), 0.5f) << "AI cars ignore the guide";
}

TEST_F(CustomCarAIControlTest, NothingMovesBeforeTheRaceStarts) {
    TestCar car = MakeCar({0.0f, 0.57f, 0.0f});
    // Lets the suspension settle first, so that the position taken next is a resting one and the
    // later 2 mm tolerance measures only movement caused by the boost.
    Seconds(2.0f);
    const engine::Vector3 standing = car.node->position();
    car.driver->Boost(25.0f, 1.0f);
    Seconds(2.0f);
    EXPECT_LT(glm::distance(car.node->position(), standing), 0.002f);
    EXPECT_FLOAT_EQ(car.wheels[0]->motorTorque, 0.0f);
    EXPECT_FLOAT_EQ(car.driver->remainBoostingTime, 1.0f) << "the countdown waits too";
}

TEST_F(CustomCarAIControlTest, ACarDrivesOnlyWhileTheRaceItWasPutOnLetsItsCarsDrive) {
    // The game manager's race drives; another race still counts down; one car is on no grid.
    StartDriving();
    RaceStatus other;
    other.Enter(RacePhase::Countdown);
    TestCar onGameRace = MakeCar({-6.0f, 0.57f, 0.0f});
    TestCar onOtherRace = MakeCar({0.0f, 0.57f, 0.0f});
    TestCar offTheGrid = MakeCar({6.0f, 0.57f, 0.0f});
    // Replaces the rules MakeCar gave the car, so it now follows the other race's phase. The empty
    // rules on the next line name no race at all, and such a car stays still whatever phase any
    // race is in.
    onOtherRace.driver->UpdateCarStats(nullptr, {{}, true, &other});
    offTheGrid.driver->UpdateCarStats(nullptr, {});
    for (const TestCar* car : {&onGameRace, &onOtherRace, &offTheGrid})
        car->driver->Boost(25.0f, 1.0f);
    // A running boost is the probe for driving: its remaining time goes down only while the car's
    // own race lets it drive, so an unchanged 1.0 means that the car is held.
    Seconds(0.5f);
    EXPECT_LT(onGameRace.driver->remainBoostingTime, 1.0f);
    EXPECT_FLOAT_EQ(onOtherRace.driver->remainBoostingTime, 1.0f) << "its countdown waits";
    EXPECT_FLOAT_EQ(offTheGrid.driver->remainBoostingTime, 1.0f);

    other.Enter(RacePhase::Rolling);
    Seconds(0.5f);
    EXPECT_LT(onOtherRace.driver->remainBoostingTime, 1.0f);
    EXPECT_FLOAT_EQ(offTheGrid.driver->remainBoostingTime, 1.0f);

    other.Enter(RacePhase::Left);
    // The boost is already partly used up here, so the check compares with the value at the moment
    // of leaving instead of with 1.0.
    const float left = onOtherRace.driver->remainBoostingTime;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(onOtherRace.driver->remainBoostingTime, left) << "a race left stops its cars";
}

TEST_F(CustomCarAIControlTest, ABoostRunsForItsTimeInFixedStepsWithItsFlame) {
    TestCar car = MakeCar({0.0f, 0.57f, 0.0f});
    engine::Node& flame = car.node->AddChild("Flame");
    flame.SetActive(false);
    car.driver->boostEffect = &flame;
    Seconds(1.0f);
    StartDriving();
    car.driver->Boost(20.0f, 0.5f, true);
    int steps = 0;
    // Taking 0.02 from 0.5 again and again in floating point can leave a tiny rest, which the 1e-6
    // bound treats as finished. The limit of 100 steps ends the loop if the boost never runs down.
    while (car.driver->remainBoostingTime > 1e-6f && steps < 100) {
        Steps(1);
        ++steps;
        EXPECT_EQ(flame.activeSelf(), car.driver->remainBoostingTime > 0.0f);
    }
    // 0.5 s at 0.02 s per step is 25 steps.
    EXPECT_EQ(steps, 25);
    EXPECT_FALSE(flame.activeSelf());
    EXPECT_TRUE(car.driver->manualBoosting) << "only the player's car ends a nitro this way";
    // A force of 20 over 0.5 s would add 10 m/s without losses; 90 percent of that, 9 m/s, is
    // required.
    EXPECT_GT(car.body->velocity().z, 20.0f * 0.5f * 0.9f) << "the boost accelerates the car";
}

TEST_F(CustomCarAIControlTest, CarsTouchingSideBySideSwerveApartAndOnlyTheOneBehindSlows) {
    // The boxes are 1.8 m wide and their centres 1.76 m apart, so they overlap by 4 cm from the
    // first step. The right car stands 1.5 m further ahead, which is less than the 4 m length, so
    // they still touch and the left one counts as the car behind.
    TestCar left = MakeCar({-0.88f, 0.57f, 0.0f});
    TestCar right = MakeCar({0.88f, 0.57f, 1.5f});
    left.stats->SetLateralWanderDistanceValue(0.5f);  // 4.5 m
    right.stats->SetLateralWanderDistanceValue(0.5f);
    StartDriving();
    Steps(1);
    ASSERT_GT(left.driver->avoidOtherCarTime(), 0.0f) << "the cars touch";
    EXPECT_FLOAT_EQ(left.driver->avoidPathOffset(), -4.5f) << "the other is on its right";
    EXPECT_FLOAT_EQ(right.driver->avoidPathOffset(), 4.5f);
    EXPECT_FLOAT_EQ(left.driver->avoidOtherCarSlowdown(), 0.7f) << "the other is ahead";
    EXPECT_FLOAT_EQ(right.driver->avoidOtherCarSlowdown(), 1.0f);
    // The avoidance ends at a point on the driver's own clock, half a second after the contact.
    // The tolerance is just over one 0.02 s step.
    EXPECT_NEAR(left.driver->avoidOtherCarTime(), left.driver->ownSeconds() + 0.5f, 0.021f);
}

TEST_F(CustomCarAIControlTest, ThePlayersCarCountsCrashesButNeverSlowsForContact) {
    TestCar player = MakeCar({-0.88f, 0.57f, 0.0f}, true);
    TestCar ai = MakeCar({0.88f, 0.57f, 0.0f});
    Steps(1);
    EXPECT_EQ(player.driver->userCarCrashCount, 0) << "contacts before the start do not count";
    StartDriving();
    // The cars already touch when the race starts. Moving the AI car away for two steps ends that
    // contact, so that bringing it back makes a new one, and this is the single crash counted.
    ai.node->setPosition({5.0f, 0.57f, 0.0f});
    Steps(2);
    ai.node->setPosition({0.88f, 0.57f, 0.0f});
    Steps(2);
    EXPECT_EQ(player.driver->userCarCrashCount, 1);
    EXPECT_FLOAT_EQ(player.driver->avoidOtherCarTime(), 0.0f);
}

TEST_F(CustomCarAIControlTest, TheLandingBoostFiresOnceCloseToTheGround) {
    TestCar ai = MakeCar({0.0f, 6.0f, 0.0f});
    TestCar player = MakeCar({10.0f, 6.0f, 0.0f}, true);
    StartDriving();
    ai.driver->ReadyToLandingBoostAI();
    player.driver->ReadyToLandingBoostAI();
    // One step is enough to show that being ready does not fire the boost by itself; the height
    // above the ground decides.
    Steps(1);
    EXPECT_TRUE(ai.driver->readyToLandingAI) << "still high above the ground";
    Seconds(1.5f);
    EXPECT_FALSE(ai.driver->readyToLandingAI);
    EXPECT_FLOAT_EQ(ai.driver->currentBoostingTimeBase, 0.5f);
    // An AI car lands with three quarters of the boost the player gets: 0.75 * 20 = 15 here,
    // against the full 20 checked for the player at the end.
    EXPECT_FLOAT_EQ(ai.driver->boostForceAmountFromBoostControl, 0.75f * 20.0f);
    EXPECT_TRUE(player.driver->readyToLandingAI) << "automatic landing is off for the player";

    // The debug switch for automatic landings comes with the rules the race hands the car.
    CarRaceRules rules;
    rules.landsItself = true;
    // UpdateCarStats hands over a whole new set of rules, so the race has to be named again.
    // Without it the car would be on no grid and would not drive.
    rules.race = &game().raceStatus;
    player.driver->UpdateCarStats(nullptr, rules);
    // The player's car has come down during the 1.5 s above and is still ready, so the boost fires
    // in the first step under the new rules.
    Steps(1);
    EXPECT_FALSE(player.driver->readyToLandingAI);
    EXPECT_FLOAT_EQ(player.driver->boostForceAmountFromBoostControl, 20.0f);
}

TEST_F(CustomCarAIControlTest, TheStabilizerFreezesTheTurnUntilTheCarIsBackNearTheGround) {
    TestCar car = MakeCar({0.0f, 20.0f, 0.0f});
    StartDriving();
    car.driver->StabilizerOn();
    EXPECT_TRUE(car.stabilizer->enabled());
    EXPECT_EQ(car.body->constraints(), engine::kFreezeRotationY);
    // A pitch of 40 and a roll of 300, which is 60 degrees to the other side. Levelling therefore
    // shows as a falling x and a rising z, since z heads for 345.
    car.node->setEulerAngles({40.0f, 0.0f, 300.0f});
    Seconds(0.5f);
    const engine::Vector3 euler = car.node->eulerAngles();
    EXPECT_LT(euler.x, 40.0f);
    EXPECT_GT(euler.z, 300.0f);
    EXPECT_EQ(car.body->constraints(), engine::kFreezeRotationY);
    Seconds(2.0f);
    EXPECT_EQ(car.body->constraints(), engine::kConstraintsNone);
    EXPECT_TRUE(car.stabilizer->enabled()) << "stays on for the rest of the race";
}

TEST_F(CustomCarAIControlTest, CarStatsComeFromTheRulesTheRaceHandsEachCar) {
    TestCar player = MakeCar({0.0f, 0.57f, 0.0f}, true);
    TestCar ai = MakeCar({5.0f, 0.57f, 0.0f});
    auto opponent = CarData::Create(CarType::RALLY, "bee", 0.0f, CarUnlockCondition::FREE, 0, {});
    opponent->speedLevel = 50;
    opponent->torqueLevel = 100;
    opponent->boostLevel = 20;
    // Set on purpose before the rules arrive: the boost missing from them must bring this 100 back
    // to 0, not leave it in place.
    player.stats->SetLevel(UpgradeType::BOOST, 100);
    // The boost is left out of the player's levels: it races at level 0.
    const UpgradeLevels playerLevels{{UpgradeType::SPEED, 100}, {UpgradeType::TORQUE, 50}};
    // The player is given the opponent's car data as well, yet its stats must follow the levels in
    // the rules. Speed 100 gives 280 and not the 215 of the opponent's level 50.
    player.driver->UpdateCarStats(opponent, {playerLevels, false, &game().raceStatus});
    ai.driver->UpdateCarStats(opponent, CarRaceRules::Opponent(*opponent, game().raceStatus));
    EXPECT_FALSE(player.driver->LandsItself());
    EXPECT_TRUE(ai.driver->LandsItself());
    EXPECT_FLOAT_EQ(player.stats->GetSpeedLimit(), 280.0f);
    EXPECT_FLOAT_EQ(player.stats->GetFullTorque(), 3000.0f);
    EXPECT_FLOAT_EQ(player.stats->GetBoostSpeedLimit(), 280.0f + 30.0f);
    EXPECT_FLOAT_EQ(ai.stats->GetSpeedLimit(), 215.0f);
    EXPECT_FLOAT_EQ(ai.stats->GetFullTorque(), 4000.0f);
    // Level 20 is a fifth of the 170 gained over 100 levels: 30 + 34 = 64.
    EXPECT_FLOAT_EQ(ai.stats->UpgradedStat(UpgradeType::BOOST), 30.0f + 170.0f * 0.2f);
    EXPECT_EQ(ai.driver->carData, opponent);
}

TEST(CarStabilizer, PullsPitchAndRollBackWithin15Degrees) {
    struct Case {
        float angle, pulled;
    };
    // With a factor of 0.5 an angle goes halfway to the nearer edge of the level band, which runs
    // from 345 through 0 to 15 and is left alone. So 30 goes to (30 + 15) / 2 = 22.5 and 330 to
    // 337.5. At 90 the target is still 15, but at 100 it is 345, and the halfway point is taken on
    // the plain 0 to 360 scale: (100 + 345) / 2 = 222.5.
    for (const Case& c :
         {Case{10.0f, 10.0f}, Case{15.0f, 15.0f}, Case{30.0f, 22.5f}, Case{90.0f, 52.5f},
          Case{100.0f, 222.5f}, Case{330.0f, 337.5f}, Case{345.0f, 345.0f}, Case{350.0f, 350.0f}}) {
        EXPECT_FLOAT_EQ(CarStabilizer::Pull(c.angle, 0.5f), c.pulled) << c.angle;
    }
}

}  // namespace
}  // namespace vehicle_test
