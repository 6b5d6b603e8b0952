#include "content/stages/stage_builder.hpp"

#include "content/materials/lighting_sets.hpp"

#include <memory>

#include "content/stages/track_geometry.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Node;
using engine::Vector3;

constexpr int kRounds = 4;
/// Metres of track per piece of barrier.
constexpr float kWallChunk = 60.0f;

/// Everything of a stage that every instance can share.
struct StageAssets {
    TrackLayout layout;
    std::shared_ptr<engine::Mesh> road, markings, ground;
    std::vector<std::shared_ptr<engine::Mesh>> walls;
    std::shared_ptr<engine::TriangleMesh> roadCollision, groundCollision;
    std::vector<std::shared_ptr<engine::TriangleMesh>> wallCollision;
    std::shared_ptr<engine::Material> painted, groundMaterial;
    std::shared_ptr<engine::PhysicMaterial> barrier;
};

std::shared_ptr<StageAssets> MakeAssets(const TrackLayout& layout) {
    auto assets = std::make_shared<StageAssets>();
    assets->layout = layout;
    assets->road = BuildRoadMesh(layout);
    assets->walls = BuildWallMeshes(layout, kWallChunk);
    assets->markings = BuildMarkingMesh(layout);
    const Vector3 size = layout.boundsMax - layout.boundsMin + Vector3(400.0f, 0.0f, 400.0f);
    assets->ground = engine::primitives::Plane(size.x, size.z, 16);
    assets->roadCollision = BuildRoadCollision(layout);
    for (const auto& chunk : assets->walls)
        assets->wallCollision.push_back(ToTriangleMesh(*chunk));
    assets->groundCollision = ToTriangleMesh(*engine::primitives::Plane(size.x, size.z, 1));
    assets->painted = engine::Material::Create("Standard", Color::white);
    assets->painted->name = layout.description.name + "_painted";
    assets->groundMaterial = engine::Material::Create("Standard", Color{0.80f, 0.68f, 0.46f});
    assets->groundMaterial->name = layout.description.name + "_ground";
    // Slippery barriers: a car that touches one slides along it instead of sticking.
    assets->barrier = std::make_shared<engine::PhysicMaterial>(
        engine::PhysicMaterial{layout.description.name + "_barrier", 0.0f, 0.1f});
    return assets;
}

Node& MeshNode(Node& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
               std::shared_ptr<engine::Material> material) {
    Node& node = parent.AddChild(name);
    // Stage meshes take the zone's baked light through their second uv set.
    node.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material)).lightmapIndex = 0;
    return node;
}

void BuildTrack(Node& root, const StageAssets& assets) {
    Node& track = root.AddChild("Track");
    Node& road = MeshNode(track, "Road", assets.road, assets.painted);
    road.setTag("Terrain");
    road.AddComponent<engine::MeshCollider>().setMesh(assets.roadCollision);
    Node& walls = track.AddChild("Walls");
    for (std::size_t i = 0; i < assets.walls.size(); ++i) {
        Node& chunk = MeshNode(walls, engine::Format("Walls_{0}", static_cast<int>(i)),
                               assets.walls[i], assets.painted);
        chunk.setLayer(kBarrierLayer);
        auto& barrier = chunk.AddComponent<engine::MeshCollider>();
        barrier.setMesh(assets.wallCollision[i]);
        barrier.setMaterial(assets.barrier);
    }
    MeshNode(track, "Markings", assets.markings, assets.painted);

    const TrackLayout& layout = assets.layout;
    Node& ground = MeshNode(track, "Ground", assets.ground, assets.groundMaterial);
    ground.setTag("Terrain");
    const Vector3 centre = (layout.boundsMin + layout.boundsMax) * 0.5f;
    ground.setPosition({centre.x, -0.05f, centre.z});
    // A mesh rather than a box: wheel rays test triangles far more cheaply than a huge box.
    ground.AddComponent<engine::MeshCollider>().setMesh(assets.groundCollision);
}

std::string TriggerName(const TrackTrigger& trigger) {
    using Kind = TrackTrigger::Kind;
    switch (trigger.kind) {
        case Kind::Lap:
            return "Lap";
        case Kind::CornerEnter:
            return "CornerEnter";
        case Kind::CornerExit:
            return "CornerExit";
        case Kind::Boost:
            return "Boost";
        case Kind::Jump:
            return "Jump";
        case Kind::Speed:
            return "Speed";
        case Kind::Retire:
            return "Retire";
        case Kind::Tutorial:
            return "Tutorial";
    }
    return "Trigger";
}

void BuildRound(Node& root, int round, const TrackLayout& layout, const TriggerFactory& attach) {
    Node& step = root.AddChild(engine::Format("Step_{0}", round));
    step.SetActive(false);
    Node& grid = step.AddChild("StartPositionRoot");
    for (std::size_t i = 0; i < layout.startSlots.size(); ++i) {
        Node& slot = grid.AddChild(std::to_string(i + 1));
        slot.SetPositionAndRotation(layout.startSlots[i].position, layout.startSlots[i].rotation);
    }
    Node& waypoints = step.AddChild("Waypoint");
    for (std::size_t i = 0; i < layout.waypoints.size(); ++i)
        waypoints.AddChild(engine::Format("Waypoint {0:000}", static_cast<int>(i)))
            .setPosition(layout.waypoints[i]);
    waypoints.AddComponent<engine::WaypointCircuit>();

    Node& triggers = step.AddChild("Triggers");
    for (std::size_t i = 0; i < layout.triggers.size(); ++i) {
        const TrackTrigger& trigger = layout.triggers[i];
        Node& node =
            triggers.AddChild(engine::Format("{0}_{1}", TriggerName(trigger), static_cast<int>(i)));
        node.SetPositionAndRotation(trigger.center, trigger.rotation);
        auto& box = node.AddComponent<engine::BoxCollider>();
        box.setSize(trigger.size);
        box.setIsTrigger(true);
        if (attach)
            attach(node, trigger);
    }

    // Looks back at the lap line from beyond it, for the finish.
    const TrackSample line = layout.At(layout.description.gridFront + 30.0f);
    Node& camera = step.AddChild("FinishCamera");
    camera.SetPositionAndRotation(line.position + line.right * 6.0f + Vector3(0.0f, 3.0f, 0.0f),
                                  engine::LookRotation(-line.forward - line.right * 0.2f));
    camera.AddComponent<engine::Camera>().depth = 1.0f;
    camera.SetActive(false);
}

void Build(Node& root, const StageAssets& assets, const TriggerFactory& attach) {
    BuildTrack(root, assets);
    for (int round = 1; round <= kRounds; ++round)
        BuildRound(root, round, assets.layout, attach);
    AddTimeZoneLights(root);
}

}  // namespace

void BuildStage(Node& root, const TrackLayout& layout, const TriggerFactory& attach) {
    Build(root, *MakeAssets(layout), attach);
}

void RegisterStage(engine::Resources& resources, const TrackDescription& description,
                   TriggerFactory attach) {
    auto cache = std::make_shared<std::shared_ptr<StageAssets>>();
    resources.RegisterPrefab("Stage/" + description.name,
                             [description, attach = std::move(attach), cache](Node& root) {
                                 if (!*cache)
                                     *cache = MakeAssets(LayOut(description));
                                 Build(root, **cache, attach);
                             });
}

}  // namespace content
