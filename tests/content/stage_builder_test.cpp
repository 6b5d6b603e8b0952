// Stage prefabs share the meshes they make: the stages instantiated last keep theirs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/stages/stage_builder.hpp"
#include "content/stages/test_stage.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"

namespace content {
namespace {

using engine::Node;

StageDescription SmallStage(const std::string& name) {
    StageDescription stage;
    stage.name = name;
    stage.title = name;
    stage.rounds.fill(TestTrack());
    return stage;
}

/// The road's collision triangles of a fresh instance of `stage`.
std::shared_ptr<const engine::TriangleMesh> RoadOf(const std::string& stage) {
    Node* root = engine::Instantiate("Stage/" + stage);
    if (!root)
        return nullptr;
    const Node* road = root->Find("Step_1/Track/Road");
    return road ? road->GetComponent<engine::MeshCollider>()->mesh() : nullptr;
}

TEST(StageBuilderTest, TheLastStagesKeepTheirMeshesAndAnOlderOneMakesTheSameAgain) {
    engine::Runtime runtime;
    const std::shared_ptr<StageCache> cache = MakeStageCache(2);
    for (const char* name : {"A", "B", "C"})
        RegisterStage(runtime.resources(), SmallStage(name), {}, cache);

    const auto a = RoadOf("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(RoadOf("A"), a) << "a reload shares the meshes";
    const auto b = RoadOf("B");
    EXPECT_EQ(RoadOf("A"), a) << "two stages fit";
    EXPECT_EQ(RoadOf("C"), RoadOf("C"));  // C pushes out B, the least recent
    EXPECT_EQ(RoadOf("A"), a);
    const auto b2 = RoadOf("B");
    EXPECT_NE(b2, b) << "made again";
    EXPECT_EQ(b2->vertices, b->vertices);
    EXPECT_EQ(b2->indices, b->indices);
}

}  // namespace
}  // namespace content
