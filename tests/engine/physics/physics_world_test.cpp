/*
 * Checks the physics world through the components and calls a game would use: bodies, colliders,
 * raycasts, triggers, collision callbacks and scene loads. Most tests set up nodes with the
 * fixture's helpers, step the runtime for a set time and compare the outcome with figures worked
 * out by hand. The last ones load scenes one after another, to show that nothing of an earlier
 * scene changes a later one and that built mesh shapes are shared and let go as they should be.
 */
#include "engine/physics/physics_world.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "tests/support/run_seconds.hpp"
#include "tests/support/temp_directory.hpp"

namespace engine {
namespace {

/// A flat 10 m x 10 m square of two triangles at `height`.
std::shared_ptr<TriangleMesh> Square(float height) {
    auto mesh = std::make_shared<TriangleMesh>();
    mesh->vertices = {
        {-5.0f, height, -5.0f}, {5.0f, height, -5.0f}, {-5.0f, height, 5.0f}, {5.0f, height, 5.0f}};
    // Both triangles are wound to face up: for 0, 2, 1 the edges (0, 0, 10) and (10, 0, 0) have
    // the cross product (0, 100, 0). The downward rays of the tests therefore meet front faces.
    mesh->indices = {0, 2, 1, 1, 2, 3};
    return mesh;
}

class PhysicsWorldTest : public ::testing::Test {
  protected:
    // The runtime member is already built when this body runs, so physics is installed before any
    // test creates a node.
    PhysicsWorldTest() { InstallPhysics(runtime); }

    Node& Ground(const std::string& tag = "Terrain") {
        Node& ground = Node::Create("Ground");
        ground.setTag(tag);
        // The box is 1 m high and centred at -0.5, which puts its top at y = 0. Expected heights
        // in the tests count from there.
        ground.setPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
        return ground;
    }
    Node& Crate(const Vector3& at, float mass = 10.0f) {
        Node& crate = Node::Create("Crate");
        crate.setPosition(at);
        // The collider keeps its default size, a 1 m cube: a crate at rest on the ground has its
        // centre at y = 0.5.
        crate.AddComponent<BoxCollider>();
        crate.AddComponent<Rigidbody>().setMass(mass);
        return crate;
    }
    void Seconds(float seconds) { RunSeconds(runtime, seconds); }

