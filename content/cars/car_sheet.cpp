/*
 * Lays out every car of the table in a grid for one picture. The floor, the pads and the car
 * stands share the same spacing constants, and the camera's size and aim are worked out from them,
 * so changing a spacing moves everything together. The grid is fixed at four rows in two places,
 * the pad loop and the row flip of the stands, and these must agree.
 */
#include "content/cars/car_sheet.hpp"

#include <cmath>

#include "content/cars/show_car.hpp"
#include "content/materials/lighting_sets.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "game/car_data.hpp"
#include "game/show_car.hpp"
#include "game/static_game_data.hpp"
#include "services/light_map_switcher.hpp"

namespace content {
namespace {

constexpr int kColumns = 5;
constexpr float kColumnSpacing = 5.6f;  // metres
constexpr float kRowSpacing = 9.0f;
constexpr float kPitch = 25.0f;  // degrees the camera looks down

// The pads lie 2 cm above the floor so that the two planes do not fight for the same depth. Each
// pad is 28 m wide and 6 m deep, which leaves 3 m of bare floor between rows.
void AddFloor() {
    engine::Node& floor = engine::Node::Create("Floor");
    floor.setPosition({0.0f, -0.62f, 0.0f});
    auto material = engine::Material::Create("Standard", engine::Color{0.86f, 0.84f, 0.8f});
    floor.AddComponent<engine::MeshRenderer>(engine::primitives::Plane(300.0f, 300.0f), material);
    // A lighter pad under each row reads as a showroom stand.
    for (int row = 0; row < 4; ++row) {
        engine::Node& pad = engine::Node::Create("Stand");
        pad.setPosition({0.0f, -0.6f, row * kRowSpacing});
        pad.AddComponent<engine::MeshRenderer>(
            engine::primitives::Plane(kColumns * kColumnSpacing, 6.0f),
            engine::Material::Create("Standard", engine::Color{0.95f, 0.94f, 0.92f}));
    }
}

// The orthographic size is half the height of the view. Looking down at 25 degrees shortens the
// row spacing by the sine of the pitch: 4 rows give 36 * 0.423 / 2 + 1.2, about 8.8 m.
void AddCamera(float rows) {
    engine::Node& node = engine::Node::Create("Main Camera");
    node.setTag("MainCamera");
    auto& camera = node.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = rows * kRowSpacing * std::sin(kPitch * 0.0174533f) * 0.5f + 1.2f;
    camera.farClipPlane = 400.0f;
    // Midway between the first and last rows: 13.5 m for four rows at z 0 to 27.
    const engine::Vector3 centre{0.0f, 0.3f, (rows - 1.0f) * kRowSpacing * 0.5f};
    node.setLocalEulerAngles({kPitch, 0.0f, 0.0f});
    // The angles are set first because forward() depends on them. With an orthographic camera the
    // 120 m changes no sizes; it only keeps the scene between the clip planes.
    node.setPosition(centre - node.forward() * 120.0f);
}

}  // namespace

void BuildCarSheet(engine::Runtime& runtime, int level, int decalIndex) {
    InstallCars(runtime);
    LightMapSwitcher& switcher = AddLightMapSwitcher();
    engine::Node& sun = engine::Node::Create("Sun");
    sun.setLocalEulerAngles({50.0f, 150.0f, 0.0f});
    auto& light = sun.AddComponent<engine::Light>();
    light.type = engine::LightType::Directional;
    light.intensity = 1.0f;
    switcher.ChangeLightMap(LightTimeZone::DESERT_DAY, &light);
    AddFloor();

    const auto& cars = StaticGameData::carDataList();
    for (std::size_t i = 0; i < cars.size(); ++i) {
        const CarData& car = *cars[i];
        // Car 7 falls in column 2, row 1, and so stands at x = 0, z = 18. Row 0 goes to z = 27,
        // farthest from the camera, and thus appears at the top of the picture.
        const int column = static_cast<int>(i) % kColumns;
        const int row = static_cast<int>(i) / kColumns;
        engine::Node& stand = engine::Node::Create("Stand_" + car.name);
        stand.setPosition({(column - (kColumns - 1) * 0.5f) * kColumnSpacing, 0.0f,
                           static_cast<float>(3 - row) * kRowSpacing});
        stand.setLocalEulerAngles({0.0f, 215.0f, 0.0f});
        // A negative index becomes a huge unsigned value and also falls back to the first decal,
        // so each car must have at least one.
        const auto decal = static_cast<std::size_t>(decalIndex) < car.carDecals.size()
                               ? car.carDecals[static_cast<std::size_t>(decalIndex)]
                               : car.carDecals[0];
        CreateShowCarObject(stand, ShowCar{car.carId(), car.name, decal->decalName, level, true});
    }
    AddCamera(static_cast<float>(cars.size() / kColumns));
}

}  // namespace content
