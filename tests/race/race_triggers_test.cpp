/*
 * Drops trigger volumes onto cars in a running race and checks what they do to speed limits,
 * boosts, resets, tutorials and steering. Each test starts a race, runs past the countdown, places
 * volumes around a car and runs a few more frames so that the contact is noticed. A zone is left
 * by lifting the volume far above the car, not by moving the car. Several tests first force a
 * finish or a retirement to see which triggers still act afterwards.
 */
#include "race/race_triggers.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace race_test {
namespace {

constexpr int kCountdownFrames = 245;

/// A trigger volume of `size` metres around `where` carrying the component T.
template <class T>
T& Volume(engine::Vector3 where, float size) {
    // The collider is already a trigger of the right size when T is added. Callers set T's own
    // fields after this returns, which works as long as they do so before the next frame runs.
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
    // 400 m wide, so the car is still inside it at the end of the test even though it keeps
    // moving.
    auto& wide = Volume<SpeedTrigger>(car.node().position(), 400.0f);
    wide.areaSpeed = 60.0f;
    race.Run(3);
    EXPECT_FLOAT_EQ(controller.GetAreaSpeedLimit(), 60.0f);
    // The zone entered last decides: 80 replaces 60, although the lower limit's zone still
    // surrounds the car.
    auto& inner = Volume<SpeedTrigger>(car.node().position(), 60.0f);
    inner.areaSpeed = 80.0f;
    race.Run(3);
    EXPECT_FLOAT_EQ(controller.GetAreaSpeedLimit(), 80.0f);
    // The zone reaches 30 m from its centre, so 500 m up is well clear of the car. Leaving it
    // resets the limit to 0, which means none, and does not bring back the 60.
    inner.node().setPosition(car.node().position() + engine::Vector3(0.0f, 500.0f, 0.0f));
    race.Run(3);
    // Still inside the wide zone, as the game has always done.
    EXPECT_FLOAT_EQ(controller.GetAreaSpeedLimit(), 0.0f);
}

/// Runs until the player's car has crossed the start line (the lap timer runs).
void RunToStartLine(RaceFixture& race) {
    // Gives up after 1200 frames, so a car that does not reach the line fails the check below
    // instead of hanging the test.
    for (int i = 0; i < 60 * 20 && !race.view().status().IsRacing(); ++i)
        race.Run(1);
    ASSERT_TRUE(race.view().status().IsRacing());
}

TEST(RaceTriggersTest, NoBoostForAnyCarOnceThePlayerHasFinished) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    CustomCarAIControl& car = *view.aiCarList[2];
    // Cleared so that the time read afterwards can come from the pad alone.
    car.remainBoostingTime = 0.0f;
    auto& pad = Volume<BoostTrigger>(car.node().position(), 30.0f);
    pad.boostReadyTime = 2.0f;
    race.Run(2);
    // The pad grants 2 s and a little of it has already run off in the two frames, hence the lower
    // bound of 1.5.
    EXPECT_GT(car.remainBoostingTime, 1.5f) << "a boost while racing";
    // Moved out of the way so that the check after the finish concerns the new pad and not this
    // one.
    pad.node().setPosition(car.node().position() + engine::Vector3(0.0f, 500.0f, 0.0f));
    // Reports the second crossing by hand, which finishes the race at once without driving the
    // lap.
    view.TriggerUserLabTime(60000.0f, 2);
    ASSERT_TRUE(view.status().IsFinished());
    car.remainBoostingTime = 0.0f;
    Volume<BoostTrigger>(car.node().position(), 30.0f).boostReadyTime = 2.0f;
    race.Run(2);
    EXPECT_FLOAT_EQ(car.remainBoostingTime, 0.0f);
}

TEST(RaceTriggersTest, ARetireTriggerAfterTheFinishPutsNothingBack) {
    RaceFixture race;
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    RunToStartLine(race);
    view.TriggerUserLabTime(60000.0f, 2);
    ASSERT_TRUE(view.status().IsFinished());
    CustomCarAIControl& user = *view.userDriver();
    // Both kinds of retire trigger are tried. The first volume stays in place, so in the second
    // pass the car is inside both.
    for (bool forceRetire : {false, true}) {
        Volume<RetireTrigger>(user.node().position(), 30.0f).forceRetire = forceRetire;
        race.Run(2);
    }
    EXPECT_EQ(view.session().resetPositionCount, 0);
    EXPECT_FALSE(view.session().retired);
    EXPECT_FALSE(view.hud.ResetPanelShowing());
    EXPECT_TRUE(user.GetComponent<engine::BoxCollider>()->enabled()) << "it still collides";
    // The hand-off still comes, once, with the finish.
    race.Run(60 * 3 + 2);
    EXPECT_TRUE(view.resultShown());
    EXPECT_FALSE(view.session().history->retire);
}

TEST(RaceTriggersTest, ARetiredPlayerGetsNoGaugeNoCountAndNoTutorial) {
    RaceFixture race(7, 30, true);
    IngameView& view = race.Start();
    race.Run(kCountdownFrames);
    view.ShowRetirePopup();
    ASSERT_TRUE(view.session().retired);
    CustomCarAIControl& user = *view.userDriver();
    // A copy, not a reference, so the counts from before the triggers can be compared with those
    // after them.
    const RaceActionHistory counts = *view.session().history;
    Volume<BoostTrigger>(user.node().position(), 30.0f);
    Volume<TutorialTrigger>(user.node().position(), 30.0f).tutorialTriggerType =
        TutorialTriggerType::BOOST;
    Volume<CornerAreaTrigger>(user.node().position(), 30.0f);
    race.Run(2);
    EXPECT_EQ(view.session().history->boostAppearanceCount, counts.boostAppearanceCount);
    EXPECT_FALSE(view.cornerGuide->node().activeSelf());
    EXPECT_EQ(UIManager::instance()->currentPopup.get(), nullptr) << "no tutorial";
    // An unchanged time scale shows that no trigger slowed or stopped the game.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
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
    // This car is inside an area of its own when it is destroyed, so it goes without having left
    // the area first.
    CustomCarAIControl& other = *view.aiCarList[0];
    Volume<CornerAreaTrigger>(other.node().position(), 40.0f).cornerType = CornerType::LEFT_90;
    race.Run(2);
    engine::Object::Destroy(&other.node());
    // Several frames, so that anything still holding on to the destroyed car has a chance to run.
    race.Run(30);
    view.UpdateRank();  // ranking goes on without the destroyed car
    EXPECT_EQ(view.carAIControlListForRankUpdate.size(), 7u);
    // The player's own area must still work after the loss of the other car: leaving it takes
    // manual steering away again.
    area.node().setPosition(user.node().position() + engine::Vector3(0.0f, 500.0f, 0.0f));
    race.Run(2);
    EXPECT_FALSE(user.manualSteering);
}

}  // namespace
}  // namespace race_test
