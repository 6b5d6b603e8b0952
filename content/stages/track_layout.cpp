/*
 * Lays a track description out in the world. A Walker steps through the pieces and records
 * centre-line samples, CloseLoop shifts them so that the lap ends where it began, and LayOut then
 * derives bounds, waypoints, start slots and triggers. The order matters: At needs the lap length
 * that CloseLoop sets, and PlaceTriggers needs the closed samples and the bounds. Later steps find
 * places by distance along the lap, through At and the segment start and end lookups.
 */
#include "content/stages/track_layout.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

using engine::Vector3;

/// Metres between centre-line samples on straights and kickers.
constexpr float kStraightStep = 4.0f;
constexpr float kJumpStep = 1.0f;
/// Degrees of turn between samples in corners.
constexpr float kCornerStep = 3.0f;
/// The kicker's lip drops back to the road over this distance, metres.
constexpr float kLipDrop = 0.05f;

// Unit vector in the ground plane: heading 0 gives +z and 90 gives +x, which is why heading + 90
// is the right-hand side.
Vector3 Direction(float heading) {
    const float h = heading * engine::kDeg2Rad;
    return {std::sin(h), 0.0f, std::cos(h)};
}

// Keeps the running position, heading and distance, and appends one sample per step. The position
// stays at road level, since a kicker's height is added only to the stored sample and so cannot
// carry over into later pieces. It writes through a reference, so the layout must outlive it and
// have its description set first.
class Walker {
  public:
    explicit Walker(TrackLayout& layout)
        : layout_(layout),
          position_(layout.description.origin),
          heading_(layout.description.startHeading) {
        // The starting point is a sample too, so the list is never empty once a Walker exists.
        Push(0.0f);
    }

    void Advance(float metres, float turn, float height, int segment) {
        // Moves along the heading halfway through the turn, which is the direction of the arc's
        // chord: from heading 0 with a turn of 3, the step goes along 1.5 and ends facing 3. Using
        // the old or the new heading would skew every corner to one side.
        position_ += Direction(heading_ + turn * 0.5f) * metres;
        heading_ += turn;
        distance_ += metres;
        // Must be set before Push, so that the sample carries the piece whose step ends at it.
        // SegmentEnd relies on this.
        segment_ = segment;
        Push(height);
    }
    // Flags the newest sample, so it has to be called after the last ramp step and before the
    // drop.
    void MarkLip() { layout_.samples.back().lip = true; }
    [[nodiscard]] float distance() const { return distance_; }
    [[nodiscard]] float heading() const { return heading_; }
    [[nodiscard]] const Vector3& position() const { return position_; }

  private:
    void Push(float height) {
        TrackSample sample;
        sample.distance = distance_;
        sample.position = position_ + Vector3(0.0f, height, 0.0f);
        sample.heading = heading_;
        sample.forward = Direction(heading_);
        sample.right = Direction(heading_ + 90.0f);
        sample.segment = segment_;
        layout_.samples.push_back(sample);
    }

    TrackLayout& layout_;
    Vector3 position_;
    float heading_;
    float distance_ = 0.0f;
    int segment_ = 0;
};

