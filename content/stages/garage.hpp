#pragma once

#include "engine/core/component.hpp"

namespace engine {
class Resources;
}

namespace content {

/// Turns the garage's turntable (and the car standing on it) slowly about the vertical.
class Turntable final : public engine::Component {
  public:
    float degreesPerSecond = 12.0f;
    void Update() override;

  private:
    float angle_ = 0.0f;
};

/// Registers "Stage/Garage", the lit workshop where the shop and tuning screens show a car:
///   Room (floor, walls, ceiling, shelves, tyre stacks, banners), Lamps/Lamp_<n> (point lights
///   under the ceiling fittings), Turntable (a Turntable component) with CarPosition on its top
///   (parent the shown car there, at zero local position and rotation), CameraPoint (where a
///   camera looking at the car stands, already facing it) and Lights/GARAGE (no sun: the
///   screens apply GARAGE with none).
void RegisterGarage(engine::Resources& resources);

}  // namespace content
