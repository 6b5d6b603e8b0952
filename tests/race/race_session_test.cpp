// The race's rules alone: no scene, no renderer, no game manager; the numbers a race view would
// measure are written by hand.
#include "race/race_session.hpp"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "vehicle/car_ranking_data.hpp"

namespace race_test {
namespace {

constexpr float kLapLength = 1000.0f;  // metres

/// Three cars on a 1 km lap whose line lies 50 m ahead of the grid; the player is the last.
class RaceSessionTest : public testing::Test {
  protected:
    RaceSessionTest() {
        session.lapLine.length = kLapLength;
        session.lapLine.distance = 50.0f;
        // The cars stand at 30, 20 and 10 m, so list order is also running order and index 2 comes
        // last, with all three short of the line.
        for (std::size_t i = 0; i < cars.size(); ++i)
            cars[i].progressDistance = 30.0f - 10.0f * static_cast<float>(i);
    }

    /// A crossing of the lap line as the lap trigger counts it.
    void Cross(CarRankingData& car) {
        car.labCount += 1;
        // Keeps the point where the new lap began, so a test can put the car exactly one lap
        // further on by adding kLapLength to it.
        car.labStartDistance = car.progressDistance;
    }

    // Builds the list afresh on each call with pointers into `cars`, so the places are written
    // straight into the cars and can be read back from `user.rank`. The flag `i == 2` marks the
    // player.
    RankChange Rank() {
        std::vector<RankedCar> ranked;
        for (std::size_t i = 0; i < cars.size(); ++i)
            ranked.push_back({&cars[i], i == 2, i});
        return session.Rank(ranked);
    }

