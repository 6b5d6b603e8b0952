#pragma once

#include <vector>

#include "content/stages/track_description.hpp"
#include "engine/math/math.hpp"

namespace content {

/// A point of the track's centre line on the road surface.
struct TrackSample {
    float distance = 0.0f;  ///< metres from the start of the first piece
    engine::Vector3 position{0.0f};
    float heading = 0.0f;  ///< degrees, 0 = +z, positive turning right
    engine::Vector3 forward{0.0f, 0.0f, 1.0f};
    engine::Vector3 right{1.0f, 0.0f, 0.0f};
    int segment = 0;   ///< index of the piece it lies on
    bool lip = false;  ///< the last sample on top of a kicker; the next one is back on the road
};

/// A trigger volume of the stage: what it does and the box it fills.
struct TrackTrigger {
    enum class Kind { Lap, CornerEnter, CornerExit, Boost, Jump, Speed, Retire, Tutorial };
    enum class Tutorial { Corner, Boost, Landing };
    Kind kind = Kind::Lap;
    CornerType cornerType = CornerType::NONE;
    float boostForce = 0.0f;      ///< m/s²
    float boostReadyTime = 0.0f;  ///< s
    float areaSpeed = 0.0f;       ///< km/h
    bool forceRetire = false;
    Tutorial tutorial = Tutorial::Corner;
    float from = 0.0f;  ///< where the box starts along the track, metres (depth = size.z)
    engine::Vector3 center{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 size{1.0f};  ///< across, up, along the track
};

/// Where a car stands at the start, facing along the track.
struct StartSlot {
    engine::Vector3 position{0.0f};
    engine::Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// A TrackDescription laid out in the world: the centre line, the waypoints, the grid and the
/// triggers. Pure geometry; the stage builder turns it into nodes.
struct TrackLayout {
    /// Metres from the road surface up to a standing car's origin.
    static constexpr float kRideHeight = 0.6f;
    /// Metres between waypoints.
    static constexpr float kWaypointSpacing = 10.0f;

    TrackDescription description;
    std::vector<TrackSample> samples;  ///< closed: the last equals the first, one lap further
    float length = 0.0f;
    float closureError = 0.0f;  ///< metres the pieces missed the start by, before spreading
    std::vector<engine::Vector3> waypoints;
    std::vector<StartSlot> startSlots;  ///< slot 1 (front) first
    std::vector<TrackTrigger> triggers;
    engine::Vector3 boundsMin{0.0f};
    engine::Vector3 boundsMax{0.0f};

    /// The centre line at a distance (wrapping), between samples.
    [[nodiscard]] TrackSample At(float distance) const;
    /// Start and end distances of piece `index`.
    [[nodiscard]] float SegmentStart(int index) const;
    [[nodiscard]] float SegmentEnd(int index) const;
};

/// Lays out `description`; `slots` grid places (two columns, 6 m apart).
[[nodiscard]] TrackLayout LayOut(const TrackDescription& description, int slots = 8);

}  // namespace content