    Runtime runtime;
};

TEST_F(PhysicsWorldTest, ADroppedBoxComesToRestOnTheGround) {
    Ground();
    Node& crate = Crate({0.0f, 3.0f, 0.0f});
    Seconds(3.0f);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(crate.GetComponent<Rigidbody>()->velocity()), 0.05f);
}

TEST_F(PhysicsWorldTest, KinematicBodiesFollowTheirNodeAndIgnoreGravity) {
    Ground();
    Node& crate = Crate({0.0f, 3.0f, 0.0f});
    auto& body = *crate.GetComponent<Rigidbody>();
    body.setIsKinematic(true);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(crate.position().y, 3.0f);
    // Moved while still kinematic and released at once, with no frame between, so the body must
    // take up the node's new place when it turns dynamic. The x check at the end would fail if it
    // went on from the old one.
    crate.setPosition({5.0f, 2.0f, 0.0f});
    body.setIsKinematic(false);
    body.AddForce({0.0f, 0.0f, 25.0f}, ForceMode::Acceleration);
    runtime.Frame(0.02);
    EXPECT_NEAR(body.velocity().z, 0.5f, 1e-4f) << "an acceleration for one 0.02 s step";
    EXPECT_NEAR(crate.position().x, 5.0f, 1e-4f);
}

TEST_F(PhysicsWorldTest, ForceModesScaleByMassOrNot) {
    struct Case {
        ForceMode mode;
        float heavyVelocity;  // of a 4 kg body after one fixed step, pushed with 8
    };
    // Force and Impulse are divided by the 4 kg mass, while Force and Acceleration act for one
    // 0.02 s step. A push of 8 thus gives 0.04, 0.16, 2 and 8 m/s in the order listed.
    for (const Case& c :
         {Case{ForceMode::Force, 8.0f / 4.0f * 0.02f}, Case{ForceMode::Acceleration, 8.0f * 0.02f},
          Case{ForceMode::Impulse, 8.0f / 4.0f}, Case{ForceMode::VelocityChange, 8.0f}}) {
        Node& crate = Crate({0.0f, 10.0f, 0.0f}, 4.0f);
        auto& body = *crate.GetComponent<Rigidbody>();
        body.setUseGravity(false);
        runtime.Frame(0.02);
        body.AddForce({8.0f, 0.0f, 0.0f}, c.mode);
        runtime.Frame(0.02);
        EXPECT_NEAR(body.velocity().x, c.heavyVelocity, 1e-3f) << static_cast<int>(c.mode);
        Object::Destroy(&crate);
        // A frame of no length lets the destroyed crate go without moving time on, before the next
        // case puts its own in the same spot.
        runtime.Frame(0.0);
    }
}

TEST_F(PhysicsWorldTest, FrozenRotationAxesDoNotTurn) {
    Node& crate = Crate({0.0f, 10.0f, 0.0f});
    auto& body = *crate.GetComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setConstraints(kFreezeRotationY);
    runtime.Frame(0.02);
    body.AddTorque({5.0f, 5.0f, 0.0f}, ForceMode::VelocityChange);
    // Read with no frame between, so the velocity change must show at once, with the frozen axis
    // already taken out.
    EXPECT_FLOAT_EQ(body.angularVelocity().y, 0.0f);
    EXPECT_NEAR(body.angularVelocity().x, 5.0f, 1e-4f);
    body.setConstraints(kConstraintsNone);
    body.AddTorque({0.0f, 2.0f, 0.0f}, ForceMode::VelocityChange);
    runtime.Frame(0.02);
    // The bound lies below the 2 that was added, to leave room for what the step takes off.
    EXPECT_GT(body.angularVelocity().y, 1.5f);
}

TEST_F(PhysicsWorldTest, CentreOfMassShiftsWhereTheBodyTurns) {
    Node& crate = Crate({0.0f, 10.0f, 0.0f});
    auto& body = *crate.GetComponent<Rigidbody>();
    body.setUseGravity(false);
    // With drag the body would slow down and fall short of the quarter turn that the figures below
    // rely on.
    body.setAngularDrag(0.0f);
    body.setCenterOfMass({0.0f, 0.0f, 2.0f});
    runtime.Frame(0.02);
    EXPECT_NEAR(body.worldCenterOfMass().z, 2.0f, 1e-5f);
    // A quarter turn in one second. The offset from the centre of mass to the node, (0, 0, -2),
    // turns into (-2, 0, 0), while the centre itself stays at z = 2.
    body.setAngularVelocity({0.0f, 3.14159265f / 2.0f, 0.0f});
    Seconds(1.0f);
    // A quarter turn about the centre of mass carries the node's origin from (0, 0) to (-2, 2).
    EXPECT_NEAR(crate.position().x, -2.0f, 0.05f);
    EXPECT_NEAR(crate.position().z, 2.0f, 0.05f);
}

TEST_F(PhysicsWorldTest, RaycastReportsTheNearestSurfaceAndItsTag) {
    Ground();
    // Kinematic, so that the frame below does not let it fall. Its top is at 5.5, which is 14.5
    // below the ray's start at 20.
    Crate({0.0f, 5.0f, 0.0f}).GetComponent<Rigidbody>()->setIsKinematic(true);
    runtime.Frame(0.02);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0.0f, 20.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.node->name(), "Crate");
    EXPECT_NEAR(hit.distance, 14.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
    EXPECT_NE(hit.rigidbody, nullptr);
    // From inside the crate the ray leaves it and finds the ground.
    ASSERT_TRUE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.tag(), "Terrain");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, 4.0f))
        << "too short to reach the ground";
    // Upwards there is only the crate the ray starts in, and that does not count as a hit.
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, hit));
}

