// Stage prefabs share the meshes they make: the stages instantiated last keep theirs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/stages/stage_builder.hpp"
#include "content/stages/test_stage.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace content {
namespace {

using engine::Node;

// Every round gets the same track, so stages made here differ only in name and title. Their meshes
// are equal in content, and only the pointers tell which copy is in use.
StageDescription SmallStage(const std::string& name) {
    StageDescription stage;
    stage.name = name;
    stage.title = name;
    stage.rounds.fill(TestTrack());
    return stage;
}

/// The road's collision triangles of a fresh instance of `stage`.
std::shared_ptr<const engine::TriangleMesh> RoadOf(const std::string& stage) {
    // Each call makes a new instance and leaves it in the scene; the caller gets a share of the
    // mesh, or null if the stage or its road is not found.
    Node* root = engine::Instantiate("Stage/" + stage);
    if (!root)
        return nullptr;
    const Node* road = root->Find("Step_1/Track/Road");
    return road ? road->GetComponent<engine::MeshCollider>()->mesh() : nullptr;
}

TEST(StageBuilderTest, TheLastStagesKeepTheirMeshesAndAnOlderOneMakesTheSameAgain) {
    engine::Runtime runtime;
    // All three registrations take this one cache, so the stages compete for its two places.
    const std::shared_ptr<StageCache> cache = MakeStageCache(2);
    for (const char* name : {"A", "B", "C"})
        RegisterStage(runtime.resources(), SmallStage(name), {}, cache);

    // Holding a, and b further down, keeps those meshes alive, so a rebuilt mesh cannot turn up at
    // the same address and pass for the old one.
    const auto a = RoadOf("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(RoadOf("A"), a) << "a reload shares the meshes";
    const auto b = RoadOf("B");
    // Asking for A again also makes B the least recently used, which decides what C pushes out
    // next.
    EXPECT_EQ(RoadOf("A"), a) << "two stages fit";
    // Whichever side runs first builds C, and the other finds it in the cache, which then holds A
    // and C.
    EXPECT_EQ(RoadOf("C"), RoadOf("C"));  // C pushes out B, the least recent
    EXPECT_EQ(RoadOf("A"), a);
    const auto b2 = RoadOf("B");
    EXPECT_NE(b2, b) << "made again";
    // The pointers differ, so the contents are compared: a rebuild must give the same triangles in
    // the same order.
    EXPECT_EQ(b2->vertices, b->vertices);
    EXPECT_EQ(b2->indices, b->indices);
}

// Every collider's triangles under `root`, in the order the stage builds them.
std::vector<std::shared_ptr<const engine::TriangleMesh>> Colliders(Node& root) {
    std::vector<std::shared_ptr<const engine::TriangleMesh>> meshes;
    for (const engine::MeshCollider* collider :
         root.GetComponentsInChildren<engine::MeshCollider>(true))
        meshes.push_back(collider->mesh());
    return meshes;
}

TEST(StageBuilderTest, ABareStageHasTheSameCollidersAndNothingOnlyTheEyeUses) {
    engine::Runtime runtime;
    RegisterStage(runtime.resources(), SmallStage("Dressed"), {});
    // A cache of its own carries the Bare choice, and leaves the dressed stage, registered without
    // one, unaffected.
    RegisterStage(runtime.resources(), SmallStage("Bare"), {},
                  MakeStageCache(1, StageDressing::Bare));
    Node* dressed = engine::Instantiate("Stage/Dressed");
    Node* bare = engine::Instantiate("Stage/Bare");
    ASSERT_NE(dressed, nullptr);
    ASSERT_NE(bare, nullptr);

    const auto want = Colliders(*dressed), got = Colliders(*bare);
    ASSERT_EQ(got.size(), want.size());
    // Without this, two stages with no colliders at all would pass the loop below.
    ASSERT_FALSE(got.empty());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // Compared by value and by position in the list, so a collider built in a different order
        // fails as well.
        EXPECT_EQ(got[i]->vertices, want[i]->vertices) << i;
        EXPECT_EQ(got[i]->indices, want[i]->indices) << i;
    }
    EXPECT_NE(dressed->Find("Skyline"), nullptr);
    EXPECT_EQ(bare->Find("Skyline"), nullptr);
    EXPECT_GT(dressed->Find("Scenery")->childCount(), 0);
    // Scenery stays as an empty node, unlike Skyline, which is missing altogether.
    EXPECT_EQ(bare->Find("Scenery")->childCount(), 0);
    EXPECT_EQ(bare->Find("Step_1/Track/Walls/Walls_0"), nullptr);
    // Of the walls, the bare stage drops Walls_0 but keeps Barrier_0.
    EXPECT_NE(bare->Find("Step_1/Track/Walls/Barrier_0"), nullptr);
    // The road and the ground keep their nodes and renderers, the same in both, but only the
    // dressed ones have something to draw.
    for (const char* path : {"Track/Ground/Ground_0", "Step_1/Track/Road", "Step_1/Track/Kerbs",
                             "Step_1/Track/Markings", "Step_1/Track/Trackside"}) {
        Node* shown = dressed->Find(path);
        Node* hidden = bare->Find(path);
        ASSERT_NE(shown, nullptr) << path;
        ASSERT_NE(hidden, nullptr) << path;
        // Tells a renderer without a mesh, which is wanted, from a missing renderer, which would
        // crash the last check.
        ASSERT_NE(hidden->GetComponent<engine::MeshRenderer>(), nullptr) << path;
        EXPECT_NE(shown->GetComponent<engine::MeshRenderer>()->mesh, nullptr) << path;
        EXPECT_EQ(hidden->GetComponent<engine::MeshRenderer>()->mesh, nullptr) << path;
    }
}

}  // namespace
}  // namespace content
