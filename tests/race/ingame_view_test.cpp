/*
 * Runs the race view through its two plainest courses: the countdown with the HUD it starts from,
 * and a whole race without input up to the hand-off.
 */
#include "race/ingame_view.hpp"

#include <gtest/gtest.h>

#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "game/game_manager.hpp"
#include "tests/race/race_fixture.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace race_test {
namespace {

TEST(IngameViewTest, CountdownStartsTheCarsAfterFourSeconds) {
    RaceFixture race;
    IngameView& view = race.Start();
    EXPECT_EQ(view.hud.rankLabel->text(), "-");
    EXPECT_EQ(view.hud.rankPrifixLabel->text(), "th");
    EXPECT_EQ(view.hud.lapLabel->text(), "-/1");
    EXPECT_EQ(view.hud.totalCountLabel->text(), "/8");
    EXPECT_TRUE(view.hud.startCountObjects[4]->activeSelf());
    // The count objects are indexed by the number they show, one second each from 4. After 239
    // frames, 3.98 seconds, 1 is still up; two frames later the four seconds are over and 0 comes
    // with the start.
    race.Run(239);
    EXPECT_FALSE(GameManager::instance()->gameStarted());
    EXPECT_TRUE(view.hud.startCountObjects[1]->activeSelf());
    race.Run(2);
    EXPECT_TRUE(GameManager::instance()->gameStarted());
    EXPECT_TRUE(view.hud.startCountObjects[0]->activeSelf());
}

TEST(IngameViewTest, ARaceWithoutTouchesRunsToTheHandOff) {
    RaceFixture race;
    IngameView& view = race.Start();
    // Only the range of the rank is checked, since finishing and retiring are both valid ends; the
    // printed line tells which one it was.
    ASSERT_TRUE(race.RunToHandOff());
    EXPECT_GE(view.session().userRank, 1);
    EXPECT_LE(view.session().userRank, 8);
    std::printf("rank %d lap %.0f resets %d retire %d\n", view.session().userRank,
                view.session().lapTime, view.session().resetPositionCount,
                view.hud.retirePopup->activeSelf());
}

}  // namespace
}  // namespace race_test
