/*
 * Turns waypoints into a closed route of sampled points and answers questions by distance along
 * it. Rebuild derives all the tables together from the waypoint positions of that moment, so nodes
 * that move later have no effect until it runs again. Distance queries wrap into one lap, find the
 * segment through the per-metre table and interpolate inside it. The nearest-point search instead
 * takes and returns unwrapped distances, so its window may cross the start line.
 */
#include "engine/waypoint/waypoint_circuit.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/node.hpp"

namespace engine {
namespace {

/// Metres between the samples of a smooth route.
constexpr float kSampleSpacing = 1.0f;
/// Metres, far more than the rounding of a nearest-point search's distances on any track.
constexpr float kRoundingRoom = 0.1f;

// Gives exactly p1 at t = 0 and p2 at t = 1. The slope at p1 is half of p2 - p0, which the
// preceding piece shares at its end, so pieces join without a corner.
Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3,
                   float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

}  // namespace

void WaypointCircuit::Awake() {
    Rebuild();
}

void WaypointCircuit::SetWaypoints(std::vector<Ref<Node>> waypoints) {
    waypoints_ = std::move(waypoints);
    Rebuild();
}

std::vector<Vector3> WaypointCircuit::WaypointPositions() const {
    std::vector<Vector3> positions;
    // Children are used only when no list was set; a list whose nodes are all gone gives no
    // positions. Lost nodes are skipped, so waypoint indices count the remaining ones.
    if (waypoints_.empty()) {
        for (const auto& child : node().children())
            positions.push_back(child->position());
    } else {
        for (const Ref<Node>& waypoint : waypoints_) {
            if (waypoint)
                positions.push_back(waypoint->position());
        }
    }
    return positions;
}

void WaypointCircuit::Rebuild() {
    samples_.clear();
    segments_.clear();
    metreSamples_.clear();
    sampleDistances_.clear();
    waypointDistances_.clear();
    waypointRoutePositions_.clear();
    length_ = 0.0f;
    const std::vector<Vector3> points = WaypointPositions();
    const std::size_t n = points.size();
    // A route needs two points. The tables stay empty and length_ zero, which the public queries
    // test for.
    if (n < 2)
        return;
    std::vector<std::size_t> waypointSamples;
    for (std::size_t i = 0; i < n; ++i) {
        const Vector3& p1 = points[i];
        const Vector3& p2 = points[(i + 1) % n];
        waypointSamples.push_back(samples_.size());
        // Waypoints 2.4 metres apart on a smooth route get 3 steps, at t = 0, 1/3 and 2/3. The
        // end, t = 1, is left out because it is the next waypoint's first sample.
        const int steps =
            smoothRoute
                ? std::max(1, static_cast<int>(std::ceil(glm::distance(p1, p2) / kSampleSpacing)))
                : 1;
        for (int s = 0; s < steps; ++s) {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            samples_.push_back(
                smoothRoute ? CatmullRom(points[(i + n - 1) % n], p1, p2, points[(i + 2) % n], t)
                            : p1 + (p2 - p1) * t);
        }
    }
    // Repeating the first sample closes the loop, so the last segment needs no wrap-around. Four
    // corners of a 10 metre square, unsmoothed, give samples at 0, 10, 20, 30 and 40.
    samples_.push_back(samples_.front());
    sampleDistances_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        sampleDistances_.push_back(sampleDistances_.back() +
                                   glm::distance(samples_[i - 1], samples_[i]));
    length_ = sampleDistances_.back();
    // Entry m is the index of the first sample farther than m metres. On that 40 metre square,
    // entry 9 is 1 and entry 10 is 2. The loop runs one metre past the whole part of the length,
    // so SegmentAt can also read the entry after a position's own metre.
    for (std::size_t metre = 0; metre <= static_cast<std::size_t>(length_) + 1; ++metre) {
        const float at = static_cast<float>(metre);
        metreSamples_.push_back(static_cast<std::size_t>(
            std::upper_bound(sampleDistances_.begin(), sampleDistances_.end(), at) -
            sampleDistances_.begin()));
    }
    // Every car's nearest-point search walks these segments at every fixed step.
    for (std::size_t i = 0; i + 1 < samples_.size(); ++i) {
        const Vector3 delta = samples_[i + 1] - samples_[i];
        segments_.push_back({delta, glm::dot(delta, delta)});
    }
    // GetRoutePosition further down uses the distances, length and metre table, so the waypoint
    // positions come last.
    for (std::size_t index : waypointSamples)
        waypointDistances_.push_back(sampleDistances_[index]);
    // The ranking reads these every frame for every car.
    for (float distance : waypointDistances_)
        waypointRoutePositions_.push_back(GetRoutePosition(distance));
}

float WaypointCircuit::waypointDistance(int index) const {
    return waypointDistances_.empty()
               ? 0.0f
               : waypointDistances_[static_cast<std::size_t>(
                     Clamp(index, 0, static_cast<int>(waypointDistances_.size()) - 1))];
}

Vector3 WaypointCircuit::waypointRoutePosition(int index) const {
    return waypointRoutePositions_.empty()
               ? Vector3(0.0f)
               : waypointRoutePositions_[static_cast<std::size_t>(
                     Clamp(index, 0, static_cast<int>(waypointRoutePositions_.size()) - 1))];
}

int WaypointCircuit::WaypointIndexAt(float distance) const {
    if (waypointDistances_.empty())
        return 0;
    const float wrapped = Wrap(distance);
    // With waypoints at 0, 10, 20 and 30, distance 25 finds the 30 and gives index 2. The first
    // waypoint lies at 0, so the result does not fall below 0 for a wrapped distance.
    const auto it = std::upper_bound(waypointDistances_.begin(), waypointDistances_.end(), wrapped);
    return static_cast<int>(it - waypointDistances_.begin()) - 1;
}

float WaypointCircuit::Wrap(float distance) const {
    return length_ > 0.0f ? Repeat(distance, length_) : 0.0f;
}

std::size_t WaypointCircuit::SegmentAt(float wrapped) const {
    const auto begin = sampleDistances_.begin();
    auto first = begin;
    auto last = sampleDistances_.end();
    // The first sample beyond `wrapped` lies between the first ones beyond its whole metre and
    // beyond the next metre, so only those few are searched.
    if (wrapped >= 0.0f && wrapped < static_cast<float>(metreSamples_.size()) - 1.0f) {
        const auto metre = static_cast<std::size_t>(wrapped);
        first = begin + static_cast<std::ptrdiff_t>(metreSamples_[metre]);
        last = begin + static_cast<std::ptrdiff_t>(metreSamples_[metre + 1]);
    }
    const auto it = std::upper_bound(first, last, wrapped);
    const auto index = static_cast<std::size_t>(it - begin);
    // Steps back from the sample beyond to the one before it. The clamp keeps a position at the
    // very end of the lap in the last segment, where no sample lies beyond.
    return std::clamp<std::size_t>(index, 1, samples_.size() - 1) - 1;
}

WaypointCircuit::Place WaypointCircuit::PlaceOf(float distance) const {
    const float wrapped = Wrap(distance);
    const std::size_t i = SegmentAt(wrapped);
    const float span = sampleDistances_[i + 1] - sampleDistances_[i];
    // Coincident samples have no span, so t stays 0 instead of dividing by zero.
    return {i, span > 0.0f ? (wrapped - sampleDistances_[i]) / span : 0.0f};
}

Vector3 WaypointCircuit::PositionAt(const Place& place) const {
    const std::size_t i = place.segment;
    return samples_[i] + (samples_[i + 1] - samples_[i]) * place.t;
}

Vector3 WaypointCircuit::GetRoutePosition(float distance) const {
    return samples_.size() < 2 ? Vector3(0.0f) : PositionAt(PlaceOf(distance));
}

RoutePoint WaypointCircuit::GetRoutePoint(float distance) const {
    if (samples_.size() < 2)
        return {};
    const Place place = PlaceOf(distance);
    const std::size_t i = place.segment;
    const float t = place.t;
    // The direction blends from this segment's to the next one's so that it turns smoothly.
    const std::size_t next = i + 2 < samples_.size() ? i + 1 : 0;
    // The last segment is followed by segment 0: with 5 samples, i = 3 gives next = 0. The weight
    // of the direction ahead is t / 2, so it reaches at most one half.
    const Vector3 here = SafeNormalize(samples_[i + 1] - samples_[i]);
    const Vector3 ahead = SafeNormalize(samples_[next + 1] - samples_[next]);
    RoutePoint point;
    point.position = PositionAt(place);
    const Vector3 blended = SafeNormalize(here * (1.0f - t * 0.5f) + ahead * (t * 0.5f));
    // Opposite directions can cancel at t = 1, and then this segment's own direction is kept.
    point.direction = blended == Vector3(0.0f) ? here : blended;
    return point;
}

// Searches only between the two distances and returns one in that range, not wrapped. An empty
// range, or one with a NaN end, returns from. Equally near points resolve to the earlier one,
// since only a strictly smaller distance replaces the best.
float WaypointCircuit::FindNearestDistance(const Vector3& where, float from, float to) const {
    if (samples_.size() < 2 || !(to >= from))
        return from;
    // Copied, so the walk below need not read it again after every store.
    const Vector3 position = where;
    const std::size_t segmentCount = segments_.size();
    float best = from;
    // Squaring a reach this large overflows to infinity, so the first segment is measured and not
    // passed over.
    float bestDistance = std::numeric_limits<float>::max();
    // Walk the samples from `from` to `to`, lap by lap, keeping the nearest point.
    float start = from;
    while (start < to) {
        // On a 40 metre lap, a search from 35 to 55 covers 35 to 40 with lapStart 0, then 40 to 55
        // with lapStart 40.
        const float lapStart = std::floor(start / length_) * length_;
        const float end = std::min(to, lapStart + length_);
        const std::size_t first = SegmentAt(start - lapStart);
        for (std::size_t i = first; i < segmentCount; ++i) {
            const float segmentStart = lapStart + sampleDistances_[i];
            if (segmentStart > end)
                break;
            const Vector3 offset = position - samples_[i];
            const float span = sampleDistances_[i + 1] - sampleDistances_[i];
            // No point of the segment is nearer than its start less its length: a segment that
            // cannot come within the best distance (with room for rounding) is passed over,
            // since measuring it could not have chosen it.
            const float reach = bestDistance + span + kRoundingRoom;
            if (glm::dot(offset, offset) > reach * reach)
                continue;
            const Segment& segment = segments_[i];
            const float t = segment.lengthSquared > 0.0f
                                ? Clamp01(glm::dot(offset, segment.delta) / segment.lengthSquared)
                                : 0.0f;
            Vector3 nearest = samples_[i] + segment.delta * t;
            float along = segmentStart + span * t;
            // The projection may fall outside the range on its first or last segment. Distance
            // grows steadily away from it along a straight segment, so the range's end is the
            // nearest allowed point, and its position must be worked out again.
            if (along < from || along > to) {
                along = Clamp(along, from, to);
                nearest = GetRoutePosition(along);
            }
            const float d = glm::distance(nearest, position);
            if (d < bestDistance) {
                bestDistance = d;
                best = along;
            }
        }
        start = lapStart + length_;
    }
    return best;
}

}  // namespace engine
