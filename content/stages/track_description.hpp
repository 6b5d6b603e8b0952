#pragma once

#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "game/game_enums.hpp"

namespace content {

/// One piece of a track, laid end to end from the start line.
struct TrackSegment {
    enum class Piece { Straight, Corner, Jump };
    Piece piece = Piece::Straight;
    float length =
        0.0f;  ///< metres along the centre line (a corner's follows from turn and radius)
    CornerType corner = CornerType::NONE;
    float turn = 0.0f;            ///< corners: degrees, positive to the right
    float radius = 0.0f;          ///< corners: metres, at the centre line
    float height = 0.0f;          ///< jumps: height of the kicker's lip above the road, metres
    float slowSpeed = 0.0f;       ///< > 0: the piece is a slow zone with this limit, km/h
    float boostForce = 0.0f;      ///< > 0: a boost pad at the start of the piece, m/s²
    float boostReadyTime = 1.0f;  ///< the pad's gauge fill time (player) or boost length (AI), s
    int line = 0;                 ///< where a track file wrote the piece (0: made in code)
};

/// A closed track as a list of pieces: straights, corners by their CornerType, jump kickers,
/// slow zones and boost pads. The first piece starts at the start line heading +z; the pieces
/// must close the loop (turns adding up to +-360 degrees, the end meeting the start; a gap of a
/// few metres is spread along the lap). Everything a stage needs follows from it: road, walls,
/// ground, waypoints, the start grid and the trigger volumes, with each corner's triggers carrying
/// its own CornerType.
///
///     TrackDescription track{"TestStage"};
///     track.Straight(150).Corner(CornerType::RIGHT_90, 45).Straight(80).Boost(20)...
struct TrackDescription {
    std::string name;
    float roadWidth = 20.0f;  ///< metres, kerb to kerb
    float wallHeight = 1.2f;  ///< metres above the road
    /// Where the grid's front slot stands, metres from the start of the first piece; the lap line
    /// is just ahead of it. The grid needs the first piece to be a long straight.
    float gridFront = 52.0f;
    /// Where the first piece starts and the heading it leaves in (degrees, 0 = +z, positive
    /// right): the rounds of one stage share a place, so a round driven the other way starts at
    /// the far end of the main straight.
    engine::Vector3 origin{0.0f};
    float startHeading = 0.0f;
    /// Tutorial triggers (corner, boost, landing) at the first of each kind.
    bool tutorials = true;
    std::vector<TrackSegment> segments;

    TrackDescription& Straight(float length);
    /// A corner turning by the type's angle (45, 90, 120, 180; a round corner sweeps 60).
    TrackDescription& Corner(CornerType type, float radius);
    /// A corner with its own turn, degrees (positive right); `type` names it for the guide.
    TrackDescription& Corner(CornerType type, float radius, float turn);
    /// A kicker ramp rising to `height` over `length` and dropping back to the road at its lip.
    TrackDescription& Jump(float length, float height);
    /// A straight slow zone with a speed limit in km/h.
    TrackDescription& Slow(float length, float speed);
    /// Puts a boost pad at the start of the last piece.
    TrackDescription& Boost(float force, float readyTime = 1.0f);

    /// The same lap driven the other way round, starting at the far end of the first piece
    /// (which must be a straight): pieces in reverse order, corners mirrored, kickers rising the
    /// other way.
    [[nodiscard]] TrackDescription Reversed() const;

    /// The turn of a corner type: degrees, positive right (0 for NONE).
    [[nodiscard]] static float TurnOf(CornerType type);
    /// The corner type turning the other way (RIGHT_90 <-> LEFT_90).
    [[nodiscard]] static CornerType Mirrored(CornerType type);
};

}  // namespace content
