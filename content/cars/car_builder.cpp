/*
 * Assembles a race car out of nodes and components, taking its driving values from the body class
 * and its looks from the car's name and class. BuildCar creates the controller and passes it
 * through the helpers, each of which fills in its share of the fields. The order matters:
 * AddCarEffects reads the wheel colliders and wheel effects that AddWheels stores in the
 * controller, and hangs the brake light under the node AddBody returns. RegisterCars wraps the
 * same build in one prefab callback per car.
 */
#include "content/cars/car_builder.hpp"

#include <array>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/cars/car_class.hpp"
#include "content/cars/car_effects.hpp"
#include "content/cars/car_materials.hpp"
#include "content/cars/car_meshes.hpp"
#include "content/stages/blob_shadow.hpp"
#include "content/stages/stage_builder.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/car_data.hpp"
#include "game/static_game_data.hpp"
#include "vehicle/car_stabilizer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"
#include "vehicle/custom_wheel_effect.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Node;
using engine::Vector3;

// Even indices are left wheels and odd ones right; the side and axle tests in AddWheels and in the
// wheel effects rely on this order.
constexpr std::array<const char*, 4> kWheelNames = {"FL", "FR", "RL", "RR"};

// Gives each wheel two nodes, one for physics and one to be seen, and stores both in the
// controller under the same index.
void AddWheels(Node& car, Node& meshes, const CarClassSettings& s, CustomCarController& controller,
               const CarShape& shape) {
    Node& colliders = car.AddChild("WheelColliders");
    const auto tyre = engine::Material::Create("Standard", Color::white);
    tyre->SetFloat("_Glossiness", 0.15f);
    for (std::size_t i = 0; i < 4; ++i) {
        // For i = 2 (RL) the side is -1 and the axle the rear one, so the default settings mount
        // it at (-0.8, 0, -1.3).
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        Node& node = colliders.AddChild(kWheelNames[i]);
        node.setLocalPosition(
            {side * s.halfTrack, s.mountHeight, i < 2 ? s.frontAxle : s.rearAxle});
        auto& wheel = node.AddComponent<engine::WheelCollider>();
        wheel.radius = s.wheelRadius;
        wheel.mass = s.wheelMass;
        wheel.suspensionDistance = s.suspensionDistance;
        wheel.forceAppPointDistance = s.forceAppPointDistance;
        wheel.suspensionSpring = s.spring;
        wheel.forwardFriction = s.forwardFriction;
        wheel.sidewaysFriction = s.sidewaysFriction;
        // The complement keeps every layer except barriers and cars; kCarLayer = 9, for example,
        // clears bit 0x200.
        wheel.groundLayers = ~((1u << kBarrierLayer) | (1u << kCarLayer));
        controller.m_WheelColliders[i] = &wheel;
        controller.m_WheelEffects[i] = &node.AddComponent<CustomWheelEffect>();

        Node& visible = meshes.AddChild(std::string("Wheel_") + kWheelNames[i]);
        // The visible wheel starts half the suspension travel below its mount, 0.15 m for a travel
        // of 0.3 m. Neither parent node is moved here, so the two local positions can be compared
        // directly.
        visible.setLocalPosition(node.localPosition() -
                                 Vector3(0.0f, s.suspensionDistance * 0.5f, 0.0f));
        visible.AddComponent<engine::MeshRenderer>(shape.wheel, tyre);
        controller.m_WheelMeshes[i] = &visible;
    }
}

// The tracker and the driver must share one target node: it is the link between the route and the
// steering.
void AddDrive(Node& car, const CarClassSettings& s, Node& target) {
    auto& tracker = car.AddComponent<engine::WaypointProgressTracker>();
    tracker.lookAheadForTargetOffset = s.lookAheadOffset;
    tracker.lookAheadForTargetFactor = s.lookAheadFactor;
    tracker.lookAheadForSpeedOffset = s.lookAheadForSpeedOffset;
    tracker.brakingDeceleration = s.brakingDeceleration;
    tracker.target = &target;
    auto& driver = car.AddComponent<CustomCarAIControl>();
    driver.m_Target = &target;
    driver.m_BrakeCondition = s.brakeCondition;
    driver.m_CautiousMaxAngle = s.cautiousMaxAngle;
    driver.m_SteerSensitivity = s.steerSensitivity;
    car.AddComponent<CarStatsController>().lateralWanderDistanceMax = s.lateralWanderDistanceMax;
}

