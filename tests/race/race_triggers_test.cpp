/*
 * Drops trigger volumes onto cars in a running race and checks what entering and leaving them does
 * to the car. Each test starts a race, runs past the countdown, creates a volume at a car's
 * position and steps a few frames so that physics reports the contact. To make a car leave, the
 * volume is lifted 500 m instead of steering the car.
 */
#include "race/race_triggers.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace race_test {
namespace {

// 245 frames of 1/60 s are about 4.1 s.
constexpr int kCountdownFrames = 245;

/// A trigger volume of `size` metres around `where` carrying the component T.
template <class T>
T& Volume(engine::Vector3 where, float size) {
    // The caller sets the component's own values after this returns, which is in time because no
    // frame has run yet.
    engine::Node& node = engine::Node::Create("TestVolume");
    node.setPosition(where);
    auto& box = node.AddComponent<engine::BoxCollider>();
    box.setSize(engine::Vector3(size));
    box.setIsTrigger(true);
    return node.AddComponent<T>();
}

TEST(RaceTriggersTest, LeavingEitherOfTwoOverlappingSlowZonesLiftsTheLimit) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    CustomCarAIControl& car = *view.aiCarList[3];
    auto& controller = *car.GetComponent<CustomCarController>();
    // 400 m reaches 200 m to each side, so the car stays inside for the whole test.
    auto& wide = Volume<SpeedTrigger>(car.node().position(), 400.0f);
    wide.areaSpeed = 60.0f;
    race.Run(3);
    EXPECT_FLOAT_EQ(controller.GetAreaSpeedLimit(), 60.0f);
    auto& inner = Volume<SpeedTrigger>(car.node().position(), 60.0f);
    inner.areaSpeed = 80.0f;
    race.Run(3);
    EXPECT_FLOAT_EQ(controller.GetAreaSpeedLimit(), 80.0f);
    inner.node().setPosition(car.node().position() + engine::Vector3(0.0f, 500.0f, 0.0f));
    // Leaving clears the limit to 0 and does not bring back the 60 of the wide zone.
    race.Run(3);
    // Still inside the wide zone, as the game has always done.
    EXPECT_FLOAT_EQ(controller.GetAreaSpeedLimit(), 0.0f);
}

TEST(RaceTriggersTest, NoBoostForAnyCarOnceThePlayerHasFinished) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames + 120);
    CustomCarAIControl& car = *view.aiCarList[2];
    car.remainBoostingTime = 0.0f;
    // The visible result popup is what marks the player as finished here.
    view.resultPopup->SetActive(true);
    auto& pad = Volume<BoostTrigger>(car.node().position(), 30.0f);
    pad.boostReadyTime = 2.0f;
    race.Run(2);
    EXPECT_FLOAT_EQ(car.remainBoostingTime, 0.0f);
    view.resultPopup->SetActive(false);
    // The first pad is taken away so that the boost below can come only from the new one.
    pad.node().setPosition(car.node().position() + engine::Vector3(0.0f, 500.0f, 0.0f));
    race.Run(2);
    Volume<BoostTrigger>(car.node().position(), 30.0f).boostReadyTime = 2.0f;
    race.Run(2);
    // The boost starts at 2.0 s; 1.5 leaves room for the frames run since.
    EXPECT_GT(car.remainBoostingTime, 1.5f);
}

TEST(RaceTriggersTest, ACarDestroyedInsideACornerAreaLeavesTheRaceRunning) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames + 60);
    CustomCarAIControl& user = *view.userDriver();
    auto& area = Volume<CornerAreaTrigger>(user.node().position(), 40.0f);
    area.cornerType = CornerType::RIGHT_90;
    race.Run(2);
    EXPECT_TRUE(user.manualSteering);
    CustomCarAIControl& other = *view.aiCarList[0];
    Volume<CornerAreaTrigger>(other.node().position(), 40.0f).cornerType = CornerType::LEFT_90;
    race.Run(2);
    // The car goes while its corner area still has it inside, and the next 30 frames must survive
    // that.
    engine::Object::Destroy(&other.node());
    race.Run(30);
    view.UpdateRank();  // ranking goes on without the destroyed car
    // Eight cars started, one is gone.
    EXPECT_EQ(view.carAIControlListForRankUpdate.size(), 7u);
    area.node().setPosition(user.node().position() + engine::Vector3(0.0f, 500.0f, 0.0f));
    race.Run(2);
    EXPECT_FALSE(user.manualSteering);
}

}  // namespace
}  // namespace race_test
