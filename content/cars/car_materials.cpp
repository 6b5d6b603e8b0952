/*
 * Turns the car table into lazily made paint materials and keeps one cached shape per car name.
 * Registration only stores a factory under each path; the factory later gathers the colours, motif
 * and flank heights and hands them to PaintDecal. The shape cache supplies those flank heights, so
 * a car's meshes may first be built while one of its paints is loading.
 */
#include "content/cars/car_materials.hpp"

#include <map>
#include <memory>
#include <string>

#include "content/cars/car_class.hpp"
#include "content/cars/car_designs.hpp"
#include "content/cars/car_meshes.hpp"
#include "content/cars/decal_art.hpp"
#include "engine/core/format.hpp"
#include "engine/core/resources.hpp"
#include "engine/render/material.hpp"
#include "game/car_data.hpp"
#include "game/static_game_data.hpp"

namespace content {
namespace {

// Inclusive upper bound: paths end in _1 to _5, and the gloss set below runs from 0.3 to 0.7.
constexpr int kDecalLevels = 5;

/// Racing numbers by the car's place in the table: two digits look the part on a door.
int NumberFor(std::size_t carIndex, std::size_t decalIndex) {
    // The first decal takes the table number and later ones a derived number from 1 to 98. Car 0
    // gets 7, then 21 % 98 + 1 = 22; car 13 gets 99, then 297 % 98 + 1 = 4.
    static constexpr int kNumbers[] = {7, 12, 33, 4,  21, 9,  88, 17, 70, 55,
                                       6, 41, 23, 99, 59, 10, 77, 85, 66, 3};
    const int number = kNumbers[carIndex % std::size(kNumbers)];
    return decalIndex == 0 ? number : (number * 3) % 98 + 1;
}

}  // namespace

const CarShape& CarShapeOf(std::string_view name, CarType type) {
    // Map nodes never move, so returned references survive later insertions. The transparent
    // comparator looks up a string_view without building a string.
    static std::map<std::string, CarShape, std::less<>> shapes;
    if (const auto found = shapes.find(name); found != shapes.end())
        return found->second;
    CarShape shape = ShapeFor(name);
    if (!shape.body)
        shape = type == CarType::BUGGY ? designs::Buggy() : designs::Hatchback();
    const CarClassSettings& settings = CarClassFor(type);
    // Made after the fallback above, because the wheel takes its rim colour and tread from the
    // final shape.
    shape.wheel = WheelMesh(settings.wheelRadius, settings.wheelWidth, shape.rim, shape.knobbly);
    return shapes.emplace(std::string(name), std::move(shape)).first->second;
}

void RegisterCarMaterials(engine::Resources& resources, CarPaint paint) {
    const auto& cars = StaticGameData::carDataList();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CarData& car = *cars[i];
        for (std::size_t j = 0; j < car.carDecals.size(); ++j) {
            const std::string decal = car.carDecals[j]->decalName;
            for (int level = 1; level <= kDecalLevels; ++level) {
                const std::string path =
                    engine::Format("CarMaterial/{0}_{1}_{2}", car.carId(), decal, level);
                const std::string name = car.name;
                const CarType type = car.carType;
                const DecalRequest request{
                    .level = level, .number = NumberFor(i, j), .sponsor = static_cast<int>(i)};
                // Captures by value, since the factory can run long after these loop variables are
                // gone.
                resources.Register<engine::Material>(path, [=] {
                    auto material = engine::Material::Create("Standard");
                    material->name = path.substr(path.find('/') + 1);
                    if (paint == CarPaint::Painted) {
                        DecalRequest scheme = request;
                        scheme.decalName = decal;
                        scheme.carName = name;
                        scheme.firstPaint = j == 0;
                        scheme.motif = PaletteFor(name).motif;
                        scheme.panel = CarShapeOf(name, type).panel;
                        material->mainTexture = PaintDecal(scheme);
                    }
                    // Richer schemes shine more.
                    material->SetFloat("_Glossiness", 0.2f + 0.1f * static_cast<float>(level));
                    return material;
                });
            }
        }
    }
}

}  // namespace content
