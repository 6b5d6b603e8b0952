// The test stage and the car prefabs as the lobby and the race find them.
#include <gtest/gtest.h>

#include <map>

#include "content/cars/car_builder.hpp"
#include "content/stages/test_stage.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/waypoint/waypoint_circuit.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "vehicle/car_stabilizer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace content {
namespace {

using engine::Node;

// Each test gets a new fixture, and with it a runtime of its own in which physics, the cars and
// the test stage are registered but nothing is instantiated yet.
class StagePrefabTest : public ::testing::Test {
  protected:
    StagePrefabTest() {
        engine::InstallPhysics(runtime);
        RegisterCars(runtime.resources());
        // Stands in for the game's own trigger handling: it counts the triggers by kind. The box
        // collider must already be on the node, and set as a trigger, when this is called.
        RegisterTestStage(runtime.resources(), [this](Node& node, const TrackTrigger& trigger) {
            ++attached[trigger.kind];
            EXPECT_TRUE(node.GetComponent<engine::BoxCollider>()->isTrigger());
        });
    }
    engine::Runtime runtime;
    // Counts add up over every stage built in a test, so a test that checks totals should
    // instantiate the stage once.
    std::map<TrackTrigger::Kind, int> attached;
};

TEST_F(StagePrefabTest, TheStageHasTheRoundsGridWaypointsLightsAndTerrain) {
    Node* stage = engine::Instantiate("Stage/TestStage");
    ASSERT_NE(stage, nullptr);
    for (int round = 1; round <= 4; ++round) {
        Node* step = stage->Find("Step_" + std::to_string(round));
        ASSERT_NE(step, nullptr);
        EXPECT_FALSE(step->activeSelf()) << "the lobby activates the round it races";
        EXPECT_NE(step->Find("StartPositionRoot/8"), nullptr);
        EXPECT_NE(step->Find("FinishCamera"), nullptr);
    }
    for (const char* zone : {"DESERT_MORNING", "DESERT_NIGHT", "GRASSLAND_SUNSET", "GARAGE"})
        EXPECT_NE(stage->Find(std::string("Lights/") + zone), nullptr) << zone;
    EXPECT_EQ(stage->Find("Step_1/Track/Road")->tag(), "Terrain");
    EXPECT_EQ(stage->Find("Track/Ground/Ground_0")->tag(), "Terrain");

    Node* step = stage->Find("Step_2");
    // The round starts switched off, so it is activated before its waypoints are measured and a
    // ray is cast at its road.
    step->SetActive(true);
    auto* circuit = step->Find("Waypoint")->GetComponent<engine::WaypointCircuit>();
    ASSERT_NE(circuit, nullptr);
    // The circuit measures its own path through the waypoints, so it need only come within 5 m of
    // the layout's length.
    EXPECT_NEAR(circuit->length(), LayOut(TestTrack()).length, 5.0f);
    EXPECT_EQ(attached[TrackTrigger::Kind::Lap], 4) << "one lap line per round";
    // Six corners in each of four rounds make 24. Rounds that are still switched off count too, as
    // only Step_2 was activated.
    EXPECT_EQ(attached[TrackTrigger::Kind::CornerEnter], 4 * 6);

    // The grid stands on the road.
    engine::RaycastHit hit;
    const Node* slot = step->Find("StartPositionRoot/1");
    // Looks at most 5 m straight down from the slot. The test stops on a miss, because hit would
    // then hold nothing worth checking.
    ASSERT_TRUE(engine::Physics::Raycast(slot->position(), -engine::kUp, hit, 5.0f));
    EXPECT_EQ(hit.tag(), "Terrain");
    // The ground carries the same tag as the road, so the distance is what shows that the slot
    // stands exactly one ride height above the surface.
    EXPECT_NEAR(hit.distance, TrackLayout::kRideHeight, 0.01f);
}

TEST_F(StagePrefabTest, CarsHaveTheNodesAndPartsTheRaceUses) {
    for (const char* id : {"rally_bee", "buggy_buggy"}) {
        SCOPED_TRACE(id);
        Node* car = engine::Instantiate(std::string("Cars/") + id);
        ASSERT_NE(car, nullptr);
        // Takes what follows the first underscore: "rally_bee" gives "bee" and "buggy_buggy" gives
        // "buggy". The car's mesh node goes by this shorter name.
        const std::string name = std::string(id).substr(std::string(id).find('_') + 1);
        Node* body = car->Find("Mesh/" + name + "/Body");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->GetComponent<engine::MeshRenderer>(), nullptr);
        EXPECT_NE(car->Find("Helpers/CameraFocusPoint"), nullptr);
        ASSERT_NE(car->Find("Lights"), nullptr);
        EXPECT_EQ(car->Find("Lights")->childCount(), 3)
            << "the head light, the tail light and the light over the car";
        // The parts, in the order they update.
        const auto& parts = car->components();
        // Guards the fixed indices below. The order matters: the tracker comes ahead of the driver
        // that follows its target. Inserting a component among the first six shifts the rest and
        // fails here.
        ASSERT_GE(parts.size(), 7u);
        EXPECT_NE(dynamic_cast<engine::WaypointProgressTracker*>(parts[0].get()), nullptr);
        EXPECT_NE(dynamic_cast<CustomCarAIControl*>(parts[1].get()), nullptr);
        EXPECT_NE(dynamic_cast<CarStatsController*>(parts[2].get()), nullptr);
        EXPECT_NE(dynamic_cast<CustomCarController*>(parts[3].get()), nullptr);
        EXPECT_NE(dynamic_cast<engine::Rigidbody*>(parts[4].get()), nullptr);
        EXPECT_NE(dynamic_cast<engine::BoxCollider*>(parts[5].get()), nullptr);
        EXPECT_FALSE(car->GetComponent<CarStabilizer>()->enabled());
        EXPECT_EQ(car->GetComponentsInChildren<engine::WheelCollider>().size(), 4u);
        const auto* driver = car->GetComponent<CustomCarAIControl>();
        // Driver and tracker must share one target node from the start, as no frame has run for
        // this car yet.
        EXPECT_EQ(driver->m_Target.get(),
                  car->GetComponent<engine::WaypointProgressTracker>()->target.get());
        EXPECT_NE(driver->boostEffect.get(), nullptr);
        EXPECT_FALSE(driver->boostEffect->activeSelf());
        engine::Object::Destroy(car);
        // A frame of zero length lets the destruction take effect before the next car is made,
        // without advancing time.
        runtime.Frame(0.0);
    }
}

