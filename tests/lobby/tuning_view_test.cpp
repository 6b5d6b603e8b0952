// The tuning screen headless: the decal-level effects and the level buttons' red dots.
#include "lobby/tuning_view.hpp"

#include <gtest/gtest.h>

#include "engine/core/runtime.hpp"
#include "game/game_manager.hpp"
#include "tests/support/headless_lobby.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/ui_manager.hpp"

namespace {

// Each test starts on the tuning screen with speed at 24, one upgrade short of decal level 2, and
// then clicks and lets frames run. Two things are watched: the notifier's key, which holds the
// state, and the RedDot node, which shows it. The key follows the unlock effect rather than the
// click, so the waits between the checks matter.
class TuningViewTest : public ::testing::Test {
  protected:
    TuningViewTest() {
        content::OpenHeadlessLobby(runtime);
        Seconds(0.1f);
        // Coins and level are in place before the view is shown, so it opens on a total of 24.
        GameManager::instance()->user->coin = 100'000;
        GameManager::instance()->user->upgradeLevels.At(UpgradeType::SPEED) = 24;
        view = UIManager::instance()->ShowView<TuningView>(Views::Tuning);
        Seconds(0.5f);
    }
    void Seconds(float seconds) {
        // Whole frames at 60 a second, with the fraction dropped: 0.05 s runs 3 frames.
        runtime.RunFrames(static_cast<int>(seconds * 60.0f), 1.0 / 60.0);
    }
    engine::Node* Level(int level, const std::string& child) {
        // Null when the child does not exist, which is how the tests see that an effect has gone;
        // an inactive RedDot is still found.
        return content::FindUi(
            runtime, "ViewRoot/TuningView/DecalPanel/Level_" + std::to_string(level) + "/" + child);
    }
    static bool KeyActive(int level) {
        return RedDotNotifier::instance()->IsActiveKey("unlock_decal_level_" +
                                                       std::to_string(level));
    }

    engine::Runtime runtime;
    // Checked at the start of each test, since ASSERT_NE cannot be used in a constructor.
    TuningView* view = nullptr;
};

TEST_F(TuningViewTest, ALevelThatOpensRaisesItsDotWhenItsEffectEndsAndChoosingItClearsIt) {
    ASSERT_NE(view, nullptr);
    view->OnClickUpgrade(UpgradeType::SPEED);  // 24 -> 25: level 2 opens
    Seconds(0.05f);
    EXPECT_NE(Level(2, "DecalLevelUnlockEffect(Clone)"), nullptr) << "the burst plays on level 2";
    EXPECT_NE(Level(3, "DecalLevelEffect(Clone)"), nullptr) << "the glow calls at level 3";
    EXPECT_FALSE(KeyActive(2)) << "not before the burst ends";
    EXPECT_FALSE(Level(2, "RedDot")->activeSelf());

    Seconds(1.2f);
    EXPECT_TRUE(KeyActive(2));
    EXPECT_TRUE(Level(2, "RedDot")->activeSelf());
    EXPECT_EQ(Level(2, "DecalLevelUnlockEffect(Clone)"), nullptr);
    EXPECT_EQ(Level(3, "DecalLevelEffect(Clone)"), nullptr);
    EXPECT_FALSE(Level(3, "RedDot")->activeSelf());

    view->UpdateSelectDecalLevel(2);
    Seconds(0.1f);
    EXPECT_FALSE(KeyActive(2));
    EXPECT_FALSE(Level(2, "RedDot")->activeSelf());
}

TEST_F(TuningViewTest, LeavingTheScreenDuringTheBurstStillRaisesTheDot) {
    ASSERT_NE(view, nullptr);
    view->OnClickUpgrade(UpgradeType::SPEED);
    Seconds(0.1f);
    // Leaves while the effect still runs; the key must not be lost with the screen, or the opened
    // level would never be pointed out.
    UIManager::instance()->ShowView(Views::Race);
    Seconds(0.1f);
    EXPECT_TRUE(KeyActive(2));
}

TEST_F(TuningViewTest, AnUpgradeThatOpensNoLevelRaisesNoDot) {
    ASSERT_NE(view, nullptr);
    // Already past the 25 threshold and well below 50.
    GameManager::instance()->user->upgradeLevels.At(UpgradeType::SPEED) = 30;
    view->OnClickUpgrade(UpgradeType::SPEED);  // 31: nothing opens
    // Longer than the wait after which an opened level has its dot, so a late one would be caught.
    Seconds(1.5f);
    for (int level = 1; level <= 5; ++level)
        EXPECT_FALSE(KeyActive(level)) << level;
}

}  // namespace
