/*
 * Registers stages as prefabs and builds their node trees when a prefab is made. StageCache hands
 * out the heavy, shareable part (layouts, meshes, colliders and materials), which MakeAssets
 * creates on first use; Build then makes fresh nodes that point to it. The tree holds the place
 * itself, one inactive "Step" node per round with its road, grid, waypoints and triggers, and the
 * lights. A bare stage goes through the same steps with most of its drawn meshes left out, so its
 * colliders and triggers match those of a dressed one.
 */
#include "content/stages/stage_builder.hpp"

#include <algorithm>
#include <array>
#include <memory>

#include "content/materials/lighting_sets.hpp"
#include "content/stages/barriers.hpp"
#include "content/stages/ground_textures.hpp"
#include "content/stages/roadside_props.hpp"
#include "content/stages/scenery.hpp"
#include "content/stages/skyline_follower.hpp"
#include "content/stages/terrain.hpp"
#include "content/stages/track_geometry.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"

namespace content {
namespace {

using engine::Color;
using engine::Node;
using engine::Vector3;

// Rounds are numbered from 1 in node names and from 0 in the arrays.
constexpr int kRounds = 4;
/// Metres of track per barrier collider (a ray or a car then meets only nearby pieces) and per
/// barrier mesh (fewer draws).
constexpr float kWallChunk = 60.0f;
constexpr float kWallDrawChunk = 400.0f;
// Ground meshes and ground colliders are both cut with this size, which lets them be paired by
// index later.
constexpr int kGroundChunkCells = 25;
/// Metres above the road that the barriers' colliders reach.
constexpr float kFenceHeight = 4.0f;
/// The far ring of hills, metres from the camera.
constexpr float kSkylineRadius = 640.0f;

/// One round's own road and what stands along it.
struct RoundAssets {
    TrackLayout layout;
    // All of these stay null on a bare stage.
    std::shared_ptr<engine::Mesh> road, kerbs, markings, trackside, roadside;
    std::vector<std::shared_ptr<engine::Mesh>> walls;
    std::shared_ptr<engine::TriangleMesh> roadCollision;
    // Made from a taller copy of the layout, so these do not match the drawn walls in height.
    std::vector<std::shared_ptr<engine::TriangleMesh>> wallCollision;
};

/// Everything of a stage that every instance can share.
struct StageAssets {
    StageDescription description;
    // Several entries can point to the same round when their laps are equal, so a change made
    // through one would show in the others.
    std::array<std::shared_ptr<RoundAssets>, kRounds> rounds;
    std::vector<std::shared_ptr<engine::Mesh>> ground;
    // Decides how many ground nodes there are, since it is filled even when `ground` is empty.
    std::vector<std::shared_ptr<engine::TriangleMesh>> groundCollision;
    std::shared_ptr<engine::Mesh> lake, skyline;
    SceneryBatches scenery;
    std::shared_ptr<engine::Material> painted, tarmac, groundMaterial, water, props, far;
    std::shared_ptr<engine::PhysicMaterial> barrier;
};

// Lays the round out, then builds its meshes from that one layout. Only the drawn ones depend on
// the dressing; the collision is always built, so cars drive the same on a bare stage.
std::shared_ptr<RoundAssets> MakeRound(const TrackDescription& description, const StageLook& look,
                                       StageDressing dressing) {
    auto round = std::make_shared<RoundAssets>();
    round->layout = LayOut(description);
    const TrackLayout& layout = round->layout;
    if (dressing == StageDressing::Dressed) {
        round->road = BuildRoadMesh(layout);
        round->kerbs = BuildKerbMesh(layout);
        round->markings = BuildMarkingMesh(layout);
        round->trackside = BuildTrackside(layout);
        round->walls = BuildBarrierMeshes(layout, look.barrier, kWallDrawChunk);
        round->roadside = BuildRoadsideProps(layout, look);
    }
    round->roadCollision = BuildRoadCollision(layout);
    // The barriers stop cars higher than they look: a car thrown against one slides along it
    // instead of riding up over its top and rolling.
    TrackLayout fence = layout;
    // Only the copy is raised, so the visible barriers and everything else built from the layout
    // keep their own height.
    fence.description.wallHeight = kFenceHeight;
    for (const auto& chunk : BuildWallMeshes(fence, kWallChunk))
        round->wallCollision.push_back(ToTriangleMesh(*chunk));
    return round;
}

// Decides whether two rounds can share one set of meshes. A new field that changes a lap's shape
// has to be compared here too, or the later round would silently take the earlier one's road.
// Numbers are compared exactly, since the aim is to find copies, not similar laps.
bool SameLap(const TrackDescription& a, const TrackDescription& b) {
    if (a.origin != b.origin || a.startHeading != b.startHeading ||
        a.segments.size() != b.segments.size() || a.tutorials != b.tutorials)
        return false;
    // The segment counts were found equal above, so the index is valid in both lists.
    for (std::size_t i = 0; i < a.segments.size(); ++i) {
        const TrackSegment &x = a.segments[i], &y = b.segments[i];
        if (x.piece != y.piece || x.length != y.length || x.turn != y.turn ||
            x.height != y.height || x.slowSpeed != y.slowSpeed || x.boostForce != y.boostForce)
            return false;
    }
    return true;
}

std::shared_ptr<engine::Material> Textured(const std::string& name, Surface surface, float tile,
                                           Color color = Color::white) {
    auto material = engine::Material::Create("Standard", color);
    material->name = name;
    material->mainTexture = SurfaceTexture(surface);
    material->mainTextureScale = {tile, tile};
    return material;
}

// The order matters: the terrain needs the layouts of all the rounds, and the ground, lake and
// scenery are then made from the terrain.
std::shared_ptr<StageAssets> MakeAssets(const StageDescription& description,
                                        StageDressing dressing) {
    auto assets = std::make_shared<StageAssets>();
    assets->description = description;
    const std::string& name = description.name;
    const StageLook& look = LookOf(description.scenery);
    std::vector<const TrackLayout*> layouts;
    for (int i = 0; i < kRounds; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // Rounds with the very same layout (the test stage) share it.
        for (int j = 0; j < i && !assets->rounds[index]; ++j) {
            // Only earlier rounds are searched, and the search stops at the first match. When all
            // four rounds are equal, the first is built and the other three point to it.
            if (SameLap(description.rounds[static_cast<std::size_t>(j)], description.rounds[index]))
                assets->rounds[index] = assets->rounds[static_cast<std::size_t>(j)];
        }
        if (!assets->rounds[index])
            assets->rounds[index] = MakeRound(description.rounds[index], look, dressing);
        // The pointer stays valid because the round lives on the heap and is owned by the assets.
        // Shared rounds appear in this list more than once.
        layouts.push_back(&assets->rounds[index]->layout);
    }
    // Needed only while the assets are being made. The first round's road width is used for the
    // whole place.
    const Terrain terrain(look, layouts, description.rounds[0].roadWidth);
    // What nothing draws is not built: a bare stage's renderers have no meshes.
    if (dressing == StageDressing::Dressed)
        assets->ground = terrain.BuildMeshes(kGroundChunkCells);
    assets->groundCollision = terrain.BuildColliders(kGroundChunkCells);
    assets->lake = terrain.BuildWater();
    if (dressing == StageDressing::Dressed) {
        // The seed comes from the name, so a stage dropped from the cache and made again in the
        // same run gets the same scenery. The standard library does not promise the same hash
        // across runs or platforms.
        const auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(name));
        assets->scenery = BuildScenery(terrain, layouts, seed);
        assets->skyline = BuildSkyline(look, kSkylineRadius, seed);
    }