TEST_F(StagePrefabTest, ACarOnTheGridSettlesWithoutCreeping) {
    Node* stage = engine::Instantiate("Stage/TestStage");
    Node* step = stage->Find("Step_1");
    step->SetActive(true);
    for (const char* id : {"rally_bee", "buggy_buggy"}) {
        SCOPED_TRACE(id);
        Node* car = engine::Instantiate(std::string("Cars/") + id);
        // The first car is not removed, so the second needs a slot of its own or the two would
        // overlap.
        const Node* slot = step->Find(std::string(id) == "rally_bee" ? "StartPositionRoot/1"
                                                                     : "StartPositionRoot/2");
        car->SetPositionAndRotation(slot->position(), slot->rotation());
        // 100 steps of 0.02 s give the springs 2 s to come to rest before the position is noted.
        runtime.RunFrames(100, 0.02);
        const engine::Vector3 settled = car->position();
        EXPECT_NEAR(settled.y, slot->position().y, 0.06f)
            << "the springs rest near the ride height";
        runtime.RunFrames(250, 0.02);
        // After 5 s more (250 steps), the car may be no more than 5 mm from where it settled, in
        // any direction.
        EXPECT_LT(glm::distance(car->position(), settled), 0.005f);
        // An up vector with y above 0.999 means a lean of less than about 2.6 degrees.
        EXPECT_GT(car->up().y, 0.999f);
    }
}

TEST_F(StagePrefabTest, AWheelOverAnotherCarDoesNotStandOnIt) {
    // A wheel that stood on a car alongside met it at full compression, and the bump stop's
    // hundreds of kilonewtons flipped the car in one step.
    Node* stage = engine::Instantiate("Stage/TestStage");
    Node* step = stage->Find("Step_1");
    step->SetActive(true);
    const Node* slot = step->Find("StartPositionRoot/1");
    Node* below = engine::Instantiate("Cars/rally_bee");
    below->SetPositionAndRotation(slot->position(), slot->rotation());
    // One second for the lower car to settle, since the upper one is placed relative to where it
    // comes to rest.
    runtime.RunFrames(50, 0.02);
    // Close enough above that every wheel's reach ends inside the lower car's body.
    Node* above = engine::Instantiate("Cars/rally_bee");
    above->SetPositionAndRotation(below->position() + engine::Vector3(0.0f, 1.0f, 0.0f),
                                  below->rotation());
    // A single step, so the wheels are looked at before the upper car has moved far from its
    // place.
    runtime.RunFrames(1, 0.02);
    const auto* lowerBody = below->GetComponent<engine::BoxCollider>();
    for (const engine::WheelCollider* wheel :
         above->GetComponentsInChildren<engine::WheelCollider>()) {
        engine::WheelHit hit;
        wheel->GetGroundHit(hit);
        // The wheel may well have found the road; only contact with the lower car's body counts as
        // a failure.
        EXPECT_NE(hit.collider, lowerBody) << wheel->node().name();
    }
}

}  // namespace
}  // namespace content
