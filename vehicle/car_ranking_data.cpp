/*
 * Orders cars by one measure at a time, moving to the next only on a tie.
 */
#include "vehicle/car_ranking_data.hpp"

namespace {

int Descending(float x, float y) {
    return x > y ? -1 : (x < y ? 1 : 0);
}

}  // namespace

int CarRankingData::CompareProgress(const CarRankingData& x, const CarRankingData& y) {
    // Lap count 2 at waypoint 0 leads lap count 1 at waypoint 30, giving -1.
    if (x.labCount != y.labCount)
        return Descending(static_cast<float>(x.labCount), static_cast<float>(y.labCount));
    if (x.wayPointIndex != y.wayPointIndex)
        return Descending(static_cast<float>(x.wayPointIndex), static_cast<float>(y.wayPointIndex));
    return Descending(x.progressDistance, y.progressDistance);
}