TEST_F(PhysicsWorldTest, RaycastSkipsTriggersAndMaskedLayersUnlessAsked) {
    Ground();
    Node& volume = Node::Create("Volume");
    volume.setPosition({0.0f, 2.0f, 0.0f});
    volume.setLayer(3);
    volume.AddComponent<BoxCollider>().setIsTrigger(true);
    RaycastHit hit;
    // No frame has run yet: a collider can be hit by rays as soon as it is set up.
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(hit.node->name(), "Ground");
    RaycastQuery query;
    query.hitTriggers = true;
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, query));
    EXPECT_EQ(hit.node->name(), "Volume");
    // Clears the bit of the volume's layer, so the mask leaves it out even though triggers are
    // asked for.
    query.layerMask = ~(1u << 3);
    ASSERT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit, query));
    EXPECT_EQ(hit.node->name(), "Ground");
}

// Physics is not installed here, so the components and the static raycast must cope without a
// world. The velocity comes back unchanged after a frame, with no gravity added.
TEST(PhysicsWithoutWorld, RaysHitNothingAndBodiesKeepTheirValues) {
    Runtime runtime;
    Node& node = Node::Create("n");
    node.AddComponent<BoxCollider>();
    auto& body = node.AddComponent<Rigidbody>();
    body.setVelocity({1.0f, 2.0f, 3.0f});
    runtime.Frame(0.02);
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    EXPECT_EQ(body.velocity(), Vector3(1.0f, 2.0f, 3.0f));
}

/// Records the physics callbacks its node receives.
class Listener : public Component {
  public:
    std::vector<std::string> events;
    void OnTriggerEnter(Collider& other) override {
        events.push_back("enter " + other.node().name());
    }
    void OnTriggerExit(Collider& other) override {
        events.push_back("exit " + other.node().name());
    }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("hit " + c.node->name());
        // A collision without contacts gives a zero normal, which fails a test's check instead of
        // reading the front of an empty list.
        lastNormal = c.contacts.empty() ? Vector3(0.0f) : c.contacts.front().normal;
    }
    // Stay calls come step after step, so only the last name is kept; in `events` they would swamp
    // the enter and exit entries that tests compare exactly.
    void OnCollisionStay(const Collision& c) override { lastStay = c.node->name(); }
    Vector3 lastNormal{0.0f};
    std::string lastStay;
};

TEST_F(PhysicsWorldTest, TriggersReportEnterAndExitOnBothSides) {
    Node& gate = Node::Create("Gate");
    gate.AddComponent<BoxCollider>().setIsTrigger(true);
    auto& gateEvents = gate.AddComponent<Listener>();
    Node& crate = Crate({0.0f, 0.0f, -5.0f});
    auto& crateEvents = crate.AddComponent<Listener>();
    auto& body = *crate.GetComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setVelocity({0.0f, 0.0f, 10.0f});
    // Gate and crate are 1 m cubes, so they overlap while the crate's z is between -1 and 1. From
    // -5 at 10 m/s it enters after 0.4 s and leaves after 0.6 s: the checks at 0.3, 0.5 and 1.0 s
    // fall before, inside and after.
    Seconds(0.3f);
    EXPECT_TRUE(gateEvents.events.empty());
    Seconds(0.2f);
    EXPECT_EQ(gateEvents.events, std::vector<std::string>{"enter Crate"});
    EXPECT_EQ(crateEvents.events, std::vector<std::string>{"enter Gate"});
    Seconds(0.5f);
    EXPECT_EQ(gateEvents.events, (std::vector<std::string>{"enter Crate", "exit Crate"}));
    EXPECT_TRUE(crateEvents.lastStay.empty()) << "triggers make no collision calls";
}

