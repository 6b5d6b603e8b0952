/*
 * Measures cars from the lap line instead of the circuit's first waypoint; progress, crossing
 * checks and ranking all rest on LapDistance.
 */
#include "race/lap_line.hpp"

#include <algorithm>
#include <cmath>

#include "vehicle/car_ranking_data.hpp"

float LapLine::LapDistance(const CarRankingData& car) const {
    if (car.labCount > 0)
        return car.progressDistance - car.labStartDistance;
    if (length <= 0.0f)
        return car.progressDistance - distance;
    // Still on the grid side of the line: how far it has to go.
    const float toGo = std::fmod(distance - car.progressDistance, length);
    // fmod keeps the sign of its first argument, hence the added length: with the line at 100 on a
    // 1000 m circuit, a car at 950 gives -850, so 150 to go and -150 returned.
    return -(toGo < 0.0f ? toGo + length : toGo);
}

float LapLine::LapProgress(const CarRankingData& car) const {
    if (length <= 0.0f)
        return 0.0f;
    return std::clamp(LapDistance(car) / length, 0.0f, 1.0f);
}

bool LapLine::CrossingCounts(const CarRankingData& car) const {
    return car.labCount == 0 || LapDistance(car) >= 0.5f * length;
}

int LapLine::Compare(const CarRankingData& x, const CarRankingData& y) const {
    if (x.labCount != y.labCount)
        return y.labCount - x.labCount;
    const float dx = LapDistance(x), dy = LapDistance(y);
    return dx > dy ? -1 : (dx < dy ? 1 : 0);
}
