/*
 * Adds the parts of a car that react to driving: tyre smoke, steering spray, skid marks, brake
 * light, mudguards and lamps. The particle systems and the skid template are handed to each
 * wheel's CustomWheelEffect, while the brake light and mudguards get a pointer to the controller
 * to follow. The controller must already hold its wheel colliders and effects when AddCarEffects
 * is called. Everything is built idle: emission rates are zero, the brake glow's renderer is
 * disabled and the light nodes are inactive.
 */
#include "content/cars/car_effects.hpp"

#include <memory>

#include "content/cars/car_class.hpp"
#include "content/cars/car_meshes.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/trail_renderer.hpp"
#include "vehicle/custom_brake_light.hpp"
#include "vehicle/custom_car_controller.hpp"
#include "vehicle/custom_mudguard.hpp"
#include "vehicle/custom_wheel_effect.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

// Makes a new material on each call, so tinting one glow leaves the others alone. Additive
// blending lets overlapping glows brighten each other.
std::shared_ptr<engine::Material> Glow(Color color) {
    auto material = engine::Material::Create("Unlit", color);
    material->blend = engine::BlendMode::Additive;
    return material;
}

const std::shared_ptr<engine::Material>& SkidMaterial() {
    // Built on first use and then shared by the skid trails of all cars, so changing it changes
    // every mark. It blends by alpha because additive blending could not darken the road.
    static const auto material = [] {
        auto m = engine::Material::Create("Unlit", Color{0.06f, 0.05f, 0.05f, 0.55f});
        m->blend = engine::BlendMode::AlphaBlend;
        m->doubleSided = true;
        return m;
    }();
    return material;
}

/// Smoke that billows up and out from the contact patch and thins away.
engine::ParticleSystem& Smoke(engine::Node& wheel) {
    auto& smoke = wheel.AddChild("TyreSmoke").AddComponent<engine::ParticleSystem>();
    smoke.playOnAwake = false;
    // With no rate and no play on awake, the system stays empty until other code emits from it or
    // raises the rate.
    smoke.rateOverTime = 0.0f;
    smoke.startLifetime = {0.9f, 1.6f};
    smoke.startSpeed = {0.4f, 1.4f};
    smoke.startSize = {0.5f, 0.9f};
    smoke.startRotation = {0.0f, 360.0f};
    smoke.startColor = Color{0.95f, 0.95f, 0.95f, 0.55f};
    smoke.sizeOverLifetimeEnd = 3.2f;
    smoke.velocityOverLifetime = {0.0f, 0.8f, 0.0f};
    smoke.drag = 0.8f;
    smoke.shape = engine::ParticleSystem::Shape::Sphere;
    smoke.shapeRadius = 0.15f;
    // Lifetimes average about 1.25 s, so steady emission above roughly 48 particles a second
    // reaches this cap.
    smoke.maxParticles = 60;
    // The lobby swaps in the lighting zone's smoke; this one serves until then.
    smoke.material = engine::Material::Create("Particle", Color::white);
    smoke.material->blend = engine::BlendMode::AlphaBlend;
    return smoke;
}

/// Grit thrown out sideways when the wheel is steered hard.
engine::ParticleSystem& Spray(engine::Node& wheel, float side) {
    engine::Node& node = wheel.AddChild("SteerSpray");
    // The yaw mirrors with the side: 120 degrees on the right turns the node's forward axis
    // outward and partly backward, about (0.87, -0.5) in x and z, and -120 does the same on the
    // left.
    node.setLocalEulerAngles({-25.0f, side * 120.0f, 0.0f});
    auto& spray = node.AddComponent<engine::ParticleSystem>();
    spray.playOnAwake = false;
    spray.rateOverTime = 0.0f;
    spray.startLifetime = {0.35f, 0.6f};
    spray.startSpeed = {3.0f, 6.0f};
    spray.startSize = {0.12f, 0.3f};
    spray.startColor = Color{0.62f, 0.52f, 0.38f, 0.9f};
    spray.gravityModifier = 1.0f;
    spray.shapeAngle = 20.0f;
    spray.maxParticles = 40;
    spray.material = engine::Material::Create("Particle", Color::white);
    spray.material->blend = engine::BlendMode::AlphaBlend;
    return spray;
}

void BuildSkidTrail(engine::Node& node, float width) {
    auto& trail = node.AddComponent<engine::TrailRenderer>();
    trail.alignment = engine::TrailRenderer::Alignment::Flat;
    // Uses the wheel effect's own constant, so the trail and the code that handles the mark agree
    // on how long it lasts.
    trail.time = CustomWheelEffect::SKID_TRAIL_LIFETIME;
    // At 20 m/s this adds a point about every 0.0125 s; a smaller distance follows curves more
    // closely but costs more vertices.
    trail.minVertexDistance = 0.25f;
    trail.startWidth = trail.endWidth = width;
    trail.startColor = Color::white;
    trail.endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    trail.material = SkidMaterial();
}

