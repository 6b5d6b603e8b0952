// The lobby's start of a race as a player meets it in a headless game: the pause popup's
// RESTART played through the real buttons.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/game_host.hpp"
#include "engine/core/node.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ui/label.hpp"
#include "game/game_manager.hpp"
#include "race/ingame_view.hpp"
#include "tests/support/headless_game.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/scene_lookup.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"

namespace {

constexpr int kCountdownFrames = 4 * 60 + 5;

class RaceViewTest : public apex::HeadlessLobbyTest {
  protected:
    static UIManager& ui() { return *UIManager::instance(); }
    static GameManager& game() { return *GameManager::instance(); }

    /// Taps the shown node named `name` and runs a frame.
    void Press(const char* name) {
        engine::Node* node = FindNodeInScenes(host->runtime(), name);
        ASSERT_NE(node, nullptr) << name;
        content::Tap(host->runtime(), *node);
        host->Run(1);
    }
    static IngameView* Race() { return dynamic_cast<IngameView*>(ui().GetCurrentView()); }
    static bool BarsShown() {
        return ui().headerUI->node().activeInHierarchy() ||
               ui().footerUI->node().activeInHierarchy();
    }
    /// Where every car of the race stands, the player's last.
    static std::vector<engine::Vector3> Grid(const IngameView& race) {
        std::vector<engine::Vector3> places;
        for (const auto& car : race.aiCarList)
            places.push_back(car->node().position());
        places.push_back(race.userCarObject->position());
        return places;
    }
};

TEST_F(RaceViewTest, PauseRestartRacesTheSameGridAgainFromItsCountdownWithoutTheLobbyOrPay) {
    Press("StartButton");
    IngameView* first = Race();
    ASSERT_NE(first, nullptr);
    const std::vector<engine::Vector3> grid = Grid(*first);
    ASSERT_EQ(grid.size(), 8u);
    host->Run(kCountdownFrames + 120);
    ASSERT_TRUE(first->status().CarsDrive());
    const int coins = game().user->coin, diamonds = game().user->diamond;
    const int raceCount = game().user->raceCount;

    Press("PauseButton");
    ASSERT_TRUE(first->status().IsPaused());
    Press("RestartButton");
    host->Run(90);  // the fade, the scene loaded again, the lobby's show and the start after it

    IngameView* race = Race();
    ASSERT_NE(race, nullptr) << "the race view, not the lobby";
    EXPECT_FALSE(BarsShown()) << "no lobby header or footer over the race";
    ASSERT_TRUE(race->status().IsCountdown());
    EXPECT_TRUE(race->hud.startPopup->activeSelf());
    const std::vector<engine::Vector3> again = Grid(*race);
    ASSERT_EQ(again.size(), grid.size());
    for (std::size_t i = 0; i < grid.size(); ++i)
        EXPECT_LT(glm::distance(again[i], grid[i]), 0.01f) << "car " << i << " on its place";
    EXPECT_EQ(race->carAIControlListForRankUpdate.size(), 8u) << "seven rivals and the player";
    for (const auto& car : race->aiCarList)
        EXPECT_TRUE(car->GetComponent<engine::Rigidbody>()->isKinematic());

    // The countdown runs its 4 s; the place and the lap wait for the start line.
    host->Run(kCountdownFrames - 100);
    EXPECT_TRUE(race->status().IsCountdown());
    host->Run(100);
    ASSERT_FALSE(race->status().IsCountdown());
    EXPECT_EQ(race->hud.rankLabel->text(), "-");
    EXPECT_EQ(race->hud.rankPrifixLabel->text(), "th");
    EXPECT_EQ(race->hud.lapLabel->text(), "-/1");
    for (int i = 0; i < 60 * 20 && !race->status().IsRacing(); ++i)
        host->Run(1);
    ASSERT_TRUE(race->status().IsRacing());
    host->Run(2);
    EXPECT_NE(race->hud.rankLabel->text(), "-");
    EXPECT_EQ(race->hud.lapLabel->text(), "1/1");

    EXPECT_EQ(game().user->coin, coins) << "nothing paid for the race left";
    EXPECT_EQ(game().user->diamond, diamonds);
    EXPECT_EQ(game().user->raceCount, raceCount);
    EXPECT_FALSE(BarsShown());
}

}  // namespace