    // Chooses the ground texture and the tint of the tarmac. The far hills follow the look's
    // landscape instead, so the description and its look have to agree.
    const bool desert = description.landscape == Landscape::Desert;
    assets->painted = engine::Material::Create("Standard", Color::white);
    assets->painted->name = name + "_painted";
    assets->tarmac = Textured(name + "_tarmac", Surface::Tarmac, 1.0f,
                              desert ? Color{1.0f, 0.97f, 0.93f} : Color::white);
    assets->groundMaterial =
        Textured(name + "_ground", desert ? Surface::Sand : Surface::Grass, 1.0f);
    assets->water = Textured(name + "_water", Surface::Water, 1.0f);
    assets->water->SetFloat("_Glossiness", 0.8f);
    assets->props = engine::Material::Create("Standard", Color::white);
    assets->props->name = name + "_props";
    // The far hills show through the haze that hides the end of the ground.
    assets->far = engine::Material::Create("Standard", Color::white);
    assets->far->name = name + "_far";
    assets->far->SetFloat("_FogScale", 0.32f);
    // Slippery barriers: a car that touches one slides along it instead of sticking.
    assets->barrier = std::make_shared<engine::PhysicMaterial>(
        engine::PhysicMaterial{name + "_barrier", 0.0f, 0.1f});
    return assets;
}

// Adds a child that draws one mesh and returns it, so the caller can add a tag or a collider. The
// mesh may be null: the node and its renderer are still made, which keeps the tree the same on a
// bare stage.
Node& MeshNode(Node& parent, const std::string& name, std::shared_ptr<engine::Mesh> mesh,
               std::shared_ptr<engine::Material> material, bool baked = true) {
    Node& node = parent.AddChild(name);
    // Ground and road take the zone's baked light through their second uv set; props are lit
    // by the sun and the sky.
    node.AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material)).lightmapIndex =
        baked ? 0 : -1;
    return node;
}

