#pragma once

#include "engine/math/math.hpp"

/// One car's race position, refreshed by the race view every frame and counted into by the lap
/// trigger. Owned by the car's driver.
struct CarRankingData {
    int rank = 0;      ///< place, 1 = leading
    int labCount = 0;  ///< lap-line crossings (1 after the start crossing)
    int wayPointIndex = 0;
    engine::Vector3 progressPosOnWayPoint{0.0f};
    engine::Vector3 currentWayPointPos{0.0f};
    float progressDistance = 0.0f;  ///< metres along the circuit, growing across laps
    float labStartTime = 0.0f;      ///< game time in milliseconds at the last lap-line crossing
    float labStartDistance = 0.0f;  ///< progressDistance at the last counted lap-line crossing

    /// Leading car first: more laps, then the higher waypoint, then the greater distance.
    /// Negative when x leads, positive when y leads, 0 when equal.
    [[nodiscard]] static int CompareProgress(const CarRankingData& x, const CarRankingData& y);
};