void WalkSegments(TrackLayout& layout) {
    Walker walker(layout);
    const auto& segments = layout.description.segments;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TrackSegment& s = segments[i];
        const int index = static_cast<int>(i);
        switch (s.piece) {
            case TrackSegment::Piece::Straight: {
                // Rounds up so that no step exceeds the spacing: 10 m gives 3 steps of 3.33 m. The
                // minimum of 1 gives even a zero-length piece a sample for SegmentEnd to find.
                const int n = std::max(1, static_cast<int>(std::ceil(s.length / kStraightStep)));
                for (int k = 0; k < n; ++k)
                    walker.Advance(s.length / static_cast<float>(n), 0.0f, 0.0f, index);
                break;
            }
            case TrackSegment::Piece::Corner: {
                // A 90 degree corner gets 30 steps of 3 degrees. The sign of the turn stays in
                // `step`; only the count uses its absolute value.
                const int n =
                    std::max(2, static_cast<int>(std::ceil(std::fabs(s.turn) / kCornerStep)));
                const float step = s.turn / static_cast<float>(n);
                for (int k = 0; k < n; ++k)
                    walker.Advance(s.length / static_cast<float>(n), step, 0.0f, index);
                break;
            }
            case TrackSegment::Piece::Jump: {
                const int n = std::max(1, static_cast<int>(std::ceil(s.length / kJumpStep)));
                // k starts at 1 because the ramp's foot is the previous piece's last sample. A 6 m
                // kicker 1.5 m high rises 0.25 per step and reaches full height on the sixth.
                for (int k = 1; k <= n; ++k)
                    walker.Advance(s.length / static_cast<float>(n), 0.0f,
                                   s.height * static_cast<float>(k) / static_cast<float>(n), index);
                walker.MarkLip();
                // The drop covers a small distance rather than none, so sample distances keep
                // increasing and At has a span to interpolate over. It makes the piece 0.05 m
                // longer than its length.
                walker.Advance(kLipDrop, 0.0f, 0.0f, index);
                break;
            }
        }
    }
}

/// Spreads the gap between the last piece's end and the start along the lap.
void CloseLoop(TrackLayout& layout) {
    TrackSample& last = layout.samples.back();
    // Each sample moves back by its share of the gap: with a 2 m gap on a 1000 m lap, the one at
    // 500 m moves 1 m, the first not at all and the last the full 2 m. Height is left out, and
    // headings and distances stay as walked. The lap must be longer than zero, as its length is
    // the divisor.
    Vector3 gap = last.position - layout.description.origin;
    gap.y = 0.0f;
    layout.closureError = glm::length(gap);
    layout.length = last.distance;
    for (TrackSample& sample : layout.samples)
        sample.position -= gap * (sample.distance / layout.length);
}

// Builds a box across the road, centred between `from` and `from + depth` and 1 m wider than the
// road on each side. It is one straight box facing as the track does at its middle, even when it
// is long.
TrackTrigger Gate(const TrackLayout& layout, TrackTrigger::Kind kind, float from, float depth,
                  float height) {
    const TrackSample middle = layout.At(from + depth * 0.5f);
    TrackTrigger trigger;
    trigger.kind = kind;
    trigger.from = from;
    // The height is absolute and ignores the sample's own: a gate 8 high spans -1 to 7, on a
    // kicker as well.
    trigger.center = Vector3(middle.position.x, height * 0.5f - 1.0f, middle.position.z);
    trigger.rotation = engine::LookRotation(middle.forward);
    trigger.size = Vector3(layout.description.roadWidth + 2.0f, height, depth);
    return trigger;
}

/// A volume along the outside of a corner, beyond its barrier: a car that leaves the road
/// there (over the barrier) is put back on the track.
TrackTrigger OutsideOf(const TrackLayout& layout, const TrackSegment& corner, float start,
                       float end) {
    const TrackSample middle = layout.At((start + end) * 0.5f);
    const float outward = corner.turn > 0.0f ? -1.0f : 1.0f;  // right turns throw cars left
    // With the box 10 m wide, this spans 4 to 14 m beyond the road edge. The barrier takes up the
    // first 3 m, so a car touching it is not yet inside.
    const float reach = layout.description.roadWidth * 0.5f + 9.0f;
    // The chord is 2r sin(turn / 2): a radius of 40 and a turn of 90 give 56.6 m, and 70% of that
    // makes the box 39.6 m long.
    const float chord =
        2.0f * corner.radius * std::sin(std::fabs(corner.turn) * 0.5f * engine::kDeg2Rad);
    TrackTrigger trigger;
    trigger.kind = TrackTrigger::Kind::Retire;
    trigger.from = start;
    trigger.center = middle.position + middle.right * (outward * reach) + Vector3(0.0f, 2.0f, 0.0f);
    trigger.rotation = engine::LookRotation(middle.forward);
    // Across the outside, up, and along the corner's chord (the volume is a box, so it covers
    // the middle of a long corner's outside).
    trigger.size = Vector3(10.0f, 8.0f, std::max(10.0f, chord * 0.7f));
    return trigger;
}

