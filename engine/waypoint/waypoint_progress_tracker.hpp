#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"

namespace engine {

/// Follows one car's progress along a WaypointCircuit and keeps a target node ahead of it.
/// Progress is a distance along the route that keeps growing across laps (one lap = the
/// circuit's length); it moves to the route point nearest to the car, searched a little behind
/// and ahead of the last progress, so it never jumps to a far part of the track. The target sits
/// `lookAheadForTargetOffset + lookAheadForTargetFactor * speed` metres further on (where a
/// driver steers to) and faces along the route, its right across it. A driver that slows for the
/// angle between its heading and the target's forward must see a corner while it can still brake
/// for it: with `brakingDeceleration` set, the target faces the way the route runs at
/// `lookAheadForSpeedOffset + speed² / (2 * brakingDeceleration)` metres ahead when that is
/// further than the target. Updated at every fixed step, before the car's driver when the
/// tracker is added to the car first, so the driver always works from a fresh target.
class WaypointProgressTracker final : public Component {
  public:
    /// Metres the target is kept ahead of the progress point at standstill.
    float lookAheadForTargetOffset = 5.0f;
    /// Extra look-ahead per metre/second of the car's speed, seconds.
    float lookAheadForTargetFactor = 0.1f;
    /// Metres the target's facing is read ahead at standstill (with brakingDeceleration).
    float lookAheadForSpeedOffset = 10.0f;
    /// The deceleration the car brakes with, metres/second²; 0 = the target faces along the
    /// route at its own place.
    float brakingDeceleration = 0.0f;
    /// The node moved along the route ahead of the car (the driver's target). Set by the car.
    Ref<Node> target;

    [[nodiscard]] WaypointCircuit* circuit() const { return circuit_.get(); }
    /// Follows `circuit` from the route point nearest to the car; also places the target.
    void SetCircuit(WaypointCircuit* circuit);
    /// Starts again from the route point nearest to the car.
    void Reset();

    /// Metres along the route, growing across laps.
    [[nodiscard]] float progressDistance() const { return progressDistance_; }
    /// The waypoint at or behind the progress point.
    [[nodiscard]] int progressNum() const;
    [[nodiscard]] RoutePoint progressPoint() const;

  protected:
    void FixedUpdate() override;

  private:
    [[nodiscard]] float Speed() const;
    void PlaceTarget();

    Ref<WaypointCircuit> circuit_;
    float progressDistance_ = 0.0f;
};

}  // namespace engine
