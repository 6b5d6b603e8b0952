/*
 * Keeps one car's distance along the circuit and derives a target pose from it. Reset finds that
 * distance with a search over the whole lap, while FixedUpdate searches only a window around the
 * previous value and so relies on it being close already. Both finish with PlaceTarget, which
 * reads progressDistance_ and therefore has to run after the update.
 */
#include "engine/waypoint/waypoint_progress_tracker.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {

/// How far behind the last progress the nearest route point is looked for, metres.
constexpr float kSearchBehind = 10.0f;
/// How far ahead, beyond what the car can travel in a step, metres.
constexpr float kSearchAhead = 20.0f;

}  // namespace

void WaypointProgressTracker::SetCircuit(WaypointCircuit* circuit) {
    circuit_ = circuit;
    Reset();
}

void WaypointProgressTracker::Reset() {
    WaypointCircuit* c = circuit_.get();
    // The whole-lap search gives a value within one lap, so laps gathered before are dropped.
    progressDistance_ = c ? c->FindNearestDistance(node().position()) : 0.0f;
    PlaceTarget();
}

int WaypointProgressTracker::progressNum() const {
    WaypointCircuit* c = circuit_.get();
    return c ? c->WaypointIndexAt(progressDistance_) : 0;
}

RoutePoint WaypointProgressTracker::progressPoint() const {
    WaypointCircuit* c = circuit_.get();
    return c ? c->GetRoutePoint(progressDistance_)
             : RoutePoint{node().position(), node().forward()};
}

float WaypointProgressTracker::Speed() const {
    const Rigidbody* body = GetComponent<Rigidbody>();
    return body ? glm::length(body->velocity()) : 0.0f;
}

void WaypointProgressTracker::FixedUpdate() {
    WaypointCircuit* c = circuit_.get();
    if (!c || c->length() <= 0.0f)
        return;
    // Twice the distance covered in one step plus the margin: at 50 m/s and a 0.02 s step, 50 *
    // 0.02 * 2 + 20 = 22 m.
    const float reach = Speed() * Time::deltaTime() * 2.0f + kSearchAhead;
    progressDistance_ = c->FindNearestDistance(node().position(), progressDistance_ - kSearchBehind,
                                               progressDistance_ + reach);
    PlaceTarget();
}

void WaypointProgressTracker::PlaceTarget() {
    WaypointCircuit* c = circuit_.get();
    Node* t = target.get();
    if (!c || !t || c->length() <= 0.0f)
        return;
    const float speed = Speed();
    const float ahead = lookAheadForTargetOffset + lookAheadForTargetFactor * speed;
    float facing = ahead;
    // With the default offsets, 20 m/s and a deceleration of 10, the position lies 5 + 2 = 7 m
    // ahead, but the facing is read at 10 + 400 / 20 = 30 m.
    if (brakingDeceleration > 0.0f)
        facing =
            std::max(ahead, lookAheadForSpeedOffset + speed * speed / (2.0f * brakingDeceleration));
    const Vector3 position = c->GetRoutePosition(progressDistance_ + ahead);
    const Vector3 direction = c->GetRoutePoint(progressDistance_ + facing).direction;
    t->SetPositionAndRotation(position, LookRotation(direction));
}

}  // namespace engine
