/*
 * Runs the "Ingame" scene without drawing it and checks how its bars, tabs, reward icons and
 * toasts react to taps and currency changes. The fixture loads the scene once per test and records
 * the name of every sound the game asks for. Tests then act through the UI manager and its parts,
 * run enough frames for the animation in question, and read labels and active flags back from the
 * node tree.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "game/currency.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "lobby/race_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"
#include "ui/counting_label.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/currency_notifier.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/ui_manager.hpp"

namespace {

class IngameUiTest : public ::testing::Test {
  protected:
    // The order matters: the save must exist before the popups are marked as seen in it, and both
    // that mark and the sound hook must be in place before the scene loads, so that no daily popup
    // opens and no early sound is missed.
    IngameUiTest() {
        engine::InstallMemorySave(runtime);
        content::MarkDailyPopupsShown(runtime);
        GameEventHooks::Of(runtime).playSound = [this](std::string_view clip) {
            sounds.emplace_back(clip);
        };
        content::LoadIngameScene(runtime, content::SceneLook::LaidOut);
        runtime.Frame(0.02);
    }
    engine::Node& Find(const std::string& path) {
        engine::Node* node = content::FindUi(runtime, path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    // Icons already marked for destruction may still be among the children, so they are left out;
    // otherwise a finished flight could still count.
    int CountOf(const std::string& name) {
        return static_cast<int>(std::ranges::count_if(
            Find("CurrencyEffectManager").children(), [&name](const auto& child) {
                return child->name() == name && !child->destroyPending();
            }));
    }
    UIManager& manager() { return *UIManager::instance(); }

    engine::Runtime runtime;
    std::vector<std::string> sounds;
};

TEST_F(IngameUiTest, TheSceneStartsWithTheBarsTheStartingBalancesAndTheRaceTab) {
    EXPECT_EQ(manager().viewRoot, &Find("ViewRoot"));
    EXPECT_EQ(manager().popupRoot, &Find("PopupRoot"));
    EXPECT_NE(manager().touchCover, nullptr);
    EXPECT_NE(manager().currencyNotifier, nullptr);
    EXPECT_NE(manager().currencyEffectManager, nullptr);
    ASSERT_NE(manager().headerUI, nullptr);
    ASSERT_NE(manager().footerUI, nullptr);
    // Compares component pointers, so the current view must be the very RaceView in the tree and
    // not merely one of the same type.
    EXPECT_EQ(manager().GetCurrentView(), Find("ViewRoot/RaceView").GetComponent<RaceView>());
    EXPECT_EQ(manager().headerUI->coinLabel->text(), "0");
    EXPECT_EQ(manager().headerUI->diamondLabel->text(), "0");
    EXPECT_TRUE(Find("FooterUI/RaceTab/On").activeSelf());
    EXPECT_FALSE(Find("FooterUI/RaceTab/Off").activeSelf());
    EXPECT_FALSE(Find("FooterUI/ShopTab/On").activeSelf());
    EXPECT_TRUE(Find("FooterUI/TuningTab/Off").activeSelf());
    EXPECT_FALSE(Find("TouchCover/ObjectRoot").activeSelf());
}

TEST_F(IngameUiTest, FooterTabsSwitchWhenClickedAndPlayTheButtonSound) {
    content::Tap(runtime, Find("FooterUI/ShopTab"));
    EXPECT_TRUE(Find("FooterUI/ShopTab/On").activeSelf());
    EXPECT_FALSE(Find("FooterUI/RaceTab/On").activeSelf());
    // The whole list is compared, so this also fails if loading the scene made a sound or the tap
    // made two.
    EXPECT_EQ(sounds, std::vector<std::string>{"se_normal_btn"});
}

TEST_F(IngameUiTest, ProfileChangesCountTheHeaderUpAndRaiseTheTabDot) {
    GameManager::instance()->IncreaseCurrency(CurrencyType::COIN, 1500, true);
    // The label counts up over time, so 2 s of frames pass before the final text, with its
    // thousands separator, is read.
    runtime.RunFrames(100, 0.02);
    EXPECT_EQ(manager().headerUI->coinLabel->text(), "1,500");
    GameEvents::AddNotification("unlock_car_decal_bee_yellow");
    EXPECT_TRUE(Find("FooterUI/TuningTab/RedDot").activeSelf());
    RedDotNotifier::instance()->RemoveNotification("unlock_car_decal_bee_yellow");
    EXPECT_FALSE(Find("FooterUI/TuningTab/RedDot").activeSelf());
}

TEST_F(IngameUiTest, RewardsFlyOneIconPerHundredAndAtLeastFive) {
    auto& effects = *manager().currencyEffectManager;
    // One icon stands for each full 100, with a minimum of five: 250 gives 2 and is raised to 5,
    // 699 gives 6 because the rest is dropped, and 1000 gives 10.
    const std::pair<Currency, int> cases[] = {
        {{CurrencyType::COIN, 100}, 5},
        {{CurrencyType::DIAMOND, 1000}, 10},
        {{CurrencyType::COIN, 250}, 5},
        {{CurrencyType::COIN, 699}, 6},
    };
    for (const auto& [reward, icons] : cases) {
        effects.ShowCurrencyEffect({0.0f, 0.0f, 0.0f}, reward);
        EXPECT_EQ(CountOf("CurrencyEffectIcon(Clone)"), icons) << reward.amount;
        // 60 frames are 1.2 s, just beyond the longest burst and flight together (1.15 s). The
        // effect must be over before the next case, or its icons would be counted there too.
        runtime.RunFrames(60, 0.02);  // burst 0.5 s, flight at most 0.65 s
        EXPECT_EQ(CountOf("CurrencyEffectIcon(Clone)"), 0) << "every icon arrived and went";
    }
}

TEST_F(IngameUiTest, ASecondToastOfTheSameCurrencyExtendsTheFirstSlot) {
    auto& notifier = *manager().currencyNotifier;
    notifier.ShowNotification(CurrencyType::COIN, 0, 100);
    runtime.RunFrames(30, 0.02);
    // The first toast is 0.6 s old and still showing, so the new amount goes into its slot and the
    // second slot stays hidden.
    notifier.ShowNotification(CurrencyType::COIN, 100, 300);
    EXPECT_FALSE(Find("CurrencyNotifier/CurrencyNotification_2").activeSelf());
    auto* first = notifier.notifications[0].get();
    EXPECT_GT(first->exposeTime, 3.0f);
    runtime.RunFrames(30, 0.02);
    EXPECT_EQ(first->countingLabel->GetValue(), 300.0f);

    // Another currency cannot share the coin slot, so it takes the second one.
    notifier.ShowNotification(CurrencyType::DIAMOND, 0, 5);
    EXPECT_TRUE(Find("CurrencyNotifier/CurrencyNotification_2").activeSelf());
    // 250 frames make 5.0 s, more than the 4.9 s a whole toast lasts, so the diamond toast that
    // begins here is gone by then too.
    runtime.RunFrames(250, 0.02);  // 0.4 s + 4 s + 0.5 s of the coin toast
    EXPECT_FALSE(Find("CurrencyNotifier/CurrencyNotification_1").activeSelf());
    EXPECT_FALSE(Find("CurrencyNotifier/CurrencyNotification_2").activeSelf());
}

}  // namespace