void BuildPlace(Node& root, const StageAssets& assets) {
    Node& track = root.AddChild("Track");
    Node& ground = track.AddChild("Ground");
    // The loop runs over the colliders, not the meshes, because a bare stage has colliders alone;
    // its chunks then get a null mesh.
    for (std::size_t i = 0; i < assets.groundCollision.size(); ++i) {
        Node& chunk =
            MeshNode(ground, engine::Format("Ground_{0}", static_cast<int>(i)),
                     i < assets.ground.size() ? assets.ground[i] : nullptr, assets.groundMaterial);
        chunk.setTag("Terrain");
        // A mesh rather than a box: wheel rays test triangles far more cheaply than a huge box.
        chunk.AddComponent<engine::MeshCollider>().setMesh(assets.groundCollision[i]);
    }
    if (assets.lake)
        MeshNode(track, "Lake", assets.lake, assets.water);
    Node& scenery = root.AddChild("Scenery");
    for (std::size_t i = 0; i < assets.scenery.cells.size(); ++i)
        MeshNode(scenery, engine::Format("Scenery_{0}", static_cast<int>(i)),
                 assets.scenery.cells[i], assets.props, false);
    if (assets.skyline)
        MeshNode(root, "Skyline", assets.skyline, assets.far, false)
            .AddComponent<SkylineFollower>();
}

// Hangs one round's road and barriers under its step. The barriers come as two separate sets, long
// pieces that are drawn and short ones that collide, so "Walls_2" and "Barrier_2" do not cover the
// same stretch.
void BuildRoundTrack(Node& step, const RoundAssets& round, const StageAssets& assets) {
    Node& track = step.AddChild("Track");
    Node& road = MeshNode(track, "Road", round.road, assets.tarmac);
    road.setTag("Terrain");
    road.AddComponent<engine::MeshCollider>().setMesh(round.roadCollision);
    MeshNode(track, "Kerbs", round.kerbs, assets.painted);
    MeshNode(track, "Markings", round.markings, assets.painted);
    MeshNode(track, "Trackside", round.trackside, assets.props, false);
    if (round.roadside)
        MeshNode(track, "Roadside", round.roadside, assets.props, false);
    Node& walls = track.AddChild("Walls");
    for (std::size_t i = 0; i < round.walls.size(); ++i)
        MeshNode(walls, engine::Format("Walls_{0}", static_cast<int>(i)), round.walls[i],
                 assets.painted, false);
    for (std::size_t i = 0; i < round.wallCollision.size(); ++i) {
        Node& chunk = walls.AddChild(engine::Format("Barrier_{0}", static_cast<int>(i)));
        // The layer is set on the collider nodes alone; the drawn walls have no collider and keep
        // their default layer.
        chunk.setLayer(kBarrierLayer);
        auto& barrier = chunk.AddComponent<engine::MeshCollider>();
        barrier.setMesh(round.wallCollision[i]);
        barrier.setMaterial(assets.barrier);
    }
}

// Used only for naming nodes. There is no default case, so a compiler can warn when a new kind is
// missing; the return at the end covers a value outside the enum.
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

