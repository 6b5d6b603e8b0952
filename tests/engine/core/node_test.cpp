/*
 * Checks the node tree: lookup by path, world and local transforms, inherited active state, the
 * two change counters and component lookup. Each test makes its Runtime before its first node,
 * because new roots go into a scene which that Runtime owns. The counter tests run a table of
 * changes and ask only that the counter differs afterwards, so the size of a step is not part of
 * the contract.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/core/runtime.hpp"

namespace engine {
namespace {

// Compares each axis with a small tolerance, since a turn by 90 degrees in floating point doesn't
// give exact zeros and ones.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(NodeTest, PathLookupFindsNestedChildrenOrNothing) {
    Runtime runtime;
    Node& root = Node::Create("Stage");
    Node& step = root.AddChild("Step_1");
    Node& waypoint = step.AddChild("Waypoint");
    EXPECT_EQ(root.Find("Step_1/Waypoint"), &waypoint);
    EXPECT_EQ(root.Find("Step_1"), &step);
    EXPECT_EQ(root.Find("Step_2/Waypoint"), nullptr);
    // An empty path finds nothing; it does not mean the node itself.
    EXPECT_EQ(root.Find(""), nullptr);
    // A scene's path begins with the root's own name, while a node's path begins with one of its
    // children.
    EXPECT_EQ(runtime.scenes().sceneForNewRoots().Find("Stage/Step_1/Waypoint"), &waypoint);
}

TEST(NodeTest, WorldTransformFollowsParentAndSetParentKeepsWorldPose) {
    Runtime runtime;
    Node& parent = Node::Create("parent");
    parent.setPosition({10, 0, 0});
    parent.setRotation(Euler(0, 90, 0));
    Node& child = parent.AddChild("child");
    child.setLocalPosition({0, 0, 1});
    // The parent's yaw turns the local (0, 0, 1) into (1, 0, 0), and its position (10, 0, 0) is
    // then added.
    ExpectNear(child.position(), {11, 0, 0});  // +z turned towards +x
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
    // Detaching must rewrite the local pose from the world pose, or the child would jump to (0, 0,
    // 1).
    child.SetParent(nullptr);
    ExpectNear(child.position(), {11, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    // Shows that the link is really cut: moving the old parent no longer carries the child along.
    parent.setPosition({0, 0, 0});
    ExpectNear(child.position(), {11, 0, 0});
}

TEST(NodeTest, ActiveInHierarchyFollowsAncestorsAndComponentLookupCanIncludeInactive) {
    Runtime runtime;
    struct Marker : Component {};
    Node& root = Node::Create("root");
    Node& hidden = root.AddChild("hidden");
    hidden.AddComponent<Marker>();
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root.GetComponentInChildren<Marker>(true), nullptr);
    root.SetActive(false);
    // The node's own flag can be set under an inactive root. It has no effect yet, but it is
    // remembered and counts once the root is active again.
    hidden.SetActive(true);
    EXPECT_FALSE(hidden.activeInHierarchy());
    root.SetActive(true);
    EXPECT_TRUE(hidden.activeInHierarchy());
}

TEST(NodeTest, HierarchyRevisionCountsNewParentsAndComponentsAndNodesComingAndGoing) {
    Runtime runtime;
    struct Marker : Component {};
    Node& a = Node::Create("a");
    Node& b = Node::Create("b");
    Node& child = a.AddChild("child");
    Component* marker = nullptr;
    // The order matters, as each entry works on what the ones before it left: the second sets
    // marker for the third to destroy, and child has to last until the fourth.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"new parent", [&] { child.SetParent(&b); }},
        {"component added", [&] { marker = &child.AddComponent<Marker>(); }},
        {"component destroyed",
         [&] {
             Object::Destroy(marker);
             // Destroy only marks the object; the revision is expected to change once the frame
             // has ended and the component is gone.
             runtime.Frame(0.02);
         }},
        {"node destroyed",
         [&] {
             Object::Destroy(&child);
             runtime.Frame(0.02);
         }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = Node::hierarchyRevision();
        change();
        EXPECT_NE(Node::hierarchyRevision(), before) << name;
    }
}

TEST(NodeTest, TransformVersionCountsMovesOfTheNodeOrAnAncestorOnly) {
    Runtime runtime;
    Node& parent = Node::Create("parent");
    Node& child = parent.AddChild("child");
    Node& sibling = parent.AddChild("sibling");
    (void)child.localToWorldMatrix();
    // The loop below reads the world matrix after each entry, before it compares versions. The
    // third entry makes two moves with no read between them, and the version must still differ
    // afterwards.
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"own position",
         [&] {
             child.setLocalPosition({1, 0, 0});
         }},
        {"parent's rotation", [&] { parent.setRotation(Euler(0, 30, 0)); }},
        {"two moves between reads",
         [&] {
             child.setLocalScale(Vector3(2.0f));
             child.setLocalPosition({2, 0, 0});
         }},
        {"new parent", [&] { child.SetParent(&sibling); }},
    };
    for (const auto& [name, move] : moves) {
        const std::uint32_t before = child.transformVersion();
        move();
        (void)child.localToWorldMatrix();
        EXPECT_NE(child.transformVersion(), before) << name;
    }
    const std::uint32_t settled = child.transformVersion();
    // A moving node outside the child's ancestors must not change its version, and neither must
    // asking for its position.
    Node::Create("elsewhere").setPosition({5, 0, 0});
    (void)child.position();
    EXPECT_EQ(child.transformVersion(), settled) << "reads and unrelated nodes leave it";
}

TEST(NodeTest, ComponentLookupFindsFinalClassesAndBasesAlike) {
    Runtime runtime;
    struct Base : Component {};
    struct Leaf final : Base {};
    struct Other final : Component {};
    Node& node = Node::Create("node");
    // Added first, so each lookup has to pass over a component of another type before it reaches
    // the leaf.
    node.AddComponent<Other>();
    Leaf& leaf = node.AddComponent<Leaf>();
    EXPECT_EQ(node.GetComponent<Leaf>(), &leaf);
    EXPECT_EQ(node.GetComponent<const Leaf>(), &leaf);
    // Asking for the base finds the derived component, though its exact type is different.
    EXPECT_EQ(node.GetComponent<Base>(), &leaf);
    EXPECT_EQ(node.GetComponents<Leaf>().size(), 1u);
    EXPECT_EQ(Node::Create("empty").GetComponent<Leaf>(), nullptr);
}

}  // namespace
}  // namespace engine
