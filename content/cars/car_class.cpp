/*
 * Holds the physical tuning of the two body classes. Each is built once from the struct's defaults
 * plus its own overrides, and both share one torque curve.
 */
#include "content/cars/car_class.hpp"

namespace content {
namespace {

/// Torque share by CurrentSpeed (mph) / speed limit (km/h number): strong pull at low speed,
/// fading towards the limit.
engine::AnimationCurve TorqueCurve() {
    // Half the limit still gives 0.92 of the torque and the limit itself 0.45; the pull reaches
    // zero at 1.25 times the limit.
    return engine::AnimationCurve({{0.0f, 1.0f, 0.0f, -0.2f},
                                   {0.5f, 0.92f, -0.35f, -0.35f},
                                   {0.8f, 0.7f, -1.0f, -1.0f},
                                   {1.0f, 0.45f, -1.6f, -1.6f},
                                   {1.25f, 0.0f, -1.8f, 0.0f}});
}

// Fields not set here keep the struct's defaults, such as a steering angle of 30 degrees.
CarClassSettings Rally() {
    CarClassSettings s;
    s.mass = 1200.0f;
    s.colliderCenter = {0.0f, 0.15f, 0.0f};
    s.colliderSize = {1.8f, 0.8f, 4.1f};
    s.centreOfMass = {0.0f, -0.2f, 0.1f};
    s.halfTrack = 0.8f;
    s.frontAxle = 1.3f;
    s.rearAxle = -1.3f;
    s.mountHeight = -0.06f;
    s.wheelRadius = 0.36f;
    s.suspensionDistance = 0.3f;
    s.spring = {38000.0f, 4000.0f, 0.5f};
    s.forwardFriction = {0.4f, 1.8f, 0.9f, 1.2f, 1.0f};
    s.sidewaysFriction = {0.2f, 2.2f, 0.6f, 1.9f, 1.0f};
    s.torqueCurve = TorqueCurve();
    return s;
}

// Wheel centres rest at 0.04 - 0.4 / 2 = -0.16 m; the bodies modelled for this class rely on that
// height.
CarClassSettings Buggy() {
    CarClassSettings s;
    s.mass = 1050.0f;
    s.colliderCenter = {0.0f, 0.25f, -0.1f};
    s.colliderSize = {1.6f, 0.9f, 3.6f};
    s.centreOfMass = {0.0f, -0.15f, 0.0f};
    s.halfTrack = 0.9f;
    s.frontAxle = 1.35f;
    s.rearAxle = -1.25f;
    s.mountHeight = 0.04f;
    s.wheelRadius = 0.44f;
    s.wheelWidth = 0.38f;
    s.suspensionDistance = 0.4f;
    s.forceAppPointDistance = 0.25f;
    s.spring = {30000.0f, 3400.0f, 0.5f};
    s.forwardFriction = {0.4f, 1.8f, 0.9f, 1.2f, 1.0f};
    s.sidewaysFriction = {0.2f, 2.15f, 0.6f, 1.85f, 1.0f};
    s.maximumSteerAngle = 32.0f;
    s.torqueCurve = TorqueCurve();
    return s;
}

}  // namespace

const CarClassSettings& CarClassFor(CarType type) {
    // Both are built on the first call and live until the program ends, so callers may keep the
    // reference.
    static const CarClassSettings rally = Rally();
    static const CarClassSettings buggy = Buggy();
    // Any type other than BUGGY gets the rally settings.
    return type == CarType::BUGGY ? buggy : rally;
}

}  // namespace content
