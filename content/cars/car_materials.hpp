#pragma once

#include <string_view>

#include "content/cars/car_parts.hpp"
#include "game/game_enums.hpp"

namespace engine {
class Resources;
}

namespace content {

/// The looks of the car called `name`, built once and shared by every copy of the model (the
/// class's first car for a name the table does not have).
[[nodiscard]] const CarShape& CarShapeOf(std::string_view name, CarType type);

/// Whether the cars' paint schemes are painted: a run that draws nothing skips the work.
enum class CarPaint { Painted, Unpainted };

/// Registers every car's paint, "CarMaterial/<carId>_<decalName>_<level>" for both decals of
/// each car at levels 1 to 5, each painted on its first load (unpainted: without a texture).
void RegisterCarMaterials(engine::Resources& resources, CarPaint paint = CarPaint::Painted);

}  // namespace content
