// Display cars for the lobby, shop and tuning screens, built from the race car models.
#include <gtest/gtest.h>

#include <stdexcept>

#include "content/cars/show_car.hpp"
#include "engine/core/format.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/waypoint/waypoint_progress_tracker.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "tests/support/memory_save.hpp"
#include "vehicle/car_stabilizer.hpp"
#include "vehicle/car_stats_controller.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace content {
namespace {

using engine::Node;

// Gives each test its own runtime, with cars installed and a stand to build on. The stand is
// moved, turned and put on layer 9 so that a car left at the origin or on another layer is
// noticed.
class ShowCarTest : public ::testing::Test {
  protected:
    ShowCarTest() {
        engine::InstallMemorySave(runtime);
        engine::InstallPhysics(runtime);
        InstallCars(runtime);
        // The scene's builder adds nothing, so the fixture itself creates just the stand.
        runtime.scenes().Register("Lobby", [](engine::Scene&) {});
        runtime.scenes().LoadSceneNow("Lobby");
        stand = &Node::Create("RenderRoot");
        stand->setPosition({40.0f, 2.0f, -7.0f});
        stand->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
        stand->setLayer(9);
    }
    /// A static car the fresh profile has not unlocked.
    static const CarData& LockedCar() {
        // Takes the first locked car in list order. It throws when there is none, because a
        // reference cannot stand for "not found".
        for (const auto& car : StaticGameData::carDataList())
            if (!car->unlock())
                return *car;
        throw std::logic_error("every car is unlocked");
    }
    /// The body's paint, registered as the decal material of `car`'s selected decal.
    std::shared_ptr<engine::Material> RegisterPaint(const CarData& car) {
        // The key joins car id, decal name and decal level, and must match the one used when the
        // car is built. Register the paint before creating the car, or the model's own paint is
        // used.
        auto paint = engine::Material::Create("Standard", engine::Color{0.9f, 0.2f, 0.1f, 1.0f});
        runtime.resources().Add(engine::Format("CarMaterial/{0}_{1}_{2}", car.carId(),
                                               car.selectedDecal()->decalName, car.decalLevel()),
                                paint);
        return paint;
    }
    // The model sits under Mesh in a node named after the car, so the data passed must belong to
    // the car that was built.
    static engine::Material& Body(Node& car, const CarData& data) {
        return *car.Find("Mesh/" + data.name + "/Body")
                    ->GetComponent<engine::MeshRenderer>()
                    ->material();
    }
    // The defaults are the values of ungreyed paint, so a material without these settings reads as
    // coloured. Exact comparison is meant: both values must be precisely those that greying
    // writes.
    static bool Grey(const engine::Material& paint) {
        return paint.GetFloat("_Colorscale", 1.0f) == 0.0f &&
               paint.GetFloat("_Grayscale", 0.0f) == 0.3f;
    }

