/*
 * Drives the interface manager through the fixture's Ingame scene and checks which view, popup and
 * bars end up showing. Views and popups write their calls into the fixture's shared log, and so
 * does the sound hook, so many tests clear it after their setup and then compare the exact order
 * of events. Other tests step frames by hand to check the back key and the currency counter. The
 * last test covers the parser for counter text on its own, without a scene.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "game/game_manager.hpp"
#include "tests/ui/ui_fixture.hpp"
#include "ui/counting_label.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/ui_manager.hpp"

namespace ui_test {
namespace {

using ::testing::ElementsAre;

// Each test starts with the scene loaded and one frame run, with no view or popup shown yet.
class UIManagerTest : public UiTest {
  protected:
    void SetUp() override { LoadIngame(); }
    UIManager& manager() { return *UIManager::instance(); }
    // Goes through the manager's own header pointer, so it needs a scene with a header; the calls
    // below come after a popup has been shown.
    engine::ui::Panel& currencyPanel() { return *manager().headerUI->currencyPanel; }
};

// The old view is hidden before the new one shows, and Show runs before Initialize. Bars follow
// the view: Race has both, Ingame has none, and Shop brings them back but without the awards
// button.
TEST_F(UIManagerTest, ShowingAViewHidesTheOldOneAndAppliesItsBars) {
    ViewBase* race = manager().ShowView(Views::Race);
    ASSERT_EQ(race, &View("RaceView"));
    EXPECT_TRUE(race->node().activeSelf());
    EXPECT_TRUE(UiNode("HeaderUI").activeSelf());
    EXPECT_TRUE(UiNode("HeaderUI/AwardsButton").activeSelf());

    log.clear();
    manager().ShowView(Views::Ingame);
    EXPECT_THAT(log, ElementsAre("RaceView.Hide", "IngameView.Show", "IngameView.Initialize"));
    EXPECT_FALSE(race->node().activeSelf());
    EXPECT_FALSE(UiNode("HeaderUI").activeSelf());
    EXPECT_FALSE(UiNode("FooterUI").activeSelf());
    EXPECT_EQ(manager().GetCurrentView(), &View("IngameView"));

    manager().ShowView(Views::Shop);
    EXPECT_TRUE(UiNode("HeaderUI").activeSelf());
    EXPECT_TRUE(UiNode("FooterUI").activeSelf());
    EXPECT_FALSE(UiNode("HeaderUI/AwardsButton").activeSelf());
    EXPECT_TRUE(UiNode("HeaderUI/SettingButton").activeSelf());
}

TEST_F(UIManagerTest, ShowingTheCurrentViewAgainChangesNothing) {
    manager().ShowView(Views::Race);
    // Switched off by hand, so that a second pass over the bars would turn it on again and be
    // noticed.
    UiNode("HeaderUI").SetActive(false);  // as the end-of-race mission popup may leave it
    log.clear();
    EXPECT_EQ(manager().ShowView(Views::Race), &View("RaceView"));
    EXPECT_TRUE(log.empty()) << "neither hidden nor shown again";
    EXPECT_FALSE(UiNode("HeaderUI").activeSelf()) << "bars untouched";
}

TEST_F(UIManagerTest, AScreenTheSceneLacksChangesNothingAndStopsADebugBuild) {
    manager().ShowView(Views::Race);
    EXPECT_FALSE(manager().HasView(Views::Tuning));
    EXPECT_FALSE(manager().HasPopup(Popups::Awards));
    EXPECT_TRUE(manager().HasPopup(Popups::Pause));
    log.clear();
    // In a debug build the statement runs in a child process that must die with this message, so
    // the log here stays untouched. In a release build it runs in place, and the inner check
    // applies: the current view is returned and nothing changes.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(manager().ShowView(Views::Tuning), &View("RaceView")),
                       "a view or popup the scene does not have");
    EXPECT_DEBUG_DEATH(EXPECT_EQ(manager().ShowPopup(Popups::Awards), nullptr),
                       "a view or popup the scene does not have");
    EXPECT_TRUE(log.empty()) << "nothing hidden or shown";

    // Race is already current, so this adds nothing to the log. The next call does switch to Shop
    // and returns null only because the view is not a PopupBase.
    EXPECT_EQ(manager().ShowView<HeaderUI>(Views::Race), nullptr) << "not a HeaderUI";
    EXPECT_EQ(manager().ShowView<PopupBase>(Views::Shop), nullptr);
    EXPECT_EQ(manager().GetCurrentView(), &View("ShopView")) << "shown, only the cast fails";
    EXPECT_THAT(log, ElementsAre("RaceView.Hide", "ShopView.Show", "ShopView.Initialize"));
}

// The reload clears the manager's pointers to the old scene's objects. The next show therefore
// logs no RaceView.Hide, as there is no old view left to hide.
TEST_F(UIManagerTest, AfterASceneReloadTheNextShowFindsTheNewRoots) {
    manager().ShowView(Views::Race);
    manager().ShowPopup(Popups::Pause);
    LoadIngame();
    EXPECT_EQ(manager().currentView, nullptr);
    EXPECT_EQ(manager().currentPopup, nullptr);
    log.clear();
    EXPECT_EQ(manager().ShowView(Views::Race), &View("RaceView"));
    EXPECT_THAT(log, ElementsAre("RaceView.Show", "RaceView.Initialize"));
    EXPECT_EQ(manager().ShowPopup(Popups::Pause), &Popup("PausePopup"));
}

// Closing is finished, sound and callback included, before the new popup shows. A callback can
// therefore rely on running ahead of the next popup's Show.
TEST_F(UIManagerTest, ANewPopupClosesTheOldOneWithItsSoundAndCallbackFirst) {
    manager().ShowPopup(Popups::Pause)->onClose = [this] { log.push_back("pause closed"); };
    log.clear();
    PopupBase* setting = manager().ShowPopup(Popups::Setting);
    EXPECT_THAT(log, ElementsAre("sound se_normal_btn", "pause closed", "SettingPopup.Show",
                                 "SettingPopup.Initialize"));
    EXPECT_EQ(setting, &Popup("SettingPopup"));
    EXPECT_EQ(manager().currentPopup, setting);
    EXPECT_FALSE(Popup("PausePopup").node().activeSelf());
}

// Unlike a view, a popup that is already open is not left alone: it goes through a full close,
// callback included, and is then shown again.
TEST_F(UIManagerTest, ReopeningTheOpenPopupClosesItFirst) {
    manager().ShowPopup(Popups::Pause)->onClose = [this] { log.push_back("pause closed"); };
    log.clear();
    manager().ShowPopup(Popups::Pause);
    EXPECT_THAT(log, ElementsAre("sound se_normal_btn", "pause closed", "PausePopup.Show",
                                 "PausePopup.Initialize"));
    EXPECT_TRUE(Popup("PausePopup").node().activeSelf());
}

TEST_F(UIManagerTest, OnCloseStaysSetForEveryLaterClose) {
    manager().ShowPopup(Popups::Pause)->SetCloseAction([this] { log.push_back("closed"); });
    Popup("PausePopup").OnClickClose();
    EXPECT_EQ(manager().currentPopup, nullptr);
    // Nothing is open at this point, so this show adds no close sound; the two sounds counted
    // below belong to the two clicks.
    manager().ShowPopup(Popups::Pause);
    Popup("PausePopup").OnClickClose();
    EXPECT_EQ(CountOf("closed"), 2);
    EXPECT_EQ(CountOf("sound se_normal_btn"), 2);
}

// The popup must stop being current before its callback runs. Otherwise the ShowPopup inside would
// close it again and call the callback once more, and the count would pass one. Nor may the close
// switch the node off after the callback, or the reopened popup would vanish.
TEST_F(UIManagerTest, ACallbackThatReopensThePopupKeepsItOpen) {
    PopupBase* pause = manager().ShowPopup(Popups::Pause);
    pause->onClose = [this] {
        log.push_back("closed");
        manager().ShowPopup(Popups::Pause);
    };
    pause->OnClickClose();
    EXPECT_EQ(manager().currentPopup, pause);
    EXPECT_TRUE(pause->node().activeSelf());
    EXPECT_EQ(CountOf("closed"), 1);
}

// SettingPopup has topHeaderUI set, which lifts the panel from depth 60 to 600 and its sorting
// order from 0 to 600. The values are set when a popup shows, so they stay raised after the close
// until a popup without the flag appears.
TEST_F(UIManagerTest, TopHeaderPopupRaisesTheCurrencyPanelUntilAnotherPopupShows) {
    manager().ShowPopup(Popups::Pause);
    EXPECT_EQ(currencyPanel().depth(), 60);
    EXPECT_EQ(currencyPanel().sortingOrder(), 0);
    manager().ShowPopup(Popups::Setting);
    EXPECT_EQ(currencyPanel().depth(), 600);
    EXPECT_EQ(currencyPanel().sortingOrder(), 600);
    Popup("SettingPopup").OnClickClose();
    EXPECT_EQ(currencyPanel().depth(), 600) << "closing does not reset the panel";
    manager().ShowPopup(Popups::Quit);
    EXPECT_EQ(currencyPanel().depth(), 60);
    EXPECT_EQ(currencyPanel().sortingOrder(), 0);
}

TEST_F(UIManagerTest, BackKeyClosesThePopupFirstThenOpensTheQuitPopup) {
    manager().ShowView(Views::Race);
    manager().ShowPopup(Popups::Pause);
    log.clear();
    PressKey(engine::Key::Escape);
    // The sound alone means the press was spent on closing the popup and did not go on to open the
    // quit popup.
    EXPECT_THAT(log, ElementsAre("sound se_normal_btn"));
    EXPECT_EQ(manager().currentPopup, nullptr);

    log.clear();
    PressKey(engine::Key::Return);
    EXPECT_EQ(manager().currentPopup, &Popup("QuitPopup"));
    EXPECT_THAT(log, ElementsAre("QuitPopup.Show", "QuitPopup.Initialize", "QuitPopup.Show",
                                 "QuitPopup.Initialize"))
        << "the quit popup is shown twice";
}

// Shop does not take the back key, so the first press leaves the popup open and the second, with
// none open, brings up no quit popup.
TEST_F(UIManagerTest, ViewsWithoutTheBackKeyIgnoreIt) {
    manager().ShowView(Views::Shop);
    manager().ShowPopup(Popups::Pause);
    PressKey(engine::Key::Escape);
    EXPECT_EQ(manager().currentPopup, &Popup("PausePopup"));
    Popup("PausePopup").OnClickClose();
    PressKey(engine::Key::Escape);
    EXPECT_EQ(manager().currentPopup, nullptr);
}

TEST_F(UIManagerTest, TouchCoverSwitchesItsObjectRoot) {
    manager().TouchCover(true);
    EXPECT_TRUE(UiNode("TouchCover/ObjectRoot").activeSelf());
    manager().TouchCover(false);
    EXPECT_FALSE(UiNode("TouchCover/ObjectRoot").activeSelf());
}

TEST_F(UIManagerTest, MissingCoverAndFadeMakeTheirCallsDoNothing) {
    engine::Object::Destroy(&UiNode("TouchCover"));
    runtime.Frame(0.02);
    manager().TouchCover(true);
    manager().LoadSceneWithTransition("Ingame");
    // Gives a transition 0.6 s in which to act. The view root is still there and no load is
    // pending afterwards.
    runtime.RunFrames(30, 0.02);
    EXPECT_EQ(manager().GetCurrentView(), nullptr);
    EXPECT_NE(runtime.scenes().activeScene()->Find("UI Root/ViewRoot"), nullptr);
    EXPECT_FALSE(runtime.scenes().loadPending());
}

TEST_F(UIManagerTest, CountingFromUnparsableHeaderTextStartsAtZero) {
    GameManager::instance()->user->coin = 1200;
    GameManager::instance()->user->diamond = 30;
    manager().ShowView(Views::Race);
    engine::ui::Label& coin = *manager().headerUI->coinLabel;
    coin.setText("--");
    manager().UpdateCurrency(true);
    auto& counter = *coin.GetComponent<CountingLabel>();
    EXPECT_EQ(counter.GetValue(), 0.0f);
    runtime.RunFrames(50, 0.02);  // the 1 s delay
    EXPECT_EQ(counter.GetValue(), 0.0f);
    runtime.RunFrames(13, 0.02);
    EXPECT_GT(counter.GetValue(), 0.0f);
    EXPECT_LT(counter.GetValue(), 1200.0f);
    runtime.RunFrames(20, 0.02);
    // The finished text carries a thousands separator, the same form the parser accepts as a
    // starting value.
    EXPECT_EQ(coin.text(), "1,200");
    EXPECT_EQ(manager().headerUI->diamondLabel->text(), "30");
}

// The amounts are set straight on the user, and the footer takes them up at the next ShowView. The
// second call names a different view, because showing the current one again would leave the bars
// untouched.
TEST_F(UIManagerTest, FooterTabsCallForAttentionWhileSomethingIsAffordable) {
    User& profile = *GameManager::instance()->user;
    auto pulsing = [](ViewButton& tab) { return tab.tweenScale->enabled(); };
    profile.coin = 10'000'000;
    profile.diamond = 10'000'000;
    manager().ShowView(Views::Race);
    FooterUI& footer = *manager().footerUI;
    EXPECT_TRUE(UiNode("FooterUI/ShopTab/Off/Button/HighLightEffect").activeSelf());
    EXPECT_TRUE(UiNode("FooterUI/TuningTab/Off/Button/HighLightEffect").activeSelf());
    EXPECT_TRUE(pulsing(*footer.shopButton));
    // The race tab stays quiet however much the player owns.
    EXPECT_FALSE(UiNode("FooterUI/RaceTab/Off/Button/HighLightEffect").activeSelf());

    profile.coin = 0;
    profile.diamond = 0;
    manager().ShowView(Views::Shop);
    EXPECT_FALSE(UiNode("FooterUI/ShopTab/Off/Button/HighLightEffect").activeSelf());
    EXPECT_FALSE(pulsing(*footer.tuningButton));
    EXPECT_EQ(UiNode("FooterUI/ShopTab/Off").localScale(), engine::Vector3(1.0f))
        << "a stopped pulse leaves the tab at its size";
}

// The log is cleared once the start screen is up, and no popup is open to be closed, so the two
// sounds are one for the shop tab and one for the settings button.
TEST_F(UIManagerTest, TabsAndHeaderButtonsPlayTheSoundAndOpenTheirScreens) {
    ShowIngameStartScreen();
    EXPECT_EQ(manager().GetCurrentView(), &View("RaceView"));
    EXPECT_TRUE(UiNode("FooterUI/RaceTab/On").activeSelf());
    EXPECT_TRUE(UiNode("FooterUI/ShopTab/Off").activeSelf());
    log.clear();
    manager().footerUI->OnClickShop();
    EXPECT_EQ(manager().GetCurrentView(), &View("ShopView"));
    EXPECT_TRUE(UiNode("FooterUI/ShopTab/On").activeSelf());
    EXPECT_FALSE(UiNode("FooterUI/RaceTab/On").activeSelf());
    EXPECT_TRUE(UiNode("FooterUI/RaceTab/Off").activeSelf());
    manager().headerUI->OnClickSetting();
    EXPECT_EQ(manager().currentPopup, &Popup("SettingPopup"));
    EXPECT_EQ(CountOf("sound se_normal_btn"), 2);
}

// Commas are skipped, and any other character that is not a digit makes the whole text count as 0,
// even a sign, a point or a leading space. The largest int, 2147483647, is still read, while
// 99999999999 does not fit and gives 0. A result of 0 therefore does not tell a real zero from
// unreadable text.
TEST(ParseCounterText, ReadsWholeNumbersWithSeparators) {
    const std::pair<const char*, int> cases[] = {
        {"0", 0},
        {"1,234", 1234},
        {"12,345,678", 12345678},
        {"", 0},
        {"abc", 0},
        {"12a", 0},
        {"-5", 0},
        {"1.5", 0},
        {" 7", 0},
        {"99999999999", 0},
        {"2147483647", 2147483647},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseCounterText(text), expected) << text;
}

}  // namespace
}  // namespace ui_test