// Walks the pieces in lap order, which `lastExit` depends on, and adds the gates each one calls
// for.
void PlaceTriggers(TrackLayout& layout) {
    using Kind = TrackTrigger::Kind;
    const TrackDescription& d = layout.description;
    auto& triggers = layout.triggers;
    // Lies 8 m ahead of the front slot, so the whole grid starts behind the lap line.
    triggers.push_back(Gate(layout, Kind::Lap, d.gridFront + 8.0f, 4.0f, 8.0f));
    bool cornerTutorial = false, boostTutorial = false, landingTutorial = false;
    // Takes the gate by value, since it is changed here and because one caller passes
    // triggers.back(), which a reallocating push_back would leave dangling.
    const auto tutorial = [&](TrackTrigger gate, TrackTrigger::Tutorial which) {
        if (!d.tutorials)
            return;
        gate.kind = Kind::Tutorial;
        gate.tutorial = which;
        triggers.push_back(gate);
    };
    float lastExit = 0.0f;
    for (std::size_t i = 0; i < d.segments.size(); ++i) {
        const TrackSegment& s = d.segments[i];
        const float start = layout.SegmentStart(static_cast<int>(i));
        const float end = layout.SegmentEnd(static_cast<int>(i));
        if (s.boostForce > 0.0f) {
            TrackTrigger pad = Gate(layout, Kind::Boost, start + 2.0f, 4.0f, 8.0f);
            pad.boostForce = s.boostForce;
            pad.boostReadyTime = s.boostReadyTime;
            triggers.push_back(pad);
            // exchange returns the old flag while setting it, so only the first pad of the lap
            // gets a tutorial gate; corners and landings work the same way.
            if (!std::exchange(boostTutorial, true))
                tutorial(pad, TrackTrigger::Tutorial::Boost);
        }
        if (s.slowSpeed > 0.0f) {
            TrackTrigger zone = Gate(layout, Kind::Speed, start, end - start, 8.0f);
            zone.areaSpeed = s.slowSpeed;
            triggers.push_back(zone);
        }
        if (s.piece == TrackSegment::Piece::Jump) {
            // Just past the lip, so that a car entering it is already over the drop.
            triggers.push_back(Gate(layout, Kind::Jump, end + 3.0f, 6.0f, 14.0f));
            if (!std::exchange(landingTutorial, true))
                tutorial(triggers.back(), TrackTrigger::Tutorial::Landing);
        }
        if (s.piece == TrackSegment::Piece::Corner) {
            // Normally 30 m before the corner, but at least 2 m after the previous exit gate. If
            // that gate ends at 208 and the corner starts at 230, the entry goes to 210 instead of
            // 200. When corners follow each other directly, it lies 10 m into the second one.
            TrackTrigger entry = Gate(layout, Kind::CornerEnter,
                                      std::max(start - 30.0f, lastExit + 2.0f), 3.0f, 8.0f);
            entry.cornerType = s.corner;
            triggers.push_back(entry);
            if (!std::exchange(cornerTutorial, true))
                tutorial(entry, TrackTrigger::Tutorial::Corner);
            TrackTrigger exit = Gate(layout, Kind::CornerExit, end + 5.0f, 3.0f, 8.0f);
            exit.cornerType = s.corner;
            triggers.push_back(exit);
            // The far edge of the exit gate, which starts at end + 5 and is 3 m deep.
            lastExit = end + 8.0f;
            triggers.push_back(OutsideOf(layout, s, start, end));
        }
    }
    // A slab under the whole stage, reaching 200 m past the bounds on each side, for cars that
    // fall off. Its thickness is set to 20 afterwards so that it does not grow with the track's
    // height range; it lies 30 to 50 m below the middle of the bounds.
    TrackTrigger below;
    below.kind = Kind::Retire;
    below.center = (layout.boundsMin + layout.boundsMax) * 0.5f - Vector3(0.0f, 40.0f, 0.0f);
    below.size = layout.boundsMax - layout.boundsMin + Vector3(400.0f, 20.0f, 400.0f);
    below.size.y = 20.0f;
    triggers.push_back(below);
}

}  // namespace

