#pragma once

struct CarRankingData;

/// Where a lap starts on the round's circuit, and every car's progress measured from there.
/// The circuit's own distances start at its first waypoint, which need not lie at the lap line:
/// cars on the grid may stand either side of that waypoint, so the race measures from the line.
struct LapLine {
    float distance = 0.0f;  ///< the line's distance along the circuit, metres
    float length = 0.0f;    ///< the circuit's length, metres; 0 = unknown

    /// Metres a car has driven since its last counted crossing of the line (for a car that has
    /// not crossed yet: minus the metres still to go to the line).
    [[nodiscard]] float LapDistance(const CarRankingData& car) const;
    /// The share of the lap behind the car, 0 to 1.
    [[nodiscard]] float LapProgress(const CarRankingData& car) const;
    /// A crossing counts as a lap only when the car has come round: its first crossing, or one
    /// at least half a lap after the last counted one (a car pushed back over the line and
    /// driving on again does not count twice).
    [[nodiscard]] bool CrossingCounts(const CarRankingData& car) const;
    /// Leading car first: more laps, then further from the line. Negative when x leads.
    [[nodiscard]] int Compare(const CarRankingData& x, const CarRankingData& y) const;
};
