#include "content/demo/demo_show.hpp"

#include <string>
#include <vector>

#include "content/cars/car_builder.hpp"
#include "content/materials/lighting_sets.hpp"
#include "content/stages/ingame_world.hpp"
#include "content/stages/stages.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/particle_system.hpp"
#include "game/car_data.hpp"
#include "game/static_game_data.hpp"
#include "services/light_time_zone_enum_helper.hpp"

namespace content {
namespace {

/// Eight entrants alternating the two body classes, as a grand prix's grid does.
std::vector<std::shared_ptr<CarData>> Grid() {
    std::vector<std::shared_ptr<CarData>> rally, buggy, grid;
    for (const auto& car : StaticGameData::carDataList())
        (car->carType == CarType::RALLY ? rally : buggy).push_back(car);
    for (std::size_t i = 0; i < 8; ++i) {
        const auto& pool = i % 2 == 0 ? rally : buggy;
        if (!pool.empty())
            grid.push_back(CarData::Clone(*pool[(i / 2) % pool.size()]));
    }
    return grid;
}

/// The race's follow rig on a car and the main camera it drives.
void AddFollowCamera(engine::Node& car) {
    engine::Node& rigNode = engine::Node::Create("CameraRig");
    auto& rig = rigNode.AddComponent<engine::VirtualCamera>();
    rig.follow = &car;
    rig.lookAt = &car;
    rig.lens.fieldOfView = 65.0f;
    rig.followOffset = {0.0f, 4.0f, -8.5f};
    rig.damping = {0.0f, 0.5f, 0.3f};
    rig.screenY = 0.63f;
    AddMainCamera();
}

/// What the lobby does for a zone: the stage's sun on and the lighting set applied, headlights
/// on at night, the zone's smoke on every car.
void LightTheRace(const DemoRace& race, LightTimeZone zone) {
    LightMapSwitcher* switcher = LightMapSwitcher::instance();
    // The garage has no sun, as the shop shows it.
    engine::Node* sun = zone == LightTimeZone::GARAGE
                            ? nullptr
                            : race.stage()->Find("Lights/" + std::string(MemberName(zone)));
    if (sun)
        sun->SetActive(true);
    switcher->ChangeLightMap(zone, sun ? sun->GetComponent<engine::Light>() : nullptr);
    const bool headlights = LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(zone);
    for (const auto& driver : race.cars()) {
        if (!driver)
            continue;
        if (engine::Node* lights = driver->node().Find("Lights")) {
            lights->SetActive(headlights);
            for (engine::Light* light : lights->GetComponentsInChildren<engine::Light>(true))
                light->node().SetActive(headlights);
        }
        for (auto* smoke : driver->node().GetComponentsInChildren<engine::ParticleSystem>(true))
            smoke->material = switcher->GetCarSmokeMaterial(zone);
    }
}

/// The prefabs and an empty scene with the lighting sets.
void Prepare(engine::Runtime& runtime) {
    RegisterCars(runtime.resources());
    RegisterStages(runtime.resources(), [](engine::Node&, const TrackTrigger&) {});
    runtime.scenes().Register("DemoStage", [](engine::Scene&) { AddLightMapSwitcher(); });
    runtime.scenes().LoadSceneNow("DemoStage");
}

}  // namespace

std::vector<std::string> DemoStageNames() {
    std::vector<std::string> names;
    for (const StageDescription& stage : StageDescriptions())
        names.push_back(stage.name);
    names.emplace_back("TestStage");
    names.emplace_back("Garage");
    return names;
}

std::string DefaultStageFor(LightTimeZone zone) {
    if (zone == LightTimeZone::GARAGE)
        return "Garage";
    const std::string name(MemberName(zone));
    return name.rfind("GRASSLAND", 0) == 0 ? "Stage07" : "Stage06";
}

std::unique_ptr<DemoRace> ShowDemoRace(engine::Runtime& runtime, LightTimeZone zone,
                                       const std::string& stage, int round) {
    Prepare(runtime);
    auto race = std::make_unique<DemoRace>(stage, Grid(), round);
    if (!race->stage() || race->cars().empty() || !race->cars().back()) {
        engine::Log::Error("demo race: the stage " + stage + " or its cars could not be made");
        return nullptr;
    }
    // The camera follows the back of the grid, so the picture holds the whole field.
    AddFollowCamera(race->cars().back()->node());
    LightTheRace(*race, zone);
    race->Start();
    return race;
}

bool ShowGarage(engine::Runtime& runtime) {
    Prepare(runtime);
    engine::Node* garage = engine::Instantiate("Stage/Garage");
    engine::Node* spot = garage ? garage->Find("Turntable/CarPosition") : nullptr;
    engine::Node* car = spot ? engine::Instantiate("Cars/" + Grid().front()->carId()) : nullptr;
    if (!car) {
        engine::Log::Error("garage: the garage or its car could not be made");
        return false;
    }
    // A show car: it stands on the turntable and turns with it.
    if (auto* body = car->GetComponent<engine::Rigidbody>())
        body->setIsKinematic(true);
    car->SetParent(spot, false);
    car->setLocalPosition({0.0f, TrackLayout::kRideHeight - 0.1f, 0.0f});
    const engine::Node* point = garage->Find("CameraPoint");
    engine::Camera& camera = AddMainCamera();
    camera.node().SetPositionAndRotation(point->position(), point->rotation());
    camera.fieldOfView = 50.0f;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.1f, 0.1f, 0.12f};
    LightMapSwitcher::instance()->ChangeLightMap(LightTimeZone::GARAGE, nullptr);
    return true;
}

}  // namespace content