TrackSample TrackLayout::At(float distance) const {
    if (samples.size() < 2 || length <= 0.0f)
        return samples.empty() ? TrackSample{} : samples.front();
    const float wrapped = engine::Repeat(distance, length);
    const auto it = std::upper_bound(
        samples.begin(), samples.end(), wrapped,
        [](float value, const TrackSample& sample) { return value < sample.distance; });
    // The clamp guarantees a sample on both sides, even if the search runs off the end. With
    // samples at 0, 4 and 8, distance 5 gives next = 2 and t = 0.25.
    const std::size_t next = std::clamp<std::size_t>(static_cast<std::size_t>(it - samples.begin()),
                                                     1, samples.size() - 1);
    const TrackSample& a = samples[next - 1];
    const TrackSample& b = samples[next];
    const float span = b.distance - a.distance;
    const float t = span > 0.0f ? (wrapped - a.distance) / span : 0.0f;
    TrackSample sample = a;
    sample.distance = wrapped;
    sample.position = engine::Lerp(a.position, b.position, t);
    // Plain interpolation is enough because headings add up along the lap and are not wrapped at
    // 360. The directions are rebuilt from the result, which keeps them at unit length.
    sample.heading = a.heading + (b.heading - a.heading) * t;
    sample.forward = Direction(sample.heading);
    sample.right = Direction(sample.heading + 90.0f);
    sample.lip = false;
    return sample;
}

float TrackLayout::SegmentStart(int index) const {
    return index <= 0 ? 0.0f : SegmentEnd(index - 1);
}

// The last sample stamped with the index ends the piece. An index that no sample carries gives 0.
float TrackLayout::SegmentEnd(int index) const {
    float end = 0.0f;
    for (const TrackSample& sample : samples) {
        if (sample.segment == index)
            end = sample.distance;
    }
    return end;
}

TrackLayout LayOut(const TrackDescription& description, int slots) {
    TrackLayout layout;
    layout.description = description;
    WalkSegments(layout);
    CloseLoop(layout);

    // Taken after closing, when the positions are final. The margin below makes room for the
    // road's width, as samples lie on the centre line only.
    layout.boundsMin = layout.boundsMax = layout.samples.front().position;
    for (const TrackSample& sample : layout.samples) {
        layout.boundsMin = glm::min(layout.boundsMin, sample.position);
        layout.boundsMax = glm::max(layout.boundsMax, sample.position);
    }
    const Vector3 margin(description.roadWidth, 0.0f, description.roadWidth);
    layout.boundsMin -= margin;
    layout.boundsMax += margin;

    // Stopping 1 m short keeps a waypoint from landing almost on the first: on a 400.5 m lap the
    // last is at 390, not 400.
    for (float d = 0.0f; d < layout.length - 1.0f; d += TrackLayout::kWaypointSpacing) {
        const Vector3 p = layout.At(d).position;
        layout.waypoints.push_back({p.x, 0.5f, p.z});
    }
    for (int k = 0; k < slots; ++k) {
        // Slots alternate left and right, each 6 m further back. A negative distance wraps to the
        // end of the lap, so the grid may reach back across the start.
        const TrackSample at = layout.At(description.gridFront - 6.0f * static_cast<float>(k));
        const float side = k % 2 == 0 ? -3.5f : 3.5f;
        layout.startSlots.push_back(
            {at.position + at.right * side + Vector3(0.0f, TrackLayout::kRideHeight, 0.0f),
             engine::LookRotation(at.forward)});
    }
    PlaceTriggers(layout);
    return layout;
}

}  // namespace content