// The centre of mass goes to both a node the controller points to and the rigidbody, so a change
// has to reach both.
void AddChassis(Node& car, const CarClassSettings& s, CustomCarController& controller) {
    Node& centre = car.AddChild("CentreOfMass");
    centre.setLocalPosition(s.centreOfMass);
    controller.m_CentreOfMassOffset = &centre;
    controller.m_CarDriveType = s.driveType;
    controller.m_MaximumSteerAngle = s.maximumSteerAngle;
    controller.m_SteerHelper = s.steerHelper;
    controller.m_TractionControl = s.tractionControl;
    controller.torqueCurve = s.torqueCurve;
    controller.m_ReverseTorque = s.reverseTorque;
    controller.m_SlipLimit = s.slipLimit;
    controller.m_BrakeTorque = s.brakeTorque;

    auto& body = car.AddComponent<engine::Rigidbody>();
    body.setMass(s.mass);
    body.setDrag(s.drag);
    body.setAngularDrag(s.angularDrag);
    body.setCenterOfMass(s.centreOfMass);
    auto& box = car.AddComponent<engine::BoxCollider>();
    box.setCenter(s.colliderCenter);
    box.setSize(s.colliderSize);
    car.AddComponent<CarStabilizer>().setEnabled(false);
}

/// The body: the model's own paint is the car's first scheme at level 1, and a small shudder
/// the race switches on.
Node& AddBody(Node& meshes, const CarData& data, const CarShape& shape) {
    Node& body = meshes.AddChild("Body");
    // The emptiness check guards the read of carDecals[0]. If no paint comes back, the body gets a
    // plain orange-red material instead.
    auto paint = CarData::GetDecalMaterial(
        data.carId(), data.carDecals.empty() ? std::string_view{} : data.carDecals[0]->decalName,
        1);
    body.AddComponent<engine::MeshRenderer>(
        shape.body, paint ? paint : engine::Material::Create("Standard", Color{0.9f, 0.3f, 0.2f}));
    // The body rests at its parent's origin, so the tween starts from zero. It rises 12 mm in 0.07
    // s and returns in the same time, about seven shakes a second.
    auto& shudder = body.AddComponent<engine::ui::TweenPosition>();
    shudder.from = Vector3(0.0f);
    shudder.to = Vector3(0.0f, 0.012f, 0.0f);
    shudder.duration = 0.07f;
    shudder.style = engine::ui::Tweener::Style::PingPong;
    shudder.ignoreTimeScale = false;
    shudder.setEnabled(false);
    return body;
}

}  // namespace

void BuildCar(Node& car, const CarData& data) {
    const CarClassSettings& s = CarClassFor(data.carType);
    const CarShape& shape = CarShapeOf(data.name, data.carType);
    car.setLayer(kCarLayer);
    Node& target = car.AddChild("Target");
    // Runs before the controller is added, which puts the tracker and the driver ahead of it in
    // the root's component order.
    AddDrive(car, s, target);
    auto& controller = car.AddComponent<CustomCarController>();
    AddChassis(car, s, controller);

    Node& meshes = car.AddChild("Mesh").AddChild(data.name);
    Node& body = AddBody(meshes, data, shape);
    AddWheels(car, meshes, s, controller, shape);
    AddCarEffects(car, meshes, body, shape, s, controller);
    AddBlobShadow(car);

    Node& focus = car.AddChild("Helpers").AddChild("CameraFocusPoint");
    focus.setLocalPosition({3.8f, 1.7f, 5.2f});
    // The direction is the aim point minus the camera's position, (-3.8, -1.5, -5.2), so the view
    // looks back and down at a point 0.2 m above the car's origin.
    focus.setLocalRotation(engine::LookRotation(Vector3(0.0f, 0.2f, 0.0f) - focus.localPosition()));

    Node& flame = car.AddChild("BoostEffect");
    flame.setLocalPosition(shape.exhaust);
    auto flameMaterial = engine::Material::Create("Unlit", Color{1.0f, 0.55f, 0.1f, 0.8f});
    flameMaterial->blend = engine::BlendMode::Additive;
    flame.AddComponent<engine::MeshRenderer>(FlameMesh(), flameMaterial);
    flame.SetActive(false);
    // AddDrive has already put the driver on the root, so the lookup finds it; the driver gets the
    // hidden flame node.
    car.GetComponent<CustomCarAIControl>()->boostEffect = &flame;
}

void RegisterCars(engine::Resources& resources, CarPaint paint) {
    RegisterCarMaterials(resources, paint);
    for (const auto& car : StaticGameData::carDataList()) {
        const std::shared_ptr<CarData> data = car;
        // The callback holds its own shared pointer, so the car's data lives as long as the
        // registration. BuildCar runs when the callback is called, not here.
        resources.RegisterPrefab("Cars/" + data->carId(),
                                 [data](Node& root) { BuildCar(root, *data); });
    }
}

}  // namespace content
