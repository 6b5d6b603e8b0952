// The twenty car models and their paints, as the lobby, the race and the garage screens use them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "content/cars/car_builder.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/tween.hpp"
#include "game/car_data.hpp"
#include "game/static_game_data.hpp"
#include "tests/support/memory_save.hpp"
#include "vehicle/custom_brake_light.hpp"
#include "vehicle/custom_car_controller.hpp"
#include "vehicle/custom_mudguard.hpp"
#include "vehicle/custom_wheel_effect.hpp"

namespace content {
namespace {

// Each test gets a fresh runtime with an in-memory save, physics and the registered car resources.
// The "Garage" scene has an empty builder, so the cars a test instantiates are the only content.
class CarModelsTest : public ::testing::Test {
  protected:
    CarModelsTest() {
        engine::InstallMemorySave(runtime);
        engine::InstallPhysics(runtime);
        RegisterCars(runtime.resources());
        runtime.scenes().Register("Garage", [](engine::Scene&) {});
        runtime.scenes().LoadSceneNow("Garage");
    }
    engine::Runtime runtime;
};

TEST_F(CarModelsTest, EveryCarHasTheNodesTheLobbyAndTheRaceLookUp) {
    for (const auto& car : StaticGameData::carDataList()) {
        SCOPED_TRACE(car->carId());
        engine::Node* model = engine::Instantiate("Cars/" + car->carId());
        ASSERT_NE(model, nullptr);
        // One physics-sized frame runs before the checks, so what they read is the car after it
        // has started and not just after it was built.
        runtime.RunFrames(1, 0.02);
        engine::Node* body = model->Find("Mesh/" + car->name + "/Body");
        ASSERT_NE(body, nullptr);
        EXPECT_NE(body->GetComponent<engine::MeshRenderer>(), nullptr);
        // The tweener must be present yet disabled: a missing one would leave the race nothing to
        // switch on, and an enabled one would shake the car in the lobby.
        const auto* tween = body->GetComponent<engine::ui::Tweener>();
        ASSERT_NE(tween, nullptr);
        EXPECT_FALSE(tween->enabled()) << "the race switches the body's shudder on";
        EXPECT_NE(model->Find("Helpers/CameraFocusPoint"), nullptr);
        engine::Node* lights = model->Find("Lights");
        ASSERT_NE(lights, nullptr);
        // The argument true takes in inactive nodes. Without it the search would skip the head
        // lights, which are expected to be switched off, and the loop below would check nothing.
        EXPECT_FALSE(lights->GetComponentsInChildren<engine::Light>(true).empty());
        for (const auto* light : lights->GetComponentsInChildren<engine::Light>(true))
            EXPECT_FALSE(light->node().activeSelf()) << "head lights wait for the lobby";
        EXPECT_NE(lights->Find("HeadLight/HeadLightGlow"), nullptr) << "lit with the beam";
        const auto* brake = body->Find("BrakeLight");
        ASSERT_NE(brake, nullptr);
        EXPECT_NE(brake->GetComponent<CustomBrakeLight>(), nullptr);
        EXPECT_TRUE(brake->GetComponent<engine::MeshRenderer>()->enabled()) << "lit once started";

        const auto* controller = model->GetComponent<CustomCarController>();
        // Wheels 0 and 1 are the front pair, 2 and 3 the back pair. Each wheel must have exactly
        // one of the two particle effects, so an effect on the wrong axle fails as well as a
        // missing one.
        for (std::size_t i = 0; i < 4; ++i) {
            const CustomWheelEffect* effect = controller->m_WheelEffects[i].get();
            ASSERT_NE(effect, nullptr);
            EXPECT_EQ(static_cast<bool>(effect->skidParticles), i >= 2) << "smoke at the back";
            EXPECT_EQ(static_cast<bool>(effect->steeringParticle), i < 2) << "spray in front";
            EXPECT_TRUE(effect->SkidTrailTemplate);
            EXPECT_NE(controller->m_WheelMeshes[i].get(), nullptr);
        }
        for (const auto* guard : model->GetComponentsInChildren<CustomMudguard>(true))
            EXPECT_EQ(guard->carController.get(), controller);
        // Destroying a node leaves it pending, so a frame is run to let the old car go before the
        // next one is built.
        engine::Object::Destroy(model);
        runtime.RunFrames(1, 0.02);
    }
}

TEST_F(CarModelsTest, ACarDrawsInAHandfulOfCallsAndEachHasItsOwnShape) {
    // One entry per distinct car shape. Two cars with the same triple collapse into one entry,
    // which the size comparison at the end detects.
    std::set<std::tuple<int, int, int>> shapes;
    for (const auto& car : StaticGameData::carDataList()) {
        SCOPED_TRACE(car->carId());
        engine::Node* model = engine::Instantiate("Cars/" + car->carId());
        ASSERT_NE(model, nullptr);
        int drawn = 0;
        // Here false leaves out inactive nodes, and disabled renderers are not counted either, so
        // the total is what would really be drawn.
        for (const auto* renderer : model->GetComponentsInChildren<engine::MeshRenderer>(false))
            drawn += renderer->enabled() ? 1 : 0;
        EXPECT_LE(drawn, 8) << "body, brake light, four wheels and at most two guards";
        const auto& mesh =
            *model->Find("Mesh/" + car->name + "/Body")->GetComponent<engine::MeshRenderer>()->mesh;
        EXPECT_EQ(mesh.subMeshCount(), 1) << "one paint material, one call";
        // Three indices make one triangle, so this caps a body at fewer than 3000 triangles.
        EXPECT_LT(mesh.indices.size() / 3, 3000u);
        // The cast below drops the fraction, so tiny differences do not count as another shape: an
        // extent of 0.71 gives 14.2 and one of 0.74 gives 14.8, and both become 14.
        const engine::Vector3 size = mesh.bounds().extents * 20.0f;  // in 5 cm steps
        shapes.insert({static_cast<int>(mesh.indices.size()), static_cast<int>(size.y),
                       static_cast<int>(size.z)});
        engine::Object::Destroy(model);
        runtime.RunFrames(1, 0.02);
    }
    EXPECT_EQ(shapes.size(), StaticGameData::carDataList().size());
}

TEST_F(CarModelsTest, EveryDecalOfEveryCarIsPaintedAtAllFiveLevelsAndRicherHigherUp) {
    // Counts coarse colours in the top left 240 x 240 pixels, reading every second one each way
    // (14,400 samples). The mask keeps the upper four bits of the three high bytes and drops the
    // lowest byte, so slight shading does not pass for a new colour.
    const auto distinctColours = [](const engine::Texture& texture) {
        std::set<std::uint32_t> colours;
        for (int y = 0; y < 240; y += 2)
            for (int x = 0; x < 240; x += 2)
                colours.insert(texture.GetPixel(x, y) & 0xF0F0F000u);
        return colours.size();
    };
    for (const auto& car : StaticGameData::carDataList()) {
        for (const auto& decal : car->carDecals) {
            // Levels run from 1 to 5 inclusive. A null material ends the test at once, since the
            // lines after it dereference it.
            for (int level = 1; level <= 5; ++level) {
                const auto material =
                    CarData::GetDecalMaterial(car->carId(), decal->decalName, level);
                ASSERT_NE(material, nullptr) << car->carId() << " " << decal->decalName << level;
                ASSERT_NE(material->mainTexture, nullptr);
                EXPECT_EQ(material->mainTexture->width(), 256);
            }
        }
    }
    // Picked by position, so index 6 must stay a car with both a "green" and a "yellow" decal;
    // reordering the list would break the lines below.
    const auto& bee = *StaticGameData::carDataList()[6];
    const auto plain = CarData::GetDecalMaterial(bee.carId(), "green", 1)->mainTexture;
    const auto rich = CarData::GetDecalMaterial(bee.carId(), "green", 5)->mainTexture;
    // The margin of 20 coarse colours asks for a clearly richer picture at level 5, not just one
    // stray shade more.
    EXPECT_GT(distinctColours(*rich), distinctColours(*plain) + 20);
    EXPECT_NE(CarData::GetDecalMaterial(bee.carId(), "yellow", 1)->mainTexture->GetPixel(120, 40),
              plain->GetPixel(120, 40))
        << "the two schemes differ";
}

}  // namespace
}  // namespace content
