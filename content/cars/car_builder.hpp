#pragma once

#include "content/cars/car_materials.hpp"

namespace engine {
class Node;
class Resources;
}  // namespace engine
struct CarData;

namespace content {

/// The race cars' node layer: their wheels stand on the road and the ground, never on another
/// car (a wheel ray that met a car alongside bottomed the suspension and flipped the car).
inline constexpr int kCarLayer = 9;

/// Builds a race car under `root`, the node layout the lobby and the race expect:
///   components on the root, in update order: WaypointProgressTracker, CustomCarAIControl,
///   CarStatsController, CustomCarController, Rigidbody, BoxCollider, CarStabilizer (disabled);
///   Mesh/<name>/Body (the painted body), Mesh/<name>/Wheel_FL .. Wheel_RR (the visible wheels);
///   WheelColliders/FL .. RR (WheelCollider and CustomWheelEffect; 0, 1 front, 2, 3 rear);
///   Helpers/CameraFocusPoint (where the lobby camera stands), Lights (head and tail lights,
///   off), CentreOfMass, Target (the tracker's target, the driver's m_Target), BoostEffect (the
///   boost flame, hidden).
/// The root is on kCarLayer. Physics follow the car's body class; the looks follow its name.
void BuildCar(engine::Node& root, const CarData& car);

/// Registers "Cars/<carId>" for every car of the static car table.
void RegisterCars(engine::Resources& resources, CarPaint paint = CarPaint::Painted);

}  // namespace content
