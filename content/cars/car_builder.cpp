#include "content/cars/car_builder.hpp"

#include <array>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "content/cars/car_class.hpp"
#include "content/cars/car_meshes.hpp"
#include "content/stages/stage_builder.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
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

constexpr std::array<const char*, 4> kWheelNames = {"FL", "FR", "RL", "RR"};

void AddLights(Node& car, const CarClassSettings& s) {
    Node& lights = car.AddChild("Lights");
    const float front = s.colliderCenter.z + s.colliderSize.z * 0.5f;
    const float back = s.colliderCenter.z - s.colliderSize.z * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        Node& head = lights.AddChild(side < 0.0f ? "HeadLight_L" : "HeadLight_R");
        head.setLocalPosition({side * s.halfTrack * 0.75f, s.colliderCenter.y, front});
        head.setLocalEulerAngles({8.0f, 0.0f, 0.0f});
        auto& light = head.AddComponent<engine::Light>();
        light.type = engine::LightType::Spot;
        light.color = Color{1.0f, 0.95f, 0.8f};
        light.intensity = 2.0f;
        light.range = 40.0f;
        light.spotAngle = 50.0f;
        head.SetActive(false);
    }
    Node& tail = lights.AddChild("TailLight");
    tail.setLocalPosition({0.0f, s.colliderCenter.y, back - 0.2f});
    auto& light = tail.AddComponent<engine::Light>();
    light.type = engine::LightType::Point;
    light.color = Color{1.0f, 0.1f, 0.05f};
    light.range = 6.0f;
    tail.SetActive(false);
}

void AddWheels(Node& car, Node& meshes, const CarClassSettings& s, CustomCarController& controller,
               const std::shared_ptr<engine::Material>& tyre) {
    Node& colliders = car.AddChild("WheelColliders");
    const auto wheelMesh = WheelMesh(s.wheelRadius, s.wheelWidth);
    for (std::size_t i = 0; i < 4; ++i) {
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
        wheel.groundLayers = ~(1u << kBarrierLayer);
        controller.m_WheelColliders[i] = &wheel;
        controller.m_WheelEffects[i] = &node.AddComponent<CustomWheelEffect>();

        Node& visible = meshes.AddChild(std::string("Wheel_") + kWheelNames[i]);
        visible.setLocalPosition(node.localPosition() -
                                 Vector3(0.0f, s.suspensionDistance * 0.5f, 0.0f));
        visible.AddComponent<engine::MeshRenderer>(wheelMesh, tyre);
        controller.m_WheelMeshes[i] = &visible;
    }
}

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
    car.AddComponent<CarStatsController>();
}

void AddBody(Node& car, const CarClassSettings& s, CustomCarController& controller) {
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

}  // namespace

void BuildCar(Node& car, const CarData& data) {
    const CarClassSettings& s = CarClassFor(data.carType);
    Node& target = car.AddChild("Target");
    AddDrive(car, s, target);
    auto& controller = car.AddComponent<CustomCarController>();
    AddBody(car, s, controller);

    const CarLooks looks = LooksFor(data);
    Node& meshes = car.AddChild("Mesh").AddChild(data.name);
    Node& bodyMesh = meshes.AddChild("Body");
    bodyMesh.AddComponent<engine::MeshRenderer>(BodyMesh(data.carType, looks),
                                                engine::Material::Create("Standard", looks.paint));
    AddWheels(car, meshes, s, controller, engine::Material::Create("Standard", Color::white));

    Node& focus = car.AddChild("Helpers").AddChild("CameraFocusPoint");
    focus.setLocalPosition({3.8f, 1.7f, 5.2f});
    focus.setLocalRotation(engine::LookRotation(Vector3(0.0f, 0.2f, 0.0f) - focus.localPosition()));
    AddLights(car, s);

    Node& flame = car.AddChild("BoostEffect");
    flame.setLocalPosition(
        {0.0f, s.colliderCenter.y, s.colliderCenter.z - s.colliderSize.z * 0.5f});
    auto flameMaterial = engine::Material::Create("Unlit", Color{1.0f, 0.55f, 0.1f, 0.8f});
    flameMaterial->blend = engine::BlendMode::Additive;
    flame.AddComponent<engine::MeshRenderer>(FlameMesh(), flameMaterial);
    flame.SetActive(false);
    car.GetComponent<CustomCarAIControl>()->boostEffect = &flame;
}

void RegisterCars(engine::Resources& resources) {
    for (const auto& car : StaticGameData::carDataList()) {
        const std::shared_ptr<CarData> data = car;
        resources.RegisterPrefab("Cars/" + data->carId(),
                                 [data](Node& root) { BuildCar(root, *data); });
    }
}

}  // namespace content
