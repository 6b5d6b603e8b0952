/*
 * Builds a synthetic race out of primitive meshes, so that a frame can be measured without the
 * real stages, physics or drivers. The constructor registers a scene builder, loads that scene at
 * once, then looks up the sun the builder placed and switches the lighting to the requested zone.
 * From then on RingDriver moves the cars on every update, and the wheels' smoke, the trails and
 * the follow camera get their motion from the car nodes. Everything hangs in the runtime's scene,
 * and RaceScene itself keeps no state.
 */
#include "bench/render/race_scene.hpp"

#include <cmath>
#include <string>

#include "content/materials/lighting_sets.hpp"
#include "engine/camera/camera_brain.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/trail_renderer.hpp"
#include "services/light_time_zone_enum_helper.hpp"

namespace engine::bench {
namespace {

constexpr float kRadius = 150.0f;    // metres, centre line of the ring road
constexpr float kRoadWidth = 14.0f;  // metres
// Ring and Wall both divide the circle by this. At 150 m one step is about 3.7 m of road, and the
// straight edge strays only about 1 cm from the true arc.
constexpr int kSegments = 256;
constexpr float kTau = 6.2831853f;

/// A flat ring between two radii at height `y`, uv2 mapped over the stage's 800 m square.
std::shared_ptr<Mesh> Ring(float inner, float outer, float y) {
    auto mesh = std::make_shared<Mesh>("Ring");
    // Runs one step past the last segment: the closing pair repeats the first positions but needs
    // its own u, 128 instead of 0, or the last segment would squeeze the whole texture backwards.
    for (int i = 0; i <= kSegments; ++i) {
        const float a = kTau * static_cast<float>(i) / kSegments;
        // Inner vertex first, so even indices lie on the inner edge and odd ones on the outer,
        // which the index loop below relies on. The exact comparison with inner holds because r is
        // a copy of it.
        for (const float r : {inner, outer}) {
            const Vector3 p{std::sin(a) * r, y, std::cos(a) * r};
            mesh->positions.push_back(p);
            mesh->normals.push_back(kUp);
            mesh->uv.push_back({static_cast<float>(i) * 0.5f, r == inner ? 0.0f : 1.0f});
            // World position, not distance along the road: the outer road edge at x = 157 gives
            // 157 / 800 + 0.5 = 0.696, matching the 800 m ground plane it lies on.
            mesh->uv2.push_back({p.x / 800.0f + 0.5f, p.z / 800.0f + 0.5f});
        }
    }
    for (std::uint32_t i = 0; i < kSegments; ++i) {
        // Both triangles wind so that their face normal points up, like the stored normals. The
        // last segment uses a = 510 and reaches vertex 513, the last of the 514.
        const std::uint32_t a = i * 2;
        mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    mesh->MarkChanged();
    return mesh;
}

/// Wall blocks round a circle, combined into one mesh.
std::shared_ptr<Mesh> Wall(float radius) {
    auto mesh = std::make_shared<Mesh>("Wall");
    const auto block = primitives::Box({1.0f, 1.2f, kTau * radius / kSegments * 1.02f});
    for (int i = 0; i < kSegments; ++i) {
        // The half step puts each block at the middle of a segment rather than on a joint between
        // two.
        const float a = kTau * (static_cast<float>(i) + 0.5f) / kSegments;
        Matrix4 place = glm::mat4_cast(Euler(0.0f, a * kRad2Deg, 0.0f));
        // The fourth column of a glm matrix is the translation; 0.6 is half the block's height, so
        // the wall stands on the ground.
        place[3] = Vector4(std::sin(a) * radius, 0.6f, std::cos(a) * radius, 1.0f);
        mesh->Append(*block, place, true);
    }
    return mesh;
}

// Takes the mesh and material as shared pointers, so many nodes can draw the same one. The stage
// surfaces pass lightmap 0, while trees and cars keep the default of -1.
void Renderer(Node& parent, const char* name, std::shared_ptr<Mesh> mesh,
              std::shared_ptr<Material> material, Vector3 position, int lightmap = -1) {
    Node& node = parent.AddChild(name);
    node.setLocalPosition(position);
    node.AddComponent<MeshRenderer>(std::move(mesh), std::move(material)).lightmapIndex = lightmap;
}

void BuildStage(Node& stage) {
    auto asphalt = Material::Create("Standard", Color(0.32f, 0.32f, 0.34f));
    auto sand = Material::Create("Standard", Color(0.80f, 0.68f, 0.46f));
    auto concrete = Material::Create("Standard", Color(0.85f, 0.83f, 0.80f));
    Renderer(stage, "Ground", primitives::Plane(800.0f, 800.0f, 16), sand, Vector3(0.0f), 0);
    // Raised 2 cm above the ground plane, since two surfaces at the same height would flicker
    // against each other in the depth test.
    Renderer(stage, "Road", Ring(kRadius - kRoadWidth / 2, kRadius + kRoadWidth / 2, 0.02f),
             asphalt, Vector3(0.0f), 0);
    Renderer(stage, "WallIn", Wall(kRadius - kRoadWidth / 2 - 0.6f), concrete, Vector3(0.0f), 0);
    Renderer(stage, "WallOut", Wall(kRadius + kRoadWidth / 2 + 0.6f), concrete, Vector3(0.0f), 0);
    auto trunk = primitives::Cylinder(0.3f, 4.0f, 8);
    auto crown = primitives::Sphere(2.2f, 10, 6);
    auto bark = Material::Create("Standard", Color(0.35f, 0.24f, 0.14f));
    auto leaves = Material::Create("Standard", Color(0.25f, 0.45f, 0.18f));
    for (int i = 0; i < 120; ++i) {
        const float a = kTau * static_cast<float>(i) / 120.0f;
        // Even trees stand inside the ring at 120 m; odd ones stand outside, scattered from 180 to
        // 186 m. Tree 9, for example, gets 180 + 9 % 7 = 182 m.
        const float r =
            (i % 2 == 0) ? kRadius - 30.0f : kRadius + 30.0f + static_cast<float>(i % 7);
        Node& tree = stage.AddChild("Tree");
        tree.setLocalPosition({std::sin(a) * r, 0.0f, std::cos(a) * r});
        Renderer(tree, "Trunk", trunk, bark, {0.0f, 2.0f, 0.0f});
        // Child 0 is the trunk only because it was added before the crown. The cylinder lies along
        // x, as the wheels use it, and the quarter turn stands it upright.
        tree.GetChild(0)->setLocalEulerAngles({0.0f, 0.0f, 90.0f});
        Renderer(tree, "Crown", crown, leaves, {0.0f, 5.0f, 0.0f});
    }
    // Must go under the stage node: the constructor later finds the zone's sun by its path below
    // "Stage".
    content::AddTimeZoneLights(stage);
}

/// Drives its node round the ring at a steady speed.
class RingDriver final : public Component {
  public:
    float angle = 0.0f;   // radians
    float speed = 28.0f;  // metres per second
    float lane = 0.0f;    // metres off the centre line
    void Update() override {
        // The lane does not enter the angular speed, so cars side by side stay level for the whole
        // run. 28 / 150 is 0.187 radians per second, a lap of about 34 s.
        angle += speed / kRadius * Time::deltaTime();
        const float r = kRadius + lane;
        node().setLocalPosition({std::sin(angle) * r, 0.0f, std::cos(angle) * r});
        // At angle 0 the car sits on the +z side and moves towards +x, so its nose, which is local
        // +z, needs the extra 90 degrees.
        node().setLocalEulerAngles({0.0f, angle * kRad2Deg + 90.0f, 0.0f});
    }
};

// Made once and shared by the eight cars; the renderers hold their own references, so the parts
// outlive this struct. Only the body paint differs and is made per car.
struct CarParts {
    std::shared_ptr<Mesh> body = primitives::Box({1.8f, 0.7f, 4.1f});
    std::shared_ptr<Mesh> cabin = primitives::Box({1.5f, 0.55f, 2.0f});
    std::shared_ptr<Mesh> wheel = primitives::Cylinder(0.36f, 0.3f, 16);
    std::shared_ptr<Mesh> lamp = primitives::Box({0.35f, 0.15f, 0.05f});
    std::shared_ptr<Material> glass = Material::Create("Standard", Color(0.1f, 0.12f, 0.15f));
    std::shared_ptr<Material> tyre = Material::Create("Standard", Color(0.08f, 0.08f, 0.08f));
    std::shared_ptr<Material> lens = Material::Create("Unlit", Color(1.0f, 0.95f, 0.8f));
    std::shared_ptr<Material> skid = Material::Create("Particle", Color(0.05f, 0.05f, 0.05f, 0.6f));
};

void BuildCar(Node& car, const CarParts& parts, const Color& paint, bool headlights,
              const std::shared_ptr<Material>& smoke) {
    auto body = Material::Create("Standard", paint);
    body->SetFloat("_Glossiness", 0.6f);
    Renderer(car, "Body", parts.body, body, {0.0f, 0.65f, 0.0f});
    Renderer(car, "Cabin", parts.cabin, parts.glass, {0.0f, 1.25f, -0.3f});
    for (const float x : {-0.8f, 0.8f}) {
        for (const float z : {-1.3f, 1.3f}) {
            Node& wheel = car.AddChild("Wheel");
            wheel.setLocalPosition({x, 0.36f, z});
            wheel.AddComponent<MeshRenderer>(parts.wheel, parts.tyre);
            // Front wheels at z = 1.3 are finished here, which leaves two smoking wheels per car
            // and sixteen in the scene.
            if (z > 0.0f)
                continue;
            // Rear wheels smoke and leave marks.
            ParticleSystem& puff = wheel.AddComponent<ParticleSystem>();
            puff.material = smoke;
            // With lifetimes of 1.0 to 1.4 s, each wheel settles at roughly 30 to 42 live puffs.
            puff.rateOverTime = 30.0f;
            puff.startLifetime = {1.0f, 1.4f};
            puff.startSpeed = {0.5f, 1.5f};
            puff.startSize = {0.6f, 1.0f};
            puff.sizeOverLifetimeEnd = 2.5f;
            Node& mark = wheel.AddChild("SkidTrail");
            mark.setLocalPosition({0.0f, -0.36f, 0.0f});
            TrailRenderer& trail = mark.AddComponent<TrailRenderer>();
            trail.alignment = TrailRenderer::Alignment::Flat;
            // At 28 m/s three seconds make a mark of about 84 m, and the 1 m spacing below keeps
            // it to about 84 points at most.
            trail.time = 3.0f;
            trail.minVertexDistance = 1.0f;
            trail.material = parts.skid;
        }
    }
    Node& lights = car.AddChild("Lights");
    for (const float x : {-0.6f, 0.6f}) {
        Renderer(lights, "Lamp", parts.lamp, parts.lens, {x, 0.8f, 2.06f});
        Node& beam = lights.AddChild("Beam");
        // Just ahead of the lamp box, whose front face is at 2.06 + 0.025 = 2.085.
        beam.setLocalPosition({x, 0.8f, 2.1f});
        beam.setLocalEulerAngles({8.0f, 0.0f, 0.0f});
        Light& spot = beam.AddComponent<Light>();
        spot.type = LightType::Spot;
        spot.range = 40.0f;
        spot.spotAngle = 50.0f;
        spot.intensity = 2.0f;
        spot.color = Color(1.0f, 0.95f, 0.85f);
    }
    // Switches lamp boxes and spot lights together, so a day race draws neither.
    lights.SetActive(headlights);
}

}  // namespace

RaceScene::RaceScene(Runtime& runtime, LightTimeZone zone) {
    // The zone is captured by value because the registered builder stays with the runtime after
    // this constructor returns.
    runtime.scenes().Register("Race", [zone](Scene&) {
        const LightMapSwitcher& switcher = content::AddLightMapSwitcher();
        Node& stage = Node::Create("Stage");
        BuildStage(stage);
        const bool headlights = LightTimeZoneEnumHelper::LightTimeZoneCarLightOn(zone);
        const CarParts parts;
        const Color paints[8] = {{0.9f, 0.1f, 0.1f},    {0.1f, 0.3f, 0.9f},   {0.95f, 0.8f, 0.1f},
                                 {0.1f, 0.7f, 0.3f},    {0.9f, 0.45f, 0.1f},  {0.6f, 0.2f, 0.8f},
                                 {0.95f, 0.95f, 0.95f}, {0.15f, 0.15f, 0.15f}};
        Node* player = nullptr;
        for (int i = 0; i < 8; ++i) {
            Node& car = Node::Create("Car" + std::to_string(i + 1));
            RingDriver& driver = car.AddComponent<RingDriver>();
            // Integer division pairs the cars in rows: cars 0 and 1 at angle 0, cars 2 and 3 at
            // 0.035, about 5.25 m further on, which leaves little more than a metre between 4.1 m
            // bodies.
            driver.angle = 0.035f * static_cast<float>(i / 2);  // the player's car at the back
            driver.lane = (i % 2 == 0) ? -3.0f : 3.0f;
            BuildCar(car, parts, paints[i], headlights, switcher.GetCarSmokeMaterial(zone));
            if (i == 0)
                player = &car;
        }
        Node& rigNode = Node::Create("CameraRig");
        VirtualCamera& rig = rigNode.AddComponent<VirtualCamera>();
        rig.follow = player;
        rig.lookAt = player;
        rig.lens.fieldOfView = 65.0f;
        rig.followOffset = {0.0f, 3.2f, -7.5f};
        rig.damping = {0.0f, 0.5f, 0.3f};
        rig.screenY = 0.63f;
        Node& cameraNode = Node::Create("Main Camera");
        cameraNode.setTag("MainCamera");
        // Far enough for the opposite side of the ring and its outer trees, at most about 341 m
        // away, though not for the farthest ground corners.
        cameraNode.AddComponent<Camera>().farClipPlane = 600.0f;
        cameraNode.AddComponent<CameraBrain>();
    });
    runtime.scenes().LoadSceneNow("Race");
    // As the lobby does once the stage is up: the zone's sun on, its lighting set applied.
    Node* sun = nullptr;
    // The search works only after the load above has built the stage, and it needs a light named
    // exactly like the zone's enum member.
    for (const auto& root : runtime.scenes().activeScene()->rootNodes()) {
        if (root->name() == "Stage")
            sun = root->Find("Lights/" + std::string(MemberName(zone)));
    }
    sun->SetActive(true);
    LightMapSwitcher::instance()->ChangeLightMap(zone, sun->GetComponent<Light>());
}

}  // namespace engine::bench
