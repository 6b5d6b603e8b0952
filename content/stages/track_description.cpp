/*
 * Builds a track as a growing list of pieces and derives the same lap driven the other way. The
 * chained calls append to the list or alter its last piece, so their order is the order of the
 * lap. Reversing works on a copy and leaves the source as it was.
 */
#include "content/stages/track_description.hpp"

#include <cmath>

namespace content {

// The sign carries the direction: positive turns right. For the ROUND types the 60 is a default
// that the three-argument Corner can replace.
float TrackDescription::TurnOf(CornerType type) {
    switch (type) {
        case CornerType::RIGHT_45:
            return 45.0f;
        case CornerType::RIGHT_90:
            return 90.0f;
        case CornerType::RIGHT_120:
            return 120.0f;
        case CornerType::RIGHT_180:
            return 180.0f;
        case CornerType::RIGHT_ROUND:
            return 60.0f;
        case CornerType::LEFT_45:
            return -45.0f;
        case CornerType::LEFT_90:
            return -90.0f;
        case CornerType::LEFT_120:
            return -120.0f;
        case CornerType::LEFT_180:
            return -180.0f;
        case CornerType::LEFT_ROUND:
            return -60.0f;
        case CornerType::NONE:
            break;
    }
    return 0.0f;
}

CornerType TrackDescription::Mirrored(CornerType type) {
    switch (type) {
        case CornerType::RIGHT_45:
            return CornerType::LEFT_45;
        case CornerType::RIGHT_90:
            return CornerType::LEFT_90;
        case CornerType::RIGHT_120:
            return CornerType::LEFT_120;
        case CornerType::RIGHT_180:
            return CornerType::LEFT_180;
        case CornerType::RIGHT_ROUND:
            return CornerType::LEFT_ROUND;
        case CornerType::LEFT_45:
            return CornerType::RIGHT_45;
        case CornerType::LEFT_90:
            return CornerType::RIGHT_90;
        case CornerType::LEFT_120:
            return CornerType::RIGHT_120;
        case CornerType::LEFT_180:
            return CornerType::RIGHT_180;
        case CornerType::LEFT_ROUND:
            return CornerType::RIGHT_ROUND;
        case CornerType::NONE:
            break;
    }
    return CornerType::NONE;
}

// Pieces A B C D become A D' C' B', where the mark means mirrored. A stays in front because the
// grid stands on it. Name, road width, wall height and grid position carry over, while the
// tutorials are switched off.
TrackDescription TrackDescription::Reversed() const {
    TrackDescription reversed = *this;
    reversed.segments.clear();
    reversed.tutorials = false;
    // Returns before front() is read, which an empty list does not allow.
    if (segments.empty())
        return reversed;
    // Moves the start to the far end of the first straight: from the origin with heading 0 and a
    // length of 150, the new lap starts at z = 150 with heading 180.
    const float h = startHeading * engine::kDeg2Rad;
    reversed.origin =
        origin + engine::Vector3(std::sin(h), 0.0f, std::cos(h)) * segments.front().length;
    reversed.startHeading = startHeading + 180.0f;
    // A right corner met from its other end turns left, so type and turn must flip together.
    const auto mirror = [](TrackSegment segment) {
        segment.corner = Mirrored(segment.corner);
        segment.turn = -segment.turn;
        return segment;
    };
    reversed.segments.push_back(segments.front());
    // Stops one short of rend(), because the first piece is already in place.
    for (auto it = segments.rbegin(); it + 1 != segments.rend(); ++it)
        reversed.segments.push_back(mirror(*it));
    return reversed;
}

TrackDescription& TrackDescription::Straight(float length) {
    TrackSegment segment;
    segment.length = length;
    segments.push_back(segment);
    return *this;
}

TrackDescription& TrackDescription::Corner(CornerType type, float radius) {
    return Corner(type, radius, TurnOf(type));
}

TrackDescription& TrackDescription::Corner(CornerType type, float radius, float turn) {
    TrackSegment segment;
    segment.piece = TrackSegment::Piece::Corner;
    segment.corner = type;
    segment.radius = radius;
    segment.turn = turn;
    // Arc length, with the degrees turned to radians: radius 45 and 90 degrees give about 70.7 m.
    // The absolute value keeps left corners from getting a negative length.
    segment.length = radius * std::abs(turn) * 0.017453292f;
    segments.push_back(segment);
    return *this;
}

TrackDescription& TrackDescription::Jump(float length, float height) {
    TrackSegment segment;
    segment.piece = TrackSegment::Piece::Jump;
    segment.length = length;
    segment.height = height;
    segments.push_back(segment);
    return *this;
}

TrackDescription& TrackDescription::Slow(float length, float speed) {
    Straight(length);
    segments.back().slowSpeed = speed;
    return *this;
}

// Changes the last piece, so it must follow the piece it belongs to. With no pieces it does
// nothing, and a second call replaces the first pad.
TrackDescription& TrackDescription::Boost(float force, float readyTime) {
    if (!segments.empty()) {
        segments.back().boostForce = force;
        segments.back().boostReadyTime = readyTime;
    }
    return *this;
}

}  // namespace content