// Builds one round under its own step node, where `round` counts from 1. Everything is placed from
// the stored layout, so rounds that share assets still get their own nodes and triggers.
void BuildRound(Node& root, int round, const StageAssets& assets, const TriggerFactory& attach) {
    const RoundAssets& own = *assets.rounds[static_cast<std::size_t>(round - 1)];
    const TrackLayout& layout = own.layout;
    Node& step = root.AddChild(engine::Format("Step_{0}", round));
    // Each round starts switched off, and nothing here switches one on; whoever runs the race has
    // to activate the step it wants.
    step.SetActive(false);
    BuildRoundTrack(step, own, assets);
    Node& grid = step.AddChild("StartPositionRoot");
    for (std::size_t i = 0; i < layout.startSlots.size(); ++i) {
        // Grid slots are named from "1", so the first entry of the layout is slot 1.
        Node& slot = grid.AddChild(std::to_string(i + 1));
        slot.SetPositionAndRotation(layout.startSlots[i].position, layout.startSlots[i].rotation);
    }
    Node& waypoints = step.AddChild("Waypoint");
    for (std::size_t i = 0; i < layout.waypoints.size(); ++i)
        waypoints.AddChild(engine::Format("Waypoint {0:000}", static_cast<int>(i)))
            .setPosition(layout.waypoints[i]);
    // Added after the waypoint nodes, so that they are already its children when the circuit is
    // created.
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
        // Runs last, so the factory receives a node whose position and trigger box are already
        // set. With an empty factory the volumes stay plain and carry no race logic.
        if (attach)
            attach(node, trigger);
    }

    // Looks back at the lap line from beyond it, for the finish.
    const TrackSample line = layout.At(layout.description.gridFront + 30.0f);
    Node& camera = step.AddChild("FinishCamera");
    // The camera stands 6 m to the right and looks back, turned 0.2 to the left for each metre. On
    // a straight its view therefore crosses the middle of the road 30 m back, exactly at the front
    // of the grid.
    camera.SetPositionAndRotation(line.position + line.right * 6.0f + Vector3(0.0f, 3.0f, 0.0f),
                                  engine::LookRotation(-line.forward - line.right * 0.2f));
    camera.AddComponent<engine::Camera>().depth = 1.0f;
    // Switched off separately from the step, so that activating the round does not also turn on
    // the finish view.
    camera.SetActive(false);
}

void Build(Node& root, const StageAssets& assets, const TriggerFactory& attach) {
    BuildPlace(root, assets);
    for (int round = 1; round <= kRounds; ++round)
        BuildRound(root, round, assets, attach);
    AddTimeZoneLights(root);
}

}  // namespace

// Keeps the assets of the most recently used stages, up to a fixed number. There is no locking, so
// calls must not overlap between threads.
class StageCache {
  public:
    // The capacity is raised to at least 1. With 0 the loop that makes room could never end and
    // would remove from an empty list.
    StageCache(std::size_t capacity, StageDressing dressing)
        : capacity_(std::max<std::size_t>(1, capacity)), dressing_(dressing) {}

    /// The stage's assets, made now unless kept; the stage becomes the most recent.
    std::shared_ptr<const StageAssets> Assets(const StageDescription& stage) {
        // The name alone identifies a stage, so two different descriptions under one name would
        // share the assets of whichever was made first.
        const auto kept = std::ranges::find(kept_, stage.name,
                                            [](const std::shared_ptr<const StageAssets>& assets) {
                                                return assets->description.name;
                                            });
        std::shared_ptr<const StageAssets> assets;
        if (kept != kept_.end()) {
            // The pointer is copied before the entry is erased, because erasing drops the list's
            // own reference and makes the iterator invalid.
            assets = *kept;
            kept_.erase(kept);
        } else {
            // Room first, so that a stage no scene shows any more is freed before the next is
            // made and the two never take their memory at once; scenes still showing it keep
            // its meshes until they unload.
            while (kept_.size() >= capacity_)
                kept_.pop_back();
            assets = MakeAssets(stage, dressing_);
        }
        // Found or new, the stage goes to the front, which leaves the one unused for longest at
        // the back. With room for two and A, B kept, asking for C drops B and leaves C, A.
        kept_.insert(kept_.begin(), assets);
        return assets;
    }

  private:
    std::size_t capacity_;
    StageDressing dressing_;
    std::vector<std::shared_ptr<const StageAssets>> kept_;  // most recent first
};

std::shared_ptr<StageCache> MakeStageCache(std::size_t capacity, StageDressing dressing) {
    return std::make_shared<StageCache>(capacity, dressing);
}

// Nothing is built at registration. The prefab function keeps its own stage, factory and share of
// the cache, and asks for the assets each time it runs, so the first use of a stage is the slow
// one. The cache must not be null by then.
void RegisterStage(engine::Resources& resources, StageDescription stage, TriggerFactory attach,
                   std::shared_ptr<StageCache> cache) {
    // The path is put together first, because the stage is moved into the function below and its
    // name is gone from here afterwards.
    const std::string path = "Stage/" + stage.name;
    resources.RegisterPrefab(
        path, [stage = std::move(stage), attach = std::move(attach), cache = std::move(cache)](
                  Node& root) { Build(root, *cache->Assets(stage), attach); });
}

// Makes a whole stage out of a single track by using it for every round. The rounds are then
// identical, so their meshes are built once and shared.
void RegisterStage(engine::Resources& resources, const TrackDescription& description,
                   TriggerFactory attach) {
    StageDescription stage;
    stage.name = description.name;
    stage.title = description.name;
    stage.rounds.fill(description);
    RegisterStage(resources, std::move(stage), std::move(attach));
}

}  // namespace content
