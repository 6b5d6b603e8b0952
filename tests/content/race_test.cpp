// Whole races of computer-driven cars on the test stage, headless.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/physics/rigidbody.hpp"
#include "tests/content/race_harness.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace race_test {
namespace {

/// Metres a car may stray from the route beyond the road's half-width (10 m).
constexpr float kOffRouteLimit = 10.0f + 3.0f;

TEST(Race, EightCarsFromTheGridLapTheTestStageCleanlyAndFasterAtHigherLevels) {
    float previousMean = 1e9f;
    for (int level : {0, 50, 100}) {
        RaceHarness race(level);
        race.Start();
        race.RunLap(90.0f);
        float mean = 0.0f;
        for (std::size_t i = 0; i < race.records().size(); ++i) {
            const CarRecord& car = race.records()[i];
            SCOPED_TRACE(::testing::Message() << "level " << level << " car " << i);
            ASSERT_GE(car.laps, 1);
            EXPECT_FALSE(car.flipped);
            EXPECT_LT(car.worstOffRoute, kOffRouteLimit);
            EXPECT_LT(car.stalledSeconds, 2.0f);
            EXPECT_EQ(car.jumps, 1);
            EXPECT_EQ(car.landingBoosts, 1) << "the armed landing boost fires on landing";
            EXPECT_GT(car.highestFlight, 0.5f) << "the kicker sends the car into the air";
            mean += car.lapSeconds / static_cast<float>(race.records().size());
        }
        std::printf("level %3d: mean lap %.2f s\n", level, mean);
        EXPECT_LT(mean, previousMean) << "a higher level laps faster";
        previousMean = mean;
    }
}

TEST(Race, TheStartBoostPushesEveryCarForOneSecond) {
    RaceHarness race(0);
    race.Start();
    for (const auto& car : race.race().cars()) {
        EXPECT_FLOAT_EQ(car->remainBoostingTime, 1.0f);
        EXPECT_FLOAT_EQ(car->boostForceAmountFromBoostControl, 25.0f);
    }
    race.Run(0.5f);
    const float halfway =
        glm::length(race.race().cars()[0]->GetComponent<engine::Rigidbody>()->velocity());
    EXPECT_GT(halfway, 0.5f * 25.0f * 0.8f) << "most of the push is the boost";
    race.Run(0.5f);
    for (const auto& car : race.race().cars())
        EXPECT_LE(car->remainBoostingTime, 1e-5f);
}

TEST(Race, TheSlowZoneCapsSpeedExceptDuringANitroBoost) {
    for (bool nitro : {false, true}) {
        RaceHarness race(100, 7, 1);
        race.Start();
        CustomCarAIControl& driver = *race.race().cars()[0];
        const auto& controller = *driver.GetComponent<CustomCarController>();
        while (controller.GetAreaSpeedLimit() <= 0.0f && race.raceSeconds() < 40.0f)
            race.Run(0.02f);
        ASSERT_GT(controller.GetAreaSpeedLimit(), 0.0f) << "the car reaches the slow zone";
        if (nitro)
            driver.Boost(36.0f, 3.0f, true);
        float fastest = 0.0f;
        for (int i = 0; i < 40 && controller.GetAreaSpeedLimit() > 0.0f; ++i) {
            race.Run(0.02f);
            fastest = std::max(
                fastest, glm::length(driver.GetComponent<engine::Rigidbody>()->velocity()) * 3.6f);
        }
        if (nitro)
            EXPECT_GT(fastest, race.slowZoneLimitKmh() + 20.0f);
        else
            EXPECT_LT(fastest, race.slowZoneLimitKmh() + 2.0f);
    }
}

TEST(Race, IdenticalRunsEndInExactlyTheSameState) {
    const auto run = [](std::uint32_t seed, double frameSeconds) {
        RaceHarness race(50, seed);
        race.Start();
        race.Run(12.0f, frameSeconds);
        return race.StateHash();
    };
    const std::uint64_t first = run(11, 0.02);
    EXPECT_EQ(run(11, 0.02), first);
    EXPECT_EQ(run(11, 0.01), first) << "frames split finer run the same fixed steps";
    EXPECT_NE(run(12, 0.02), first) << "another seed gives the cars other wander";
}

// The autoplay plays many races in one run and a replay must reproduce a race: nothing of a
// race (Bullet's pair order, the game time it ended at) may carry into the next. After races
// of other lengths on other stages, the same race ends in the same state.
TEST(Race, ARaceEndsTheSameWhateverRanBeforeItInTheRun) {
    struct Before {
        const char* stage;
        int round;
        float seconds;
    };
    const auto after = [](const Before& before) {
        RaceHarness race(100, 11, 8, before.stage, before.round);
        race.Start();
        race.Run(before.seconds);
        race.NextRace(50, "TestStage");
        race.Start();
        race.Run(12.0f);
        return race.StateHash();
    };
    const std::uint64_t first = after({"TestStage", 1, 0.0f});
    for (const Before& before : {Before{"TestStage", 1, 12.0f}, Before{"Stage06", 2, 7.5f}}) {
        EXPECT_EQ(after(before), first)
            << "after " << before.seconds << " s on " << before.stage << " round " << before.round;
    }
}

// The whole simulation pinned: eight cars on the test stage, fixed seed and steps. A change to
// physics, the wheel model, the AI or the cars' build that moves this hash changes how every race
// drives. When the change is meant, run this test, check the races still look right
// (EightCarsFromTheGrid... above, the demo stage), and paste the new value it prints here.
TEST(Race, EightCarsOnTheTestStageEndInThePinnedState) {
    constexpr std::uint64_t kPinnedHash = 0x5939bb25ff4e5de0ull;
    RaceHarness race(50, 11);
    race.Start();
    race.Run(12.0f);
    EXPECT_EQ(race.StateHash(), kPinnedHash)
        << "new hash: 0x" << std::hex << race.StateHash() << "ull";
}

}  // namespace
}  // namespace race_test
