#include "race/lap_line.hpp"

#include <gtest/gtest.h>

#include "vehicle/car_ranking_data.hpp"

namespace {

CarRankingData Car(int laps, float progress, float lapStart = 0.0f) {
    CarRankingData car;
    car.labCount = laps;
    car.progressDistance = progress;
    car.labStartDistance = lapStart;
    return car;
}

// A 1000 m circuit whose lap line lies 30 m past its first waypoint.
const LapLine kLine{30.0f, 1000.0f};

TEST(LapLineTest, CarsEitherSideOfTheFirstWaypointRankByTheirWayToTheLine) {
    // On the grid: one car 10 m past the first waypoint, one 10 m before it (990 m).
    const CarRankingData front = Car(0, 10.0f), back = Car(0, 990.0f);
    EXPECT_FLOAT_EQ(kLine.LapDistance(front), -20.0f);
    EXPECT_FLOAT_EQ(kLine.LapDistance(back), -40.0f);
    EXPECT_LT(kLine.Compare(front, back), 0);
}

TEST(LapLineTest, ProgressIsMeasuredFromTheLineAndClamped) {
    EXPECT_FLOAT_EQ(kLine.LapProgress(Car(1, 530.0f, 30.0f)), 0.5f);
    EXPECT_FLOAT_EQ(kLine.LapProgress(Car(1, 1100.0f, 30.0f)), 1.0f);
    EXPECT_FLOAT_EQ(kLine.LapProgress(Car(0, 900.0f)), 0.0f);
}

TEST(LapLineTest, ACrossingCountsOnlyAfterComingRound) {
    EXPECT_TRUE(kLine.CrossingCounts(Car(0, 949.0f)));            // leaving the grid
    EXPECT_FALSE(kLine.CrossingCounts(Car(1, 945.0f, 951.0f)));   // pushed back and on again
    EXPECT_FALSE(kLine.CrossingCounts(Car(1, 1300.0f, 951.0f)));  // backwards from mid-lap
    EXPECT_TRUE(kLine.CrossingCounts(Car(1, 1950.0f, 951.0f)));   // a whole lap
}

TEST(LapLineTest, MoreLapsLeadWhateverTheDistance) {
    EXPECT_LT(kLine.Compare(Car(2, 1000.0f, 990.0f), Car(1, 1900.0f, 950.0f)), 0);
    EXPECT_GT(kLine.Compare(Car(1, 1000.0f, 950.0f), Car(1, 1500.0f, 950.0f)), 0);
    EXPECT_EQ(kLine.Compare(Car(1, 1000.0f, 950.0f), Car(1, 1000.0f, 950.0f)), 0);
}

}  // namespace
