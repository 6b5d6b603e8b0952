/*
 * Builds small waypoint routes in code and checks the distance arithmetic of the circuit and of
 * the tracker that follows a node along it. Two helpers put child nodes under a root, choose
 * smooth or straight joins and call Rebuild, after which the tests read the route by distance. Two
 * tests compare the circuit for exact equality with a plain re-computation from the raw points, so
 * the two must round alike. The last test moves a car round the route frame by frame and watches
 * the tracker's progress and target. Each test constructs its Runtime before it creates a node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"

namespace engine {
namespace {

constexpr float kPi = 3.14159265f;

/// A circuit of `count` waypoints on a circle of radius `r` about the origin, driven clockwise
/// seen from above (from +z towards +x).
WaypointCircuit& Circle(int count, float r, bool smooth = true) {
    Node& root = Node::Create("Waypoint");
    for (int i = 0; i < count; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(count);
        root.AddChild("Waypoint " + std::to_string(i))
            .setPosition({r - r * std::cos(a), 0.0f, r * std::sin(a)});
    }
    auto& circuit = root.AddComponent<WaypointCircuit>();
    // The flag and the children must be in place before Rebuild, since the route is measured from
    // them there.
    circuit.smoothRoute = smooth;
    circuit.Rebuild();
    return circuit;
}

/// A circuit of straight lines through `points`, so its samples are the points themselves.
WaypointCircuit& StraightRoute(const std::vector<Vector3>& points) {
    // The children share one name, so only their order under the root tells them apart. Two equal
    // points in a row give a segment of no length.
    Node& root = Node::Create("Waypoint");
    for (const Vector3& point : points)
        root.AddChild("Waypoint").setPosition(point);
    auto& circuit = root.AddComponent<WaypointCircuit>();
    circuit.smoothRoute = false;
    circuit.Rebuild();
    return circuit;
}

TEST(WaypointCircuit, ASmoothRouteFollowsTheCurveThroughItsWaypoints) {
    Runtime runtime;
    WaypointCircuit& circuit = Circle(12, 50.0f);
    // The curve only approximates the circle, whose circumference is 2 * pi * 50, about 314.2 m,
    // hence the wide tolerance of 2 m.
    EXPECT_NEAR(circuit.length(), 2.0f * kPi * 50.0f, 2.0f);
    EXPECT_EQ(circuit.waypointCount(), 12);
    const RoutePoint start = circuit.GetRoutePoint(0.0f);
    EXPECT_NEAR(glm::length(start.position), 0.0f, 1e-4f);
    EXPECT_NEAR(start.direction.z, 1.0f, 0.02f);
    // A quarter of the way round the route heads to +x, half way round it heads back.
    EXPECT_NEAR(circuit.GetRoutePoint(circuit.length() / 4.0f).direction.x, 1.0f, 0.02f);
    EXPECT_NEAR(circuit.GetRoutePoint(circuit.length() / 2.0f).position.x, 100.0f, 0.5f);
    // Distances wrap, so a distance grown over laps reads the same place.
    const Vector3 a = circuit.GetRoutePosition(37.0f);
    const Vector3 b = circuit.GetRoutePosition(37.0f + 2.0f * circuit.length());
    EXPECT_NEAR(glm::distance(a, b), 0.0f, 1e-3f);
    // A negative distance counts back from the lap line: -1 reads the place one metre before the
    // end of the lap.
    EXPECT_NEAR(glm::distance(circuit.GetRoutePosition(-1.0f),
                              circuit.GetRoutePosition(circuit.length() - 1.0f)),
                0.0f, 1e-3f);
}

TEST(WaypointCircuit, AStraightRouteJoinsTheWaypointsWithLines) {
    Runtime runtime;
    WaypointCircuit& circuit = Circle(4, 10.0f, false);
    // Neighbouring corners differ by 10 in both x and z, so a side is sqrt(100 + 100), about 14.14
    // m, and the lap about 56.57 m.
    EXPECT_NEAR(circuit.length(), 4.0f * std::sqrt(200.0f), 1e-3f);
    EXPECT_EQ(circuit.WaypointIndexAt(1.0f), 0);
    // The extra 0.1 m keeps the query clear of rounding right at the waypoint. On the next line
    // the same step past the full length wraps to waypoint 0.
    EXPECT_EQ(circuit.WaypointIndexAt(circuit.waypointDistance(2) + 0.1f), 2);
    EXPECT_EQ(circuit.WaypointIndexAt(circuit.length() + 0.1f), 0);
}

TEST(WaypointCircuit, NearestDistanceStaysInsideTheSearchWindow) {
    Runtime runtime;
    WaypointCircuit& circuit = Circle(12, 50.0f);
    const float quarter = circuit.length() / 4.0f;
    // A quarter of the way round the route is at about (50, 0, 50), so adding 3 to z moves the
    // point straight out of the circle and leaves the nearest place on the route where it was.
    const Vector3 outside = circuit.GetRoutePosition(quarter) + Vector3(0.0f, 0.0f, 3.0f);
    EXPECT_NEAR(circuit.FindNearestDistance(outside), quarter, 1.0f);
    // The true nearest distance is about 78.5 m, outside the window of 0 to 20, so the search must
    // answer with the window's end.
    EXPECT_NEAR(circuit.FindNearestDistance(outside, 0.0f, 20.0f), 20.0f, 1e-3f);
    // A window across the lap line finds the point in the next lap.
    const float lap = circuit.length();
    // The answer keeps the lap of the window it was asked for: it is lap + 5, not 5, so a caller
    // with a growing distance never jumps back a lap.
    EXPECT_NEAR(
        circuit.FindNearestDistance(circuit.GetRoutePosition(5.0f), lap - 10.0f, lap + 20.0f),
        lap + 5.0f, 0.5f);
}

TEST(WaypointCircuit, RoutePositionsLieOnTheSegmentThatHoldsTheirDistance) {
    Runtime runtime;
    // Segments shorter and longer than a metre, several in one metre and one of no length.
    const std::vector<Vector3> points{{0.0f, 0.0f, 0.0f}, {0.3f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f},
                                      {0.6f, 0.0f, 0.0f}, {2.5f, 0.0f, 0.0f}, {7.0f, 0.0f, 0.0f},
                                      {7.0f, 0.0f, 4.0f}};
    WaypointCircuit& circuit = StraightRoute(points);
    const int n = circuit.waypointCount();
    // Recomputes a position by a plain scan over the waypoints. The `<=` steps past a segment of
    // no length: the waypoints 2 and 3 share a distance of about 0.6, so a query there picks i = 3
    // and interpolates towards the point at x = 2.5.
    const auto expected = [&](float d) {
        int i = 0;  // the last waypoint at or before d
        while (i + 1 < n && circuit.waypointDistance(i + 1) <= d)
            ++i;
        const float from = circuit.waypointDistance(i);
        // The last segment closes the loop back to the first point, so it ends at the route's
        // length and its far point is index n % n = 0.
        const float to = i + 1 < n ? circuit.waypointDistance(i + 1) : circuit.length();
        const Vector3 a = points[static_cast<std::size_t>(i)];
        const Vector3 b = points[static_cast<std::size_t>((i + 1) % n)];
        // The test on `to > from` keeps a segment of no length from dividing by zero.
        return a + (b - a) * (to > from ? (d - from) / (to - from) : 0.0f);
    };
    std::vector<float> distances;
    // Whole metres and their float neighbours on both sides catch a lookup that picks the wrong
    // segment right at a metre boundary.
    for (float metre = 0.0f; metre < circuit.length(); metre += 1.0f) {
        for (float d : {metre, std::nextafter(metre, 0.0f), std::nextafter(metre, 99.0f),
                        metre + 0.25f, metre + 0.5f})
            distances.push_back(d);
    }
    for (int i = 0; i < n; ++i)
        distances.push_back(circuit.waypointDistance(i));
    for (float d : distances) {
        // The loop can run past the end: the route is about 19.06 m long, so metre 19 is tested
        // but 19.25 and 19.5 are dropped, as they would wrap.
        if (d < 0.0f || d >= circuit.length())
            continue;
        SCOPED_TRACE(d);
        // Equality is exact, so a change to the order of the float operations in the circuit has
        // to be made in `expected` as well.
        EXPECT_EQ(circuit.GetRoutePosition(d), expected(d));
        EXPECT_EQ(circuit.GetRoutePoint(d).position, expected(d));
    }
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(circuit.waypointRoutePosition(i),
                  circuit.GetRoutePosition(circuit.waypointDistance(i)));
}

TEST(WaypointCircuit, NearestDistanceIsTheOneMeasuringEverySegmentFinds) {
    Runtime runtime;
    // Hairpins a few metres apart: the walk passes over far segments, never the nearest.
    std::vector<Vector3> points;
    // The points advance 0.7 in x while z swings by 6 either way, which folds the route into
    // close, nearly parallel runs. The 0.5 added at every seventh point breaks the regular
    // pattern.
    for (int i = 0; i < 120; ++i) {
        const float x = static_cast<float>(i) * 0.7f;
        points.push_back({x, 0.0f, 6.0f * std::sin(x * 1.3f) + (i % 7 == 0 ? 0.5f : 0.0f)});
    }
    WaypointCircuit& circuit = StraightRoute(points);
    const int n = circuit.waypointCount();
    // The reference answer: it projects p on each segment that touches the window and keeps the
    // nearest result. It does not wrap, so `to` must stay within one lap.
    const auto measured = [&](const Vector3& p, float from, float to) {
        float best = from;
        float bestDistance = std::numeric_limits<float>::max();
        for (int i = 0; i < n; ++i) {
            const float start = circuit.waypointDistance(i);
            const float end = i + 1 < n ? circuit.waypointDistance(i + 1) : circuit.length();
            if (end < from || start > to)
                continue;
            const Vector3 a = points[static_cast<std::size_t>(i)];
            const Vector3 ab = points[static_cast<std::size_t>((i + 1) % n)] - a;
            const float lengthSquared = glm::dot(ab, ab);
            const float t =
                lengthSquared > 0.0f ? Clamp01(glm::dot(p - a, ab) / lengthSquared) : 0.0f;
            Vector3 nearest = a + ab * t;
            float along = start + (end - start) * t;
            // The projection can fall on a part of the segment outside the window. It is then
            // moved to the window's edge, and the distance must be measured again from the route
            // position there, not from the old foot point.
            if (along < from || along > to) {
                along = Clamp(along, from, to);
                nearest = circuit.GetRoutePosition(along);
            }
            const float d = glm::distance(nearest, p);
            // The strict comparison gives a tie to the segment met first, that is, to the smaller
            // distance along the route. The circuit must break ties the same way to match exactly.
            if (d < bestDistance) {
                bestDistance = d;
                best = along;
            }
        }
        return best;
    };
    // A fixed seed makes the 400 queries the same in each run, so a failing k can be repeated.
    Random::InitState(3);
    for (int k = 0; k < 400; ++k) {
        const Vector3 p{Random::Range(0.0f, 84.0f), Random::Range(-1.0f, 1.0f),
                        Random::Range(-9.0f, 9.0f)};
        // At most 0.6 + 0.39 = 0.99 of the length is reached, so the window never crosses the lap
        // line.
        const float from = Random::Range(0.0f, circuit.length() * 0.6f);
        const float to = from + Random::Range(0.0f, circuit.length() * 0.39f);
        SCOPED_TRACE(k);
        EXPECT_EQ(circuit.FindNearestDistance(p, from, to), measured(p, from, to));
    }
}

TEST(WaypointProgressTracker, ProgressGrowsAcrossLapsAndTheTargetLeadsAlongTheRoute) {
    Runtime runtime;
    WaypointCircuit& circuit = Circle(12, 50.0f);
    Node& car = Node::Create("Car");
    Node& target = car.AddChild("Target");
    auto& tracker = car.AddComponent<WaypointProgressTracker>();
    // The target and its offset are set before SetCircuit, because the target is expected 10 m
    // ahead straight after that call, with no frame run in between.
    tracker.target = &target;
    tracker.lookAheadForTargetOffset = 10.0f;
    tracker.SetCircuit(&circuit);
    EXPECT_NEAR(tracker.progressDistance(), 0.0f, 0.1f);
    EXPECT_NEAR(glm::distance(target.position(), circuit.GetRoutePosition(10.0f)), 0.0f, 1e-3f);

    // Drive the node round one and a half laps and a bit, 2 m per fixed step.
    const float lap = circuit.length();
    const float end = 1.5f * lap + 4.0f;
    for (float d = 2.0f; d <= end; d += 2.0f) {
        // The car rides 0.5 m above the route, so progress has to come from the nearest place on
        // the route and not from an exact hit.
        car.setPosition(circuit.GetRoutePosition(d) + Vector3(0.0f, 0.5f, 0.0f));
        runtime.Frame(0.02);
    }
    // The last step may stop up to 2 m short of `end`, and the tolerance leaves a little room
    // beyond that.
    EXPECT_NEAR(tracker.progressDistance(), end, 2.5f);
    // One and a half laps pass 18 waypoints, and 18 % 12 = 6. The 4 m added to `end` make sure
    // that waypoint 6 is behind the car even when the last step falls short.
    EXPECT_EQ(tracker.progressNum(), 6);
    EXPECT_NEAR(glm::distance(tracker.progressPoint().position,
                              circuit.GetRoutePosition(tracker.progressDistance())),
                0.0f, 1e-3f);
    const RoutePoint ahead = circuit.GetRoutePoint(tracker.progressDistance() + 10.0f);
    EXPECT_NEAR(glm::distance(target.position(), ahead.position), 0.0f, 0.01f);
    // A dot product of 1 between unit vectors means the target faces along the route at its own
    // place, not at the car's.
    EXPECT_NEAR(glm::dot(target.forward(), ahead.direction), 1.0f, 1e-3f);
    // Driving clockwise seen from above, the target's right points into the circle.
    const Vector3 toCentre = glm::normalize(Vector3(50.0f, 0.0f, 0.0f) - target.position());
    EXPECT_GT(glm::dot(target.right(), toCentre), 0.99f);
}

}  // namespace
}  // namespace engine
