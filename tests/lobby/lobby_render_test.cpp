#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/cars/show_car.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/game_manager.hpp"
#include "lobby/grand_prix_flow.hpp"
#include "lobby/result_view.hpp"
#include "race/ingame_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/picture_checks.hpp"
#include "tests/support/picture_test.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/scene_lookup.hpp"
#include "ui/ui_manager.hpp"

namespace {

/// The result screen and the winner popup drawn by the real GL renderer into a hidden
/// 1280 x 720 window (offscreen on Mesa); skipped when no GL 3.3 context can be made. With
/// APEX_LOBBY_PICTURES=DIR each picture is also written there.
class LobbyRenderTest : public engine::PictureTest<> {
  protected:
    LobbyRenderTest() : PictureTest("APEX_LOBBY_PICTURES") {}
    void ShowScreen() override {
        content::LoadIngameScene(*runtime);
        Seconds(0.1f);
        content::CloseOpenPopup();  // the first start's attendance reward
    }
    /// The result of a race in `step` as the race end hands it over, 3 s on.
    void ShowResult(RaceStep step, int rank) {
        GameManager& game = *GameManager::instance();
        game.raceInfo->raceStep = step;
        auto* view = UIManager::instance()->ShowView<ResultView>(Views::Result);
        ASSERT_NE(view, nullptr);
        view->Show(false, rank, game.raceInfo, 0.0f);
        Seconds(3.0f);
    }
    /// The mean brightness (0 to 255) of a box, top-left origin.
    [[nodiscard]] int Brightness(int x, int y, int width, int height) const {
        long sum = 0;
        engine::ForEachPixel(*frame, {x, y, width, height},
                             [&sum](engine::Rgb p) { sum += (p.r + p.g + p.b) / 3; });
        return static_cast<int>(sum / (width * height));
    }
    [[nodiscard]] int GoldPixels(int x, int y, int width, int height) const {
        return engine::CountPixels(*frame, {x, y, width, height}, engine::IsGold);
    }
};

TEST_F(LobbyRenderTest, ThePlaceIsWhiteWhenItPassesAndGreyWhenItFails) {
    // A strip of the place's disc right of its number.
    const int x = 640 - 300 + 70, y = 360 - 20 - 40;
    ShowResult(RaceStep::QUALIFIER_1_2, 1);
    Capture("result_won_round");
    const int passed = Brightness(x, y, 20, 80);
    ShowResult(RaceStep::QUALIFIER_2_2, 6);
    Capture("result_failed_round");
    const int failed = Brightness(x, y, 20, 80);
    EXPECT_GT(passed, 235);
    EXPECT_LT(failed, 200);
    EXPECT_GT(failed, 150);
}

TEST_F(LobbyRenderTest, WinnerPopupShowsTheChampionsTrophy) {
    ShowResult(RaceStep::FINAL, 1);
    ShowWinnerAndNextRace(1);
    Seconds(0.5f);
    Capture("winner_popup");
    EXPECT_GT(GoldPixels(640 - 90, 360 - 46 - 90, 180, 180), 2000);
}

/// The whole lobby with the game's cars and physics: a race started and restarted through the
/// real buttons.
class RaceRestartRenderTest : public LobbyRenderTest {
  protected:
    void ShowScreen() override {
        content::InstallCars(*runtime);
        engine::InstallPhysics(*runtime);
        LobbyRenderTest::ShowScreen();
    }
    void Press(const char* name) {
        engine::Node* node = FindNodeInScenes(*runtime, name);
        ASSERT_NE(node, nullptr) << name;
        content::Tap(*runtime, *node);
        Seconds(0.05f);
    }
    static IngameView* Race() {
        return dynamic_cast<IngameView*>(UIManager::instance()->GetCurrentView());
    }
};

TEST_F(RaceRestartRenderTest, APauseRestartShowsTheCountdownOverTheGridWithoutTheLobbysBars) {
    Press("StartButton");
    Seconds(6.0f);
    const engine::Ref<IngameView> first(Race());
    Press("PauseButton");
    Press("RestartButton");
    // The fade out, the scene loaded again (the first race view goes with it), its lobby's show
    // and the race started after it.
    for (int i = 0; i < 60 * 3 && !(Race() && Race() != first.get()); ++i)
        Seconds(1.0f / 60.0f);
    const engine::Ref<IngameView> race(Race());
    ASSERT_TRUE(race && race != first.get()) << "the restarted race's own view";
    Seconds(2.0f);
    ASSERT_TRUE(race);
    Capture("race_pause_restart_2s");
    EXPECT_TRUE(race->status().IsCountdown());
    EXPECT_FALSE(UIManager::instance()->headerUI->node().activeInHierarchy());
    EXPECT_FALSE(UIManager::instance()->footerUI->node().activeInHierarchy());
    // The player's car, framed from behind in the lower middle: its black tyres.
    const auto black = [](engine::Rgb p) { return p.r < 40 && p.g < 40 && p.b < 40; };
    EXPECT_GT(engine::CountPixels(*frame, {540, 460, 200, 190}, black), 3000);
}

}  // namespace
