#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace engine {

/// A place on a route and the route's direction there.
struct RoutePoint {
    Vector3 position{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};  ///< unit, along the route
};

/// A closed route through waypoint nodes: by default the children of this node, in order. With
/// `smoothRoute` the route is a Catmull-Rom curve through the waypoints, otherwise straight lines.
/// Distances are metres along the route from waypoint 0; any distance is accepted and wraps, so a
/// distance that grows across laps can be used as is. The route is built when the component wakes
/// and again on Rebuild (after waypoints move).
class WaypointCircuit final : public Component {
  public:
    bool smoothRoute = true;

    /// Uses these nodes instead of the children; rebuilds.
    void SetWaypoints(std::vector<Ref<Node>> waypoints);
    void Rebuild();

    /// One lap, metres; 0 with fewer than two waypoints.
    [[nodiscard]] float length() const { return length_; }
    [[nodiscard]] int waypointCount() const { return static_cast<int>(waypointDistances_.size()); }
    /// Distance of waypoint `index` along the route.
    [[nodiscard]] float waypointDistance(int index) const;
    /// The waypoint at or behind `distance` (its index, 0..count-1).
    [[nodiscard]] int WaypointIndexAt(float distance) const;

    /// Where waypoint `index` lies on the route: GetRoutePosition(waypointDistance(index)),
    /// worked out once per build.
    [[nodiscard]] Vector3 waypointRoutePosition(int index) const;

    [[nodiscard]] RoutePoint GetRoutePoint(float distance) const;
    /// GetRoutePoint(distance).position, without working out the direction.
    [[nodiscard]] Vector3 GetRoutePosition(float distance) const;
    /// The distance in [from, to] whose route point is nearest to `position` (to - from should
    /// be shorter than a lap).
    [[nodiscard]] float FindNearestDistance(const Vector3& position, float from, float to) const;
    /// The same over a whole lap, in [0, length).
    [[nodiscard]] float FindNearestDistance(const Vector3& position) const {
        return FindNearestDistance(position, 0.0f, length_);
    }

  protected:
    void Awake() override;

  private:
    [[nodiscard]] std::vector<Vector3> WaypointPositions() const;
    [[nodiscard]] float Wrap(float distance) const;
    /// The sample segment that `wrapped` (in [0, length)) lies on.
    [[nodiscard]] std::size_t SegmentAt(float wrapped) const;
    /// Where `distance` lies: its sample segment and the share of the way along it.
    struct Place {
        std::size_t segment;
        float t;
    };
    [[nodiscard]] Place PlaceOf(float distance) const;
    [[nodiscard]] Vector3 PositionAt(const Place& place) const;

    std::vector<Ref<Node>> waypoints_;  // empty: the children
    std::vector<Vector3> samples_;      // the route, closed: the last sample equals the first
    /// From each sample to the next.
    struct Segment {
        Vector3 delta;
        float lengthSquared;
    };
    std::vector<Segment> segments_;
    std::vector<float> sampleDistances_;
    /// For each whole metre along the route, the first sample beyond it.
    std::vector<std::size_t> metreSamples_;
    std::vector<float> waypointDistances_;
    std::vector<Vector3> waypointRoutePositions_;
    float length_ = 0.0f;
};

}  // namespace engine
