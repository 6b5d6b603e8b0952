/*
 * Builds the showroom in code from low-poly meshes, three materials and lights at fixed places.
 * RegisterGarage() only stores a builder under the prefab name; its first run makes the
 * GarageAssets, and later runs reuse them while Build() adds new nodes and lights each time.
 * Positions are in metres from the middle of the floor, so the mesh functions and Build() have to
 * agree on heights such as the turntable's top. Turntable spins its node each frame, and
 * CarPosition turns with it as a child.
 */
#include "content/stages/garage.hpp"

#include <cmath>

#include "content/materials/lighting_sets.hpp"
#include "content/stages/ground_textures.hpp"
#include "content/stages/prop_kit.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Vector3;

constexpr float kWidth = 26.0f, kDepth = 20.0f, kHeight = 8.0f;

/// Inward-facing room shell: floor, walls and ceiling.
std::shared_ptr<engine::Mesh> RoomMesh() {
    auto mesh = std::make_shared<engine::Mesh>("garage_room");
    PropKit kit(*mesh);
    const float x = kWidth * 0.5f, z = kDepth * 0.5f;
    const Color wall{0.58f, 0.64f, 0.72f}, lower{0.30f, 0.34f, 0.42f}, ceiling{0.42f, 0.44f, 0.48f};
    // Corners 0 to 3 go round the floor, and 4 to 7 lie above them in the same order. No floor
    // quad is added here: FloorMesh() supplies it, with its own material.
    const Vector3 c[8] = {{-x, 0, -z},       {x, 0, -z},       {x, 0, z},       {-x, 0, z},
                          {-x, kHeight, -z}, {x, kHeight, -z}, {x, kHeight, z}, {-x, kHeight, z}};
    kit.Quad(c[4], c[5], c[6], c[7], ceiling, {0, -1, 0});
    // Walls in two bands: a dark skirting up to 1.2 m, the painted wall above.
    const int sides[4][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}};
    for (const auto& s : sides) {
        const Vector3 a = c[s[0]], b = c[s[1]];
        // From the room's centre a wall's midpoint points outwards, so its negation faces in:
        // corners 0 and 1 sum to (0, 0, -20), which gives +z. This works only while the room is
        // centred on the origin.
        const Vector3 inward = -engine::SafeNormalize(Vector3((a + b).x, 0.0f, (a + b).z));
        const Vector3 band(0.0f, 1.2f, 0.0f);
        kit.Quad(a, b, b + band, a + band, lower, inward);
        kit.Quad(a + band, b + band, b + Vector3(0, kHeight, 0), a + Vector3(0, kHeight, 0), wall,
                 inward);
    }
    // Shelves, tyre stacks, tool chests and team banners along the walls.
    for (int i = 0; i < 4; ++i) {
        const float px = -x + 3.0f + static_cast<float>(i) * 6.5f;
        kit.Box({px, 0.0f, -z + 0.6f}, {4.0f, 2.4f, 1.0f}, 0.0f, {0.20f, 0.22f, 0.26f});
        // The goods reach 5 cm in front of the solid cabinet (z = -8.85 against -8.9), otherwise
        // they would be buried in it.
        for (int shelf = 0; shelf < 3; ++shelf)
            kit.Box({px, 0.6f + 0.75f * static_cast<float>(shelf), -z + 0.9f}, {3.6f, 0.35f, 0.5f},
                    0.0f, i % 2 == 0 ? Color{0.90f, 0.45f, 0.12f} : Color{0.85f, 0.85f, 0.88f});
        kit.Box({px, 3.4f, -z + 0.05f}, {3.6f, 2.2f, 0.1f}, 0.0f,
                i % 2 == 0 ? Color{0.95f, 0.78f, 0.10f} : Color{0.18f, 0.55f, 0.95f});
    }
    for (float side : {-1.0f, 1.0f}) {
        for (int stack = 0; stack < 3; ++stack) {
            // Tyres are 0.28 m high but set 0.3 m apart; the 2 cm gap keeps them apart to the eye.
            for (int tyre = 0; tyre < 4; ++tyre)
                kit.Frustum({side * (x - 1.2f), 0.3f * static_cast<float>(tyre),
                             -3.0f + 3.0f * static_cast<float>(stack)},
                            0.55f, 0.55f, 0.28f, 10, {0.10f, 0.10f, 0.11f});
        }
        kit.Box({side * (x - 1.0f), 0.0f, z - 2.5f}, {1.2f, 1.1f, 2.4f}, 0.0f,
                {0.85f, 0.12f, 0.12f});
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> FloorMesh() {
    auto mesh = std::make_shared<engine::Mesh>("garage_floor");
    PropKit kit(*mesh);
    const float x = kWidth * 0.5f, z = kDepth * 0.5f;
    // Checker tiles, two metres a side.
    for (float px = -x; px < x - 0.1f; px += 2.0f) {
        // The floor is 13 by 10 tiles. The 0.1 m slack in both loop ends keeps a rounding error
        // from adding a row beyond the walls.
        for (float pz = -z; pz < z - 0.1f; pz += 2.0f) {
            const bool dark = (static_cast<int>(std::lround((px + pz) / 2.0f)) & 1) != 0;
            kit.Quad({px, 0, pz}, {px + 2, 0, pz}, {px + 2, 0, pz + 2}, {px, 0, pz + 2},
                     dark ? Color{0.40f, 0.42f, 0.46f} : Color{0.62f, 0.64f, 0.68f}, {0, 1, 0});
        }
    }
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        // The first UVs repeat the texture every 4 m, or two tiles. The second run from 0 to 1
        // across the whole room: x = -13 gives 0, x = 13 gives 1. The first are overwritten in
        // place, so they must already have an entry per vertex, while the second are appended and
        // must start empty.
        mesh->uv[i] = {mesh->positions[i].x / 4.0f, mesh->positions[i].z / 4.0f};
        mesh->uv2.emplace_back(mesh->positions[i].x / kWidth + 0.5f,
                               mesh->positions[i].z / kDepth + 0.5f);
    }
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> TurntableMesh() {
    auto mesh = std::make_shared<engine::Mesh>("garage_turntable");
    PropKit kit(*mesh);
    // Each disc stands on the one below: 0.18 + 0.04 + 0.02 = 0.24 m, the height Build() gives
    // CarPosition, so change them together. The orange disc's radius is 0.3 m larger than that of
    // the disc on top, which leaves a ring of it showing.
    kit.Frustum({0, 0, 0}, 4.2f, 4.1f, 0.18f, 32, {0.16f, 0.17f, 0.20f});
    kit.Frustum({0, 0.18f, 0}, 4.0f, 4.0f, 0.04f, 32, {0.95f, 0.55f, 0.10f});
    kit.Frustum({0, 0.22f, 0}, 3.7f, 3.7f, 0.02f, 32, {0.24f, 0.25f, 0.28f});
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<engine::Mesh> LampMesh() {
    auto mesh = std::make_shared<engine::Mesh>("garage_lamp");
    PropKit kit(*mesh);
    kit.Box({0, -0.25f, 0}, {3.2f, 0.25f, 0.6f}, 0.0f, {1.0f, 0.98f, 0.92f});
    mesh->RecalculateBounds();
    return mesh;
}

// Member initialisers build all meshes and materials before the constructor body names the
// materials and sets them up.
struct GarageAssets {
    std::shared_ptr<engine::Mesh> room = RoomMesh(), floor = FloorMesh(),
                                  turntable = TurntableMesh(), lamp = LampMesh();
    std::shared_ptr<engine::Material> painted = engine::Material::Create("Standard"),
                                      floorMaterial = engine::Material::Create("Standard"),
                                      glow = engine::Material::Create("Unlit");
    GarageAssets() {
        painted->name = "Garage_painted";
        floorMaterial->name = "Garage_floor";
        floorMaterial->mainTexture = SurfaceTexture(Surface::Concrete);
        floorMaterial->SetFloat("_Glossiness", 0.35f);
        glow->name = "Garage_lamp";
    }
};

/// The showroom's three spots on the turntable: a warm key from above the camera's side, a cool
/// fill from the other front corner and a rim from behind that outlines the roof. Their cones
/// hold the car and the turntable, so the room keeps its own even light; their long ranges put
/// them first among the lights that reach the car.
void AddShowroomLights(engine::Node& root) {
    struct Spot {
        const char* name;
        Vector3 position;
        Color color;
        float intensity;
    };
    const Spot spots[] = {{"KeyLight", {6.5f, 6.5f, 7.5f}, {1.0f, 0.95f, 0.86f}, 2.6f},
                          {"FillLight", {-7.5f, 3.5f, 5.5f}, {0.80f, 0.88f, 1.0f}, 1.3f},
                          {"RimLight", {-1.5f, 6.0f, -8.0f}, {1.0f, 1.0f, 1.0f}, 1.8f}};
    engine::Node& lights = root.AddChild("ShowroomLights");
    const Vector3 car(0.0f, 0.8f, 0.0f);
    for (const Spot& spot : spots) {
        engine::Node& node = lights.AddChild(spot.name);
        // Aimed 0.8 m above the turntable's centre, the same point that CameraPoint looks at.
        node.SetPositionAndRotation(spot.position, engine::LookRotation(car - spot.position));
        auto& light = node.AddComponent<engine::Light>();
        light.type = engine::LightType::Spot;
        light.color = spot.color;
        light.intensity = spot.intensity;
        light.range = 60.0f;
        light.spotAngle = 34.0f;
    }
}

void Build(engine::Node& root, const GarageAssets& assets) {
    engine::Node& room = root.AddChild("Room");
    // The room takes the GARAGE zone's even baked light; the lamps add their pools on top.
    room.AddComponent<engine::MeshRenderer>(assets.room, assets.painted).lightmapIndex = 0;
    room.AddChild("Floor")
        .AddComponent<engine::MeshRenderer>(assets.floor, assets.floorMaterial)
        .lightmapIndex = 0;
    engine::Node& lamps = root.AddChild("Lamps");
    int index = 0;
    for (float x : {-6.0f, 0.0f, 6.0f}) {
        for (float z : {-4.0f, 4.0f}) {
            engine::Node& lamp = lamps.AddChild(engine::Format("Lamp_{0}", index++));
            lamp.setPosition({x, kHeight - 0.1f, z});
            lamp.AddComponent<engine::MeshRenderer>(assets.lamp, assets.glow);
            engine::Node& bulb = lamp.AddChild("Light");
            // The lamp node is at 7.9 m, so the light sits at 6.7 m, clear of the fitting's
            // underside at 7.65 m.
            bulb.setLocalPosition({0.0f, -1.2f, 0.0f});
            auto& light = bulb.AddComponent<engine::Light>();
            light.type = engine::LightType::Point;
            light.color = {1.0f, 0.95f, 0.86f};
            light.intensity = 1.1f;
            light.range = 16.0f;
        }
    }
    AddShowroomLights(root);
    engine::Node& turntable = root.AddChild("Turntable");
    turntable.AddComponent<engine::MeshRenderer>(assets.turntable, assets.painted).lightmapIndex =
        0;
    turntable.AddComponent<Turntable>();
    turntable.AddChild("CarPosition").setLocalPosition({0.0f, 0.24f, 0.0f});
    engine::Node& camera = root.AddChild("CameraPoint");
    camera.SetPositionAndRotation({5.5f, 2.4f, 6.5f},
                                  engine::LookRotation(Vector3(-5.5f, -1.6f, -6.5f)));
    AddTimeZoneLights(root);
}

}  // namespace

void Turntable::Update() {
    // Wrapping at a full turn keeps the angle small, so the float steps stay precise however long
    // the garage is shown. At 12 degrees per second a turn takes 30 s.
    angle_ = std::fmod(angle_ + degreesPerSecond * engine::Time::deltaTime(), 360.0f);
    node().setLocalEulerAngles({0.0f, angle_, 0.0f});
}

void RegisterGarage(engine::Resources& resources) {
    // The outer pointer is one slot shared by all copies of the builder, so what the first call
    // stores there is found by later ones. Inside the lambda the captured pointer is const, but
    // the slot it points to can still be assigned.
    auto assets = std::make_shared<std::shared_ptr<GarageAssets>>();
    resources.RegisterPrefab("Stage/Garage", [assets](engine::Node& root) {
        if (!*assets)
            *assets = std::make_shared<GarageAssets>();
        Build(root, **assets);
    });
}

}  // namespace content
