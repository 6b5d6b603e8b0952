/*
 * Builds the small world that the vehicle tests run in and puts together cars from code instead of
 * a prefab. The constructor installs physics and the save on the runtime before it creates the
 * ground. MakeCar then assembles a car and hands it the race rules. Tests rely on the sizes and on
 * the wheel order set here.
 */
#include "tests/vehicle/vehicle_fixture.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/support/memory_save.hpp"
#include "vehicle/custom_wheel_effect.hpp"

namespace vehicle_test {

VehicleTest::VehicleTest() : runtime_(std::make_unique<engine::Runtime>(3)) {
    engine::InstallPhysics(*runtime_);
    engine::InstallMemorySave(*runtime_);
    (void)GameManager::instance();
    // A square 1000 m on a side at height 0, made of two triangles. Their corners are ordered so
    // that both faces point up, towards the cars.
    auto plane = std::make_shared<engine::TriangleMesh>();
    plane->vertices = {{-500, 0, -500}, {500, 0, -500}, {-500, 0, 500}, {500, 0, 500}};
    plane->indices = {0, 2, 1, 1, 2, 3};
    engine::Node& ground = engine::Node::Create("Ground");
    ground.setTag("Terrain");
    ground.AddComponent<engine::MeshCollider>().setMesh(plane);
}

VehicleTest::~VehicleTest() = default;

TestCar VehicleTest::MakeCar(const engine::Vector3& position, bool isUserCar) {
    // The rules can only be handed over once this has returned: the activation batch inside it
    // ends there, and with it the car's parts have woken and found each other.
    TestCar car = Assemble(position, isUserCar);
    // On the grid of the game's race, at level 0; the player's car lands by the player's taps.
    CarRaceRules rules;
    rules.landsItself = !isUserCar;
    rules.race = &game().raceStatus;
    car.driver->UpdateCarStats(nullptr, rules);
    return car;
}

TestCar VehicleTest::Assemble(const engine::Vector3& position, bool isUserCar) {
    // The parts wake together, as in a prefab: the driver finds the others in Awake.
    engine::ActivationBatch batch;
    TestCar car;
    engine::Node& node = engine::Node::Create("Car");
    node.setPosition(position);
    engine::Node& target = engine::Node::Create("Target");
    // The target is a node of its own and not a child of the car, so it stays where it is while
    // the car drives towards it.
    target.setPosition(position + engine::Vector3(0.0f, 0.0f, 200.0f));
    car.node = &node;
    car.driver = &node.AddComponent<CustomCarAIControl>();
    car.driver->isUserCar = isUserCar;
    car.driver->m_Target = &target;
    car.stats = &node.AddComponent<CarStatsController>();
    car.controller = &node.AddComponent<CustomCarController>();
    // Torque falls in a straight line from 1 at input 0 to 0 at input 1.2, so half is left at 0.6.
    car.controller->torqueCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.2f, 0.0f);
    car.body = &node.AddComponent<engine::Rigidbody>();
    car.body->setMass(1200.0f);
    car.body->setCenterOfMass({0.0f, -0.2f, 0.0f});
    auto& box = node.AddComponent<engine::BoxCollider>();
    // The box reaches from 0.25 m below the node to 0.55 m above it. The wheels reach at least
    // 0.42 m below, so the car stands on them and not on the box.
    box.setCenter({0.0f, 0.15f, 0.0f});
    box.setSize({1.8f, 0.8f, 4.0f});
    car.stabilizer = &node.AddComponent<CarStabilizer>();
    car.stabilizer->setEnabled(false);
    // Front left, front right, rear left, rear right. Tests use indices 0 and 1 as the front
    // wheels and 2 and 3 as the rear ones, and the controller's colliders and effects share these
    // indices.
    const engine::Vector3 mounts[4] = {
        {-0.8f, -0.06f, 1.3f}, {0.8f, -0.06f, 1.3f}, {-0.8f, -0.06f, -1.3f}, {0.8f, -0.06f, -1.3f}};
    for (std::size_t i = 0; i < 4; ++i) {
        engine::Node& wheelNode = node.AddChild("Wheel" + std::to_string(i));
        wheelNode.setLocalPosition(mounts[i]);
        car.wheels[i] = &wheelNode.AddComponent<engine::WheelCollider>();
        car.wheels[i]->radius = 0.36f;
        car.controller->m_WheelColliders[i] = car.wheels[i];
        car.controller->m_WheelEffects[i] = &wheelNode.AddComponent<CustomWheelEffect>();
    }
    return car;
}

}  // namespace vehicle_test