    RaceStatus status;
    // Takes a reference to `status`, so it must be declared after it. The tests follow the
    // session's phase changes through that shared object.
    RaceSession session{status};
    std::array<CarRankingData, 3> cars;
    CarRankingData& user = cars[2];
};

TEST_F(RaceSessionTest, ARaceFromTheCountdownThroughTheLapsToTheFinish) {
    // With 2 as the first argument it takes three crossings to finish: count 1 starts the timing,
    // count 2 is a timed lap and count 3 ends the race.
    ASSERT_TRUE(session.Begin(2, 0.0f, 3));
    EXPECT_TRUE(status.IsCountdown());
    EXPECT_FALSE(status.CarsDrive());
    bool best = false;
    EXPECT_EQ(session.OnUserLap(0.0f, 1, best), LapOutcome::Ignored) << "standing on the grid";

    ASSERT_TRUE(session.StartDriving());
    EXPECT_TRUE(status.IsRolling());
    EXPECT_TRUE(status.CarsDrive());
    const RankChange beforeLine = Rank();
    EXPECT_FALSE(beforeLine.rank) << "no place before the start line";
    EXPECT_EQ(session.userRank, 0);
    // The car's own rank is filled in before the line, while the session's `userRank` stays 0
    // until the race has started.
    EXPECT_EQ(user.rank, 3);

    for (CarRankingData& car : cars) {
        // The same shift for each car keeps their order: 85, 75 and 65 m, all past the line at 50
        // m.
        car.progressDistance = 55.0f + car.progressDistance;
        Cross(car);
    }
    EXPECT_EQ(session.OnUserLap(0.0f, user.labCount, best), LapOutcome::Started);
    EXPECT_TRUE(status.IsRacing());
    RankChange change = Rank();
    // Going from no place to third is reported as a change of rank, but it is no overtake, so
    // `rankUpCount` stays 0.
    EXPECT_TRUE(change.rank);
    EXPECT_TRUE(change.lap);
    EXPECT_EQ(session.userRank, 3);
    EXPECT_EQ(session.history->rankUpCount, 0);

    // The player overtakes both: one overtake counted per place change, not per car.
    user.progressDistance += 500.0f;
    // The player is now at 565 m against 85 and 75 m, so one ranking takes it from third to first
    // and adds a single overtake.
    change = Rank();
    EXPECT_EQ(session.userRank, 1);
    EXPECT_EQ(session.history->rankUpCount, 1);
    EXPECT_FALSE(change.lap);

    // The last crossing was at 65 m, so this puts the car at 1065 m, one full lap later.
    user.progressDistance = user.labStartDistance + kLapLength;
    Cross(user);
    EXPECT_EQ(session.OnUserLap(61000.0f, user.labCount, best), LapOutcome::Timed);
    EXPECT_TRUE(best) << "the first timed lap is the best";
    // The count is passed by hand and the car's own `labCount` is still 2; the outcome follows
    // from the argument.
    EXPECT_EQ(session.OnUserLap(62000.0f, 3, best), LapOutcome::Finished);
    EXPECT_FALSE(best) << "slower than 61 s";
    EXPECT_FLOAT_EQ(session.bestLapTime, 61000.0f);
    // `lapTime` holds the latest lap, not the sum of the laps, and a slower lap leaves
    // `bestLapTime` alone.
    EXPECT_FLOAT_EQ(session.lapTime, 62000.0f);
    EXPECT_TRUE(status.IsFinished());
    EXPECT_FALSE(session.retired);
    EXPECT_TRUE(session.LapsDone(3));

    EXPECT_EQ(session.OnUserLap(1000.0f, 4, best), LapOutcome::Ignored) << "after the finish";
    EXPECT_FALSE(session.Retire(0.5f)) << "a finished race does not retire";
    ASSERT_TRUE(session.HandOff());
    EXPECT_TRUE(status.IsResultShown());
    EXPECT_FALSE(session.HandOff()) << "the result is handed on once";
}

TEST_F(RaceSessionTest, StallsArePutBackTwiceThenTheCarRetires) {
    session.Begin(1, 0.0f, 3);
    session.StartDriving();
    bool best = false;
    Cross(user);
    session.OnUserLap(0.0f, 1, best);
    for (int reset = 0; reset < RaceSession::RESET_POSITION_COUNT; ++reset) {
        // At 24 km/h the car counts as stalled. 120 frames of 1/60 s make 2 s, which is still
        // allowed, and the next frame goes over the limit.
        for (int frame = 0; frame < 120; ++frame)
            session.TimeStall(1.0f / 60.0f, 24.0f, false);
        EXPECT_FALSE(session.NeedsPutBack(false)) << "exactly 2 s is not yet too long";
        session.TimeStall(1.0f / 60.0f, 24.0f, false);
        ASSERT_TRUE(session.NeedsPutBack(false));
        // Taking a reset also clears the stall time, which is why the next check no longer asks
        // for one.
        ASSERT_TRUE(session.TakeReset());
        EXPECT_FALSE(session.NeedsPutBack(false));
        session.TimeStall(3.0f, 10.0f, true);
        EXPECT_FALSE(session.NeedsPutBack(false)) << "the reset panel holds the timer";
        session.TimeStall(3.0f, 10.0f, false);
        // The 3 s before this would be a stall on their own, but a single step at 25 km/h wipes
        // them out. That also lets the next round count its 120 frames from zero.
        session.TimeStall(0.1f, 25.0f, false);
        EXPECT_FALSE(session.NeedsPutBack(false)) << "25 km/h is moving";
    }
    EXPECT_TRUE(session.NeedsPutBack(true)) << "off the track";
    EXPECT_FALSE(session.TakeReset()) << "the resets are used up";
    EXPECT_EQ(session.resetPositionCount, RaceSession::RESET_POSITION_COUNT);
    ASSERT_TRUE(session.Retire(0.456f));
    EXPECT_TRUE(status.IsFinished());
    EXPECT_TRUE(session.retired);
    EXPECT_FLOAT_EQ(session.lastProgress, 0.456f);
    // This test does not call Rank(), so the player has no place when it retires and gets the last
    // one, 3, matching the third argument of Begin.
    EXPECT_EQ(session.userRank, 3) << "no place yet after the line: the last";
    EXPECT_EQ(session.OnUserLap(1000.0f, 2, best), LapOutcome::Ignored) << "a retired car";
}

TEST_F(RaceSessionTest, TheRubberBandFollowsThePlayerAgainstTheExpectedPlace) {
    session.Begin(1, 0.0f, 8);
    const struct {
        const char* name;
        float progress;
        int user, expected, carRank;
        RubberBand band;
    } cases[] = {
        {"before 10 % everyone races normally", 0.05f, 6, 3, 2, {0.75f, 1.0f}},
        {"lagging player: the car ahead waits", 0.5f, 6, 3, 5, {0.3f, 0.75f}},
        {"waiting is at most full speed", 0.5f, 8, 1, 1, {0.3f, 1.0f}},
        {"leading player: the car behind chases", 0.5f, 2, 4, 5, {1.0f, 1.2f}},
        {"player at expectation: normal", 0.5f, 3, 3, 5, {0.75f, 1.0f}},
    };
    // The place and progress are set directly, so no ranking is needed. A lower number is a better
    // place: player 6 against expected 3 lags, so car 5 ahead of it drops to boost 0.3. Player 2
    // against expected 4 leads, so car 5 behind it gets boost 1.0 and speed 1.2.
    for (const auto& c : cases) {
        session.raceProgressValue = c.progress;
        session.userRank = c.user;
        const RubberBand band = session.BandFor(c.carRank, c.expected);
        EXPECT_FLOAT_EQ(band.boost, c.band.boost) << c.name;
        EXPECT_FLOAT_EQ(band.speed, c.band.speed) << c.name;
    }
}

TEST_F(RaceSessionTest, NoNewRaceBeginsWhileOneIsOnAndALeftRaceCountsNothing) {
    ASSERT_TRUE(session.Begin(1, 0.0f, 3));
    session.StartDriving();
    EXPECT_FALSE(session.Begin(1, 0.0f, 3)) << "refused: a race is on";
    // A refused Begin must leave the running race as it was, so the phase is still rolling and not
    // back in the countdown.
    EXPECT_TRUE(status.IsRolling());
    // The race is left through the status object, and the session obeys it: a lap, a retirement
    // and a hand-off are all turned down from here on.
    ASSERT_TRUE(status.Enter(RacePhase::Left));
    bool best = false;
    Cross(user);
    EXPECT_EQ(session.OnUserLap(0.0f, 1, best), LapOutcome::Ignored);
    EXPECT_FALSE(session.Retire(0.1f));
    EXPECT_FALSE(session.HandOff());
    EXPECT_TRUE(status.IsLeft());
}

}  // namespace
}  // namespace race_test