TEST_F(PhysicsWorldTest, AColliderLeavingByDisableOrDestroyExitsAtOnce) {
    Node& zone = Node::Create("Zone");
    zone.AddComponent<BoxCollider>().setSize({10.0f, 10.0f, 10.0f});
    zone.GetComponent<BoxCollider>()->setIsTrigger(true);
    auto& events = zone.AddComponent<Listener>();
    Node& crate = Crate({0.0f, 0.0f, 0.0f});
    crate.GetComponent<Rigidbody>()->setUseGravity(false);
    runtime.Frame(0.02);
    ASSERT_EQ(events.events, std::vector<std::string>{"enter Crate"});
    crate.GetComponent<BoxCollider>()->setEnabled(false);
    // Checked with no frame between: disabling sends the exit from within the call. Entering again
    // takes a step, hence the frame after enabling.
    EXPECT_EQ(events.events.back(), "exit Crate");
    crate.GetComponent<BoxCollider>()->setEnabled(true);
    runtime.Frame(0.02);
    EXPECT_EQ(events.events.back(), "enter Crate");
    Object::Destroy(&crate);
    runtime.Frame(0.02);
    EXPECT_EQ(events.events.back(), "exit Crate");
    // Two enters and two exits, so neither the disabling nor the destroying was reported twice.
    EXPECT_EQ(events.events.size(), 4u);
}

TEST_F(PhysicsWorldTest, CollisionsReportTheOtherBodyEveryStep) {
    Ground();
    // Starts 0.05 above its resting height, so it lands softly. The single "hit" expected after a
    // second means that lying on the ground does not count as a new collision.
    Node& crate = Crate({0.0f, 0.55f, 0.0f});
    auto& events = crate.AddComponent<Listener>();
    Seconds(1.0f);
    EXPECT_EQ(events.events, std::vector<std::string>{"hit Ground"});
    EXPECT_NEAR(events.lastNormal.y, 1.0f, 1e-3f) << "the normal pushes the receiver away";
    // Emptied first, so that the name can only come from the one frame that follows.
    events.lastStay.clear();
    runtime.Frame(0.02);
    EXPECT_EQ(events.lastStay, "Ground");
}

TEST_F(PhysicsWorldTest, IgnoredLayersPassThroughEachOther) {
    Node& ground = Ground();
    ground.setLayer(2);
    Node& crate = Crate({0.0f, 2.0f, 0.0f});
    crate.setLayer(5);
    Physics::world()->IgnoreLayerCollision(2, 5);
    Seconds(1.0f);
    // The ground reaches down to y = -1, so the crate's centre has passed right through it; held
    // up, it would rest at 0.5.
    EXPECT_LT(crate.position().y, -1.0f);
}

TEST_F(PhysicsWorldTest, MeshSeamsDoNotBumpASlidingBox) {
    // A strip of 1 m squares: every square boundary is an internal edge.
    auto mesh = std::make_shared<TriangleMesh>();
    for (int i = 0; i <= 40; ++i) {
        mesh->vertices.push_back({-2.0f, 0.0f, static_cast<float>(i)});
        mesh->vertices.push_back({2.0f, 0.0f, static_cast<float>(i)});
    }
    for (std::uint32_t i = 0; i < 40; ++i) {
        // Row i holds vertices 2i and 2i + 1, at x = -2 and x = 2. For i = 3 the corners are 6, 7,
        // 8 and 9, giving the triangles 6, 8, 7 and 7, 8, 9, both facing up.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        mesh->indices.insert(mesh->indices.end(), {a, c, b, b, c, d});
    }
    Node& road = Node::Create("Road");
    road.AddComponent<MeshCollider>().setMesh(mesh);
    PhysicMaterial ice{"ice", 0.0f, 0.0f};
    Node& crate = Crate({0.0f, 0.5f, 1.0f});
    crate.GetComponent<BoxCollider>()->setMaterial(std::make_shared<PhysicMaterial>(ice));
    road.GetComponent<MeshCollider>()->setMaterial(std::make_shared<PhysicMaterial>(ice));
    auto& body = *crate.GetComponent<Rigidbody>();
    // Lets the crate settle first, so that its landing is not measured as a bump.
    Seconds(0.5f);
    body.setVelocity({0.0f, 0.0f, 20.0f});
    float highest = 0.0f;
    // 75 frames of 0.02 s at 20 m/s are 30 m, from z = 1 to about 31, which stays on the 40 m
    // strip.
    for (int i = 0; i < 75; ++i) {
        runtime.Frame(0.02);
        highest = std::max(highest, std::abs(body.velocity().y));
    }
    // Guards the check below: a crate that had stuck would show no vertical speed either. Past z =
    // 25 it has crossed more than twenty seams.
    EXPECT_GT(crate.position().z, 25.0f);
    EXPECT_LT(highest, 0.2f) << "vertical speed picked up at the seams";
}