// Rear wheels get smoke and front wheels get spray, so each effect has just one of its two
// particle pointers set here. Both kinds of wheel can leave skid marks.
void AddWheelEffects(const CarClassSettings& s, CustomCarController& controller) {
    for (std::size_t i = 0; i < 4; ++i) {
        CustomWheelEffect* effect = controller.m_WheelEffects[i].get();
        engine::WheelCollider* wheel = controller.m_WheelColliders[i].get();
        // A wheel lacking either part is skipped, and the others are still fitted out.
        if (!effect || !wheel)
            continue;
        engine::Node& node = wheel->node();
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        if (i >= 2)
            effect->skidParticles = &Smoke(node);
        else
            effect->steeringParticle = &Spray(node, side);
        const float width = s.wheelWidth * 0.9f;
        // The width is captured by value because the template runs after this loop's local is
        // gone. A 0.3 m wheel leaves a 0.27 m mark.
        effect->SkidTrailTemplate = [width](engine::Node& mark) { BuildSkidTrail(mark, width); };
    }
}

void AddLights(engine::Node& car, const CarShape& shape) {
    engine::Node& lights = car.AddChild("Lights");
    engine::Node& head = lights.AddChild("HeadLight");
    head.setLocalPosition({0.0f, shape.headLamp.y, shape.headLamp.z});
    head.setLocalEulerAngles({10.0f, 0.0f, 0.0f});
    auto& beam = head.AddComponent<engine::Light>();
    beam.type = engine::LightType::Spot;
    beam.color = Color{1.0f, 0.94f, 0.78f};
    beam.intensity = 2.4f;
    beam.range = 45.0f;
    beam.spotAngle = 70.0f;
    head.SetActive(false);

    // The lamps' glow hangs under the beam, so switching the light shows it too.
    engine::Node& glow = lights.AddChild("HeadLightGlow");
    glow.AddComponent<engine::MeshRenderer>(HeadLightGlowMesh(shape),
                                            Glow(Color{1.0f, 0.9f, 0.6f, 0.9f}));
    // The glow mesh is first placed in the car's space, and passing true keeps it there when it
    // moves under the beam. Otherwise the beam's offset and 10 degree tilt would shift the glow
    // off the lamps.
    glow.SetParent(&head, true);

    engine::Node& tail = lights.AddChild("TailLight");
    // With z pointing forward, this sets the light 0.3 m behind the lamps, so it shines back onto
    // the tail.
    tail.setLocalPosition({0.0f, shape.tailLamp.y, shape.tailLamp.z - 0.3f});
    auto& red = tail.AddComponent<engine::Light>();
    red.type = engine::LightType::Point;
    red.color = Color{1.0f, 0.12f, 0.06f};
    red.range = 5.0f;
    // The lit lamps glow with the light, as the head lamps do.
    engine::Node& tailGlow = lights.AddChild("TailLightGlow");
    // Same mesh as the brake light; when both show, their additive colours sum, so braking still
    // stands out with the tail lamps lit.
    tailGlow.AddComponent<engine::MeshRenderer>(BrakeLightMesh(shape),
                                                Glow(Color{1.0f, 0.10f, 0.06f, 0.8f}));
    tailGlow.SetParent(&tail, true);
    tail.SetActive(false);

    // A soft cool light above and behind the car: the race camera looks at its roof and tail,
    // which the car's own lamps leave dark at night.
    engine::Node& chase = lights.AddChild("ChaseLight");
    // A node of its own, apart from the tail light, so it can be switched separately.
    chase.setLocalPosition({0.0f, 2.6f, shape.tailLamp.z - 2.0f});
    auto& fill = chase.AddComponent<engine::Light>();
    fill.type = engine::LightType::Point;
    fill.color = Color{0.78f, 0.86f, 1.0f};
    fill.intensity = 2.2f;
    fill.range = 12.0f;
    chase.SetActive(false);
}

void AddMudguards(engine::Node& meshes, const CarShape& shape, const CarClassSettings& s,
                  CustomCarController& controller) {
    if (!shape.mudguards)
        return;
    // Both sides share one mesh and one material.
    const auto mesh = MudguardMesh(s.wheelRadius, s.wheelWidth, shape.mudguardHeight);
    const auto material = engine::Material::Create("Standard");
    for (const float side : {-1.0f, 1.0f}) {
        engine::Node& guard = meshes.AddChild(side < 0.0f ? "Mudguard_FL" : "Mudguard_FR");
        // The same height as the visible wheel in AddWheels, half the suspension travel below the
        // mount; change the two together or the guard no longer lines up with its wheel.
        guard.setLocalPosition(
            {side * s.halfTrack, s.mountHeight - s.suspensionDistance * 0.5f, s.frontAxle});
        guard.AddComponent<engine::MeshRenderer>(mesh, material);
        guard.AddComponent<CustomMudguard>().carController = &controller;
    }
}

}  // namespace

void AddCarEffects(engine::Node& car, engine::Node& meshes, engine::Node& body,
                   const CarShape& shape, const CarClassSettings& settings,
                   CustomCarController& controller) {
    AddWheelEffects(settings, controller);

    // Hangs under the body, so it moves with the body's shudder, unlike the lamps, which hang
    // under the car's root.
    engine::Node& brake = body.AddChild("BrakeLight");
    auto& glow = brake.AddComponent<engine::MeshRenderer>(BrakeLightMesh(shape),
                                                          Glow(Color{1.0f, 0.15f, 0.1f, 1.0f}));
    // Only the renderer is switched off; the node stays active because it also carries the
    // CustomBrakeLight component.
    glow.setEnabled(false);
    brake.AddComponent<CustomBrakeLight>().car = &controller;

    AddMudguards(meshes, shape, settings, controller);
    AddLights(car, shape);
}

}  // namespace content