    engine::Runtime runtime;
    Node* stand = nullptr;
};

// Builds three cars from two paints: an owned one, a locked one, and the same locked one with the
// last argument true. The two locked cars share a decal, so greying one must reach neither the
// other nor the registered material.
TEST_F(ShowCarTest, LockedCarsAreGreyAndUnlockedOnesKeepTheirColours) {
    const CarData& owned = *GameManager::instance()->GetSelectedUserCar();
    const CarData& locked = LockedCar();
    const auto ownedPaint = RegisterPaint(owned);
    const auto lockedPaint = RegisterPaint(locked);

    Node* ownedCar = GameManager::CreateShowCarObject(*stand, owned);
    Node* lockedCar = GameManager::CreateShowCarObject(*stand, locked);
    Node* garageCar = GameManager::CreateShowCarObject(*stand, locked, true);
    ASSERT_NE(ownedCar, nullptr);
    ASSERT_NE(lockedCar, nullptr);
    ASSERT_NE(garageCar, nullptr);
    EXPECT_FALSE(Grey(Body(*ownedCar, owned)));
    EXPECT_TRUE(Grey(Body(*lockedCar, locked)));
    EXPECT_FALSE(Grey(Body(*garageCar, locked))) << "the garage shows a locked car in colour";
    // Greying works through the two shader values alone; the paint's base colour carries over to
    // the copy.
    EXPECT_EQ(Body(*lockedCar, locked).color, lockedPaint->color);
    EXPECT_NE(&Body(*lockedCar, locked), lockedPaint.get()) << "an own copy of the decal paint";
    EXPECT_NE(&Body(*garageCar, locked), &Body(*lockedCar, locked));
    EXPECT_FALSE(Grey(*lockedPaint)) << "the shared decal material stays as it was";
    EXPECT_NE(&Body(*ownedCar, owned), ownedPaint.get());
}

TEST_F(ShowCarTest, DisplayCarsStandOnTheirRootWithoutDrivingParts) {
    const CarData& locked = LockedCar();
    Node* car = GameManager::CreateShowCarObject(*stand, locked);
    ASSERT_NE(car, nullptr);
    // Lets a few frames pass so that parts whose removal waits for the end of a frame are gone
    // before the checks.
    runtime.RunFrames(3, 0.02);

    EXPECT_EQ(car->parent(), stand);
    EXPECT_EQ(stand->children().size(), 1u) << "nothing is left of the build";
    // The stand is away from the origin, so matching world positions show that the car was placed
    // relative to it.
    EXPECT_NEAR(glm::distance(car->position(), stand->position()), 0.0f, 1e-4f);
    EXPECT_EQ(car->localScale(), engine::Vector3(1.0f));
    // The dot product with the identity rotation is 1 when the car has no turn of its own and
    // simply follows the stand's 90 degrees.
    EXPECT_NEAR(glm::dot(car->localRotation(), engine::Quaternion(1, 0, 0, 0)), 1.0f, 1e-6f);
    for (const char* part : {"WheelColliders", "Lights", "Helpers", "BoostEffect"})
        EXPECT_EQ(car->Find(part), nullptr) << part;
    EXPECT_EQ(car->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_EQ(car->GetComponent<engine::BoxCollider>(), nullptr);
    EXPECT_EQ(car->GetComponent<engine::WaypointProgressTracker>(), nullptr);
    EXPECT_EQ(car->GetComponent<CustomCarController>(), nullptr);
    EXPECT_EQ(car->GetComponent<CustomCarAIControl>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarStatsController>(), nullptr);
    EXPECT_EQ(car->GetComponent<CarStabilizer>(), nullptr);
    ASSERT_NE(car->Find("Mesh/" + locked.name + "/Wheel_FL"), nullptr);
    // The layer must reach the whole model, so the root, the Mesh node and the body are each
    // compared with the stand's 9.
    for (Node* node : {car, car->Find("Mesh"), car->Find("Mesh/" + locked.name + "/Body")})
        EXPECT_EQ(node->layer(), 9) << node->name();
    EXPECT_TRUE(Grey(Body(*car, locked))) << "without a decal material the model's paint greys";
}

// Covers two ways to get null: a model name that does not exist, and no createShowCar hook to do
// the building.
TEST_F(ShowCarTest, UnknownModelsAndMissingContentBuildNothing) {
    EXPECT_EQ(GameManager::CreateShowCarObject(*stand, "rally_nothing", "nothing", "red", 1, true),
              nullptr);
    // The hook belongs to this test's runtime, so clearing it does not carry over to the other
    // tests.
    GameEventHooks::Of(runtime).createShowCar = nullptr;
    EXPECT_EQ(GameManager::CreateShowCarObject(*stand, LockedCar()), nullptr);
    runtime.Frame(0.02);
    // A failed build must also leave no half-made node under the stand, checked after a frame has
    // run.
    EXPECT_TRUE(stand->children().empty());
}

}  // namespace
}  // namespace content
