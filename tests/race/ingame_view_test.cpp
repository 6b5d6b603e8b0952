/*
 * Runs a race from the start button and checks two points on its way: the countdown that lets the
 * cars go, and the hand-off that is reached without any touch.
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
    EXPECT_EQ(view.rankLabel->text(), "-");
    EXPECT_EQ(view.rankPrifixLabel->text(), "th");
    EXPECT_EQ(view.lapLabel->text(), "-/1");
    EXPECT_EQ(view.totalCountLabel->text(), "/8");
    EXPECT_TRUE(view.startCountObjects[4]->activeSelf());
    // 239 frames end just short of four seconds, with the object at index 1 showing; two more pass
    // frame 240, start the game and switch to index 0.
    race.Run(239);
    EXPECT_FALSE(GameManager::instance()->gameStarted);
    EXPECT_TRUE(view.startCountObjects[1]->activeSelf());
    race.Run(2);
    EXPECT_TRUE(GameManager::instance()->gameStarted);
    EXPECT_TRUE(view.startCountObjects[0]->activeSelf());
}

TEST(IngameViewTest, ARaceWithoutTouchesRunsToTheHandOff) {
    RaceFixture race;
    IngameView& view = race.Start();
    ASSERT_TRUE(race.RunToHandOff());
    // Only the range is checked, since the place itself depends on how the race went.
    EXPECT_GE(view.userRank, 1);
    EXPECT_LE(view.userRank, 8);
    std::printf("rank %d lap %.0f resets %d retire %d\n", view.userRank, view.lapTime,
                view.resetPositionCount, view.retirePopup->activeSelf());
}

}  // namespace
}  // namespace race_test