TEST_F(PhysicsWorldTest, LoadingASceneEmptiesTheWorldOfItsBodies) {
    runtime.scenes().Register("A", [this](Scene&) {
        Ground();
        Crate({0.0f, 1.0f, 0.0f});
    });
    runtime.scenes().Register("B", [](Scene&) {});
    runtime.scenes().LoadSceneNow("A");
    runtime.Frame(0.02);
    RaycastHit hit;
    EXPECT_TRUE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
    runtime.scenes().LoadSceneNow("B");
    // No frame runs after the load, so the old scene's bodies must be gone by the time
    // LoadSceneNow returns.
    EXPECT_FALSE(Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
}

// A scene of crates piled and knocked into one another (many touching pairs, so Bullet's pair
// order matters), as a race's cars are; `Run` gives every crate's pose bit for bit after two
// seconds.
class Pile {
  public:
    Pile(Runtime& runtime, const std::string& scene, int crates) : runtime_(runtime) {
        // The registered builder holds this Pile by pointer, so the scene may be loaded only while
        // the Pile lives. Here that happens on the next line, and `crates_` is filled before the
        // constructor ends.
        runtime.scenes().Register(scene, [this, crates](Scene&) { Build(crates); });
        runtime.scenes().LoadSceneNow(scene);
    }
    std::vector<float> Run() {
        RunSeconds(runtime_, 2.0f);
        std::vector<float> poses;
        for (const Node* crate : crates_) {
            const Vector3 p = crate->position();
            const Quaternion q = crate->rotation();
            // Seven numbers a crate, in the order the crates were created, so eight crates give
            // 56.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
        return poses;
    }

  private:
    void Build(int crates) {
        Node& ground = Node::Create("Ground");
        ground.setPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().setSize({100.0f, 1.0f, 100.0f});
        for (int i = 0; i < crates; ++i) {
            Node& crate = Node::Create("Crate");
            // Crates start 0.1 m apart in height and shifted sideways by turns, so they land off
            // centre and topple into each other. Crate 4, for example, starts at (0.3, 5.0, 0.0).
            crate.setPosition({0.3f * static_cast<float>(i % 3),
                               0.6f + 1.1f * static_cast<float>(i),
                               0.2f * static_cast<float>(i % 2)});
            crate.AddComponent<BoxCollider>();
            crate.AddComponent<Rigidbody>().setMass(10.0f);
            crates_.push_back(&crate);
        }
    }

    Runtime& runtime_;
    // Not owned: the nodes belong to the loaded scene, so Run must be called before another scene
    // is loaded.
    std::vector<Node*> crates_;
};

TEST(PhysicsAfterAScene, ASceneRunsExactlyAsInANewWorldWhateverRanBefore) {
    std::vector<float> fresh;
    {
        Runtime runtime;
        InstallPhysics(runtime);
        fresh = Pile(runtime, "Pile", 8).Run();
    }
    Runtime runtime;
    InstallPhysics(runtime);
    (void)Pile(runtime, "Before", 12).Run();
    // Compares the floats exactly, with no tolerance, so a difference in the last bit of one pose
    // fails. Only the scene run before differs between the two runs.
    EXPECT_EQ(Pile(runtime, "Pile", 8).Run(), fresh) << "after a scene of twelve crates";
}

// A mesh's collision shape is built once and shared across scene loads: a reload, another scale
// and a new mesh in the old one's place each collide where their own triangles are.
TEST_F(PhysicsWorldTest, MeshCollidersAcrossSceneLoadsHitTheirOwnTriangles) {
    std::shared_ptr<TriangleMesh> mesh = Square(1.0f);
    float scale = 1.0f;
    // `mesh` and `scale` are captured by reference, so each load builds the road from their values
    // at that moment; the changes below take effect with the next load.
    runtime.scenes().Register("Road", [&](Scene&) {
        Node& road = Node::Create("Road");
        road.setLocalScale(Vector3(scale));
        road.AddComponent<MeshCollider>().setMesh(mesh);
    });
    const auto heightHit = [&] {
        runtime.scenes().LoadSceneNow("Road");
        runtime.Frame(0.02);
        RaycastHit hit;
        // A miss gives -100, far from the heights expected, so it fails the check like a wrong
        // height.
        return Physics::Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit) ? hit.point.y
                                                                               : -100.0f;
    };
    EXPECT_NEAR(heightHit(), 1.0f, 1e-4f);
    EXPECT_NEAR(heightHit(), 1.0f, 1e-4f) << "reloaded";
    scale = 2.0f;
    EXPECT_NEAR(heightHit(), 2.0f, 1e-4f) << "the same mesh scaled";
    scale = 1.0f;
    mesh = Square(3.0f);
    EXPECT_NEAR(heightHit(), 3.0f, 1e-4f) << "a new mesh";
}

// A stage keeps every round's triangles while only one round has colliders: the others' shapes
// go, and the triangles still in the world keep theirs across a scene load (a shape built again
// is written to the folder again, so the files written count the shapes built).
TEST(PhysicsShapeCache, ShapesOfMeshesNoColliderHasAreLetGoAndTheOthersKept) {
    // Declared before the runtime, so the folder is still there while the runtime shuts down.
    const TempDirectory folder;
    Runtime runtime;
    InstallPhysics(runtime, {.shapeCacheFolder = folder.path()});
    const std::shared_ptr<TriangleMesh> ground = Square(0.0f);
    // Holds both roads' triangles for the whole test, so a shape can't be let go merely because
    // its mesh was freed: what counts is whether a collider still has the mesh.
    const std::vector<std::shared_ptr<TriangleMesh>> rounds = {Square(1.0f), Square(2.0f)};
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        // `i` is captured by value, since the builder runs after the loop has ended.
        runtime.scenes().Register("Round" + std::to_string(i), [&, i](Scene&) {
            Node::Create("Ground").AddComponent<MeshCollider>().setMesh(ground);
            Node::Create("Road").AddComponent<MeshCollider>().setMesh(rounds[i]);
        });
    }
    const auto filesWrittenBy = [&](const std::string& scene) {
        // Removes the folder itself with its files, so a shape that was let go has to be built and
        // written again; it can't be read back.
        std::filesystem::remove_all(folder.path());
        runtime.scenes().LoadSceneNow(scene);
        runtime.Frame(0.02);
        // When nothing is written the folder may not exist. With an error code the iterator then
        // becomes the end iterator instead of throwing, and the count is 0.
        std::error_code none;
        const auto files = std::filesystem::directory_iterator(folder.path(), none);
        return std::distance(begin(files), end(files));
    };
    // Ground and first road are both new. After that a switch of rounds builds just the road that
    // comes in.
    EXPECT_EQ(filesWrittenBy("Round0"), 2);
    EXPECT_EQ(filesWrittenBy("Round1"), 1) << "the ground is kept";
    EXPECT_EQ(filesWrittenBy("Round0"), 1) << "the first road was let go, the ground kept";
    EXPECT_EQ(filesWrittenBy("Round0"), 0) << "a reload keeps both";
}

}  // namespace
}  // namespace engine
