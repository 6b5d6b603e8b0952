#pragma once

#include "content/cars/car_materials.hpp"

namespace engine {
class Node;
class Runtime;
}  // namespace engine
struct ShowCar;

namespace content {

/// Builds the display car `car` under `parent`: the model "Cars/<carId>" at the parent's
/// position, scale 1, no rotation of its own, in the parent's render layer, without the parts
/// only a driving car needs (wheel colliders, lights, helpers, boost flame, physics body,
/// driver, controllers, tracker), its body painted with an own copy of the decal material (the
/// model's own paint when there is none) and greyed out (colour scale 0, grey scale 0.3) when
/// locked. Null (logged) when the model is not registered.
engine::Node* CreateShowCarObject(engine::Node& parent, const ShowCar& car);

/// Registers the car models ("Cars/<carId>") and lets the game build display cars from them.
void InstallCars(engine::Runtime& runtime, CarPaint paint = CarPaint::Painted);

}  // namespace content
