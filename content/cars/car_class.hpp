#pragma once

#include "engine/math/animation_curve.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/wheel_model.hpp"
#include "game/game_enums.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace content {

/// Every value a body class gives the parts of its cars, in one place: body, wheels, the car
/// controller's template values, the driver's overrides and the tracker's look-ahead. Lengths in
/// metres in the car's space (x right, y up, z forward, origin at the body's centre), masses in
/// kilograms. The cars of one class differ only in looks.
struct CarClassSettings {
    // Body.
    float mass = 1200.0f;
    float drag = 0.02f;
    float angularDrag = 1.5f;
    engine::Vector3 colliderCenter{0.0f};
    engine::Vector3 colliderSize{1.8f, 0.8f, 4.1f};
    engine::Vector3 centreOfMass{0.0f};
    // Wheels: mounts at (+-halfTrack, mountHeight, frontAxle / rearAxle).
    float halfTrack = 0.8f;
    float frontAxle = 1.3f;
    float rearAxle = -1.3f;
    float mountHeight = 0.0f;
    float wheelRadius = 0.36f;
    float wheelWidth = 0.3f;
    float wheelMass = 20.0f;
    float suspensionDistance = 0.3f;
    float forceAppPointDistance = 0.2f;
    engine::JointSpring spring;
    engine::WheelFrictionCurve forwardFriction;
    engine::WheelFrictionCurve sidewaysFriction;
    // CustomCarController template values.
    CarDriveType driveType = CarDriveType::FourWheelDrive;
    float maximumSteerAngle = 30.0f;
    float steerHelper = 0.7f;
    float tractionControl = 0.5f;
    float reverseTorque = 500.0f;
    float slipLimit = 0.4f;
    float brakeTorque = 2000.0f;
    engine::AnimationCurve torqueCurve;
    // CustomCarAIControl overrides and the tracker's look-ahead.
    CustomCarAIControl::BrakeCondition brakeCondition =
        CustomCarAIControl::BrakeCondition::TargetDirectionDifference;
    float cautiousMaxAngle = 80.0f;
    float steerSensitivity = 0.035f;        ///< steering input per degree of target angle
    float lookAheadOffset = 4.0f;           ///< metres
    float lookAheadFactor = 0.5f;           ///< seconds
    float lookAheadForSpeedOffset = 10.0f;  ///< metres
    float brakingDeceleration = 15.0f;      ///< metres/second²
    /// Metres the aim point may wander or swerve off the route at most (the stats' maximum of 8
    /// m is wider than the 9 m half-width of our roads allows: a car aims some 20 m ahead, so on
    /// the inside of a corner it cuts a few metres further in than its aim and met the barrier).
    float lateralWanderDistanceMax = 5.0f;
};

/// The settings of a body class.
[[nodiscard]] const CarClassSettings& CarClassFor(CarType type);

}  // namespace content
