/*
 * Drives the menu focus with scripted keys and mouse presses in a headless lobby, then reads back
 * which node has the focus and whether its ring shows. Every key goes through the runtime's
 * frames, so a result may only be read after some have run. The first arrow merely reveals the
 * ring, which is why many tests open with a Down that moves nothing.
 */
#include "content/scenes/menu_focus_layout.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/scripted_input.hpp"
#include "engine/platform/application.hpp"
#include "engine/ui/sprite.hpp"
#include "tests/support/headless_lobby.hpp"
#include "ui/menu_focus.hpp"
#include "ui/ui_manager.hpp"

namespace {

using engine::Key;

/// The "Ingame" scene headless at 1280 x 720, on a save whose daily popups were seen today.
class MenuFocusTest : public ::testing::Test {
  protected:
    // The runtime is declared before the input pointer, so it already exists when the lobby is
    // opened on it here.
    MenuFocusTest() : input(&content::OpenHeadlessLobby(runtime)) { Frames(2); }
    void Frames(int count) { runtime.RunFrames(count, 1.0 / 60.0); }
    void Press(Key key) {
        input->KeyPress(key);
        Frames(2);
    }
    // Looked up in the active scene at each call, so no reference is kept from one call to the
    // next.
    MenuFocus& focus() {
        return *runtime.scenes()
                    .activeScene()
                    ->Find("UI Root/MenuFocus")
                    ->GetComponent<MenuFocus>();
    }
    // Empty both when nothing has the focus and when the ring is hidden, so a name here also
    // proves that the ring shows.
    std::string Focused() {
        const engine::Node* node = focus().focused();
        return node && focus().ringShown() ? node->name() : "";
    }
    PopupBase* Current() { return UIManager::instance()->currentPopup.get(); }

    engine::Runtime runtime;
    engine::ScriptedInput* input;
};

TEST_F(MenuFocusTest, TheFirstKeyShowsTheRingOnTheLobbysStartAndTheMouseHidesIt) {
    EXPECT_EQ(Focused(), "");
    Press(Key::Down);
    EXPECT_EQ(Focused(), "StartButton") << "the first key only shows where the focus is";
    EXPECT_TRUE(focus().ring->node().activeInHierarchy());
    input->MousePress({10.0f, 10.0f}, 1);
    Frames(2);
    EXPECT_FALSE(focus().ringShown());
    EXPECT_FALSE(focus().ring->node().activeInHierarchy());
}

TEST_F(MenuFocusTest, ArrowsWalkTheLobbyAndItsBarsAndComeBackTheWayTheyWent) {
    Press(Key::Down);
    ASSERT_EQ(Focused(), "StartButton");
    Press(Key::Down);
    const std::string below = Focused();
    EXPECT_NE(below, "StartButton") << "the footer lies below the start";
    EXPECT_NE(below, "");
    Press(Key::Up);
    EXPECT_EQ(Focused(), "StartButton");
    // Eight presses are meant to be more than the rows above need, so the focus has reached the
    // top before one more Up is tried.
    for (int i = 0; i < 8; ++i)
        Press(Key::Up);
    const std::string top = Focused();
    EXPECT_NE(top, "StartButton") << "the header's buttons lie above";
    Press(Key::Up);
    EXPECT_EQ(Focused(), top) << "at the top the focus stays";
}

TEST_F(MenuFocusTest, APopupTakesTheFocusToItsMainButtonAndGivesItBackOnClose) {
    Press(Key::Down);
    ASSERT_EQ(Focused(), "StartButton");
    Press(Key::Escape);  // the back key asks before quitting
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Focused(), "StayButton") << "the safe answer is where the focus starts";
    Press(Key::Left);
    EXPECT_EQ(Focused(), "QuitButton");
    // Goes back from QuitButton to StayButton, so that Submit closes the popup instead of
    // quitting.
    Press(Key::Right);
    Press(Key::Submit);
    EXPECT_EQ(Current(), nullptr) << "Enter pressed KEEP PLAYING";
    EXPECT_FALSE(runtime.service<engine::AppServices>()->quitRequested());
    EXPECT_EQ(Focused(), "StartButton") << "back where it was on the lobby";
}

TEST_F(MenuFocusTest, TheActionPressesThroughTheButtonsOwnPathAndNotThroughACover) {
    Press(Key::Escape);
    Press(Key::Left);
    Press(Key::Left);
    ASSERT_EQ(Focused(), "QuitButton");
    // The same key is pressed on the same button with and without the cover, so only the cover can
    // explain the different outcome.
    UIManager::instance()->TouchCover(true);
    Press(Key::Space);
    EXPECT_FALSE(runtime.service<engine::AppServices>()->quitRequested())
        << "a covered button is not pressed";
    UIManager::instance()->TouchCover(false);
    Press(Key::Space);
    EXPECT_TRUE(runtime.service<engine::AppServices>()->quitRequested());
}

TEST_F(MenuFocusTest, DownWalksTheSettingsRowByRowAndRightReachesTheRowsSecondControl) {
    Press(Key::Down);
    UIManager::instance()->ShowPopup(Popups::Setting);
    Frames(2);
    // Names the parent too, because rows share control names such as Button and DownButton. Unlike
    // Focused, it does not look at the ring.
    auto where = [this] {
        const engine::Node* node = focus().focused();
        return node ? node->parent()->name() + "/" + node->name() : "";
    };
    // ShowFps stands twice because it is the last row: the Down pressed there must leave the focus
    // where it is.
    const char* const expected[] = {"Window/SoundOn",    "Music/DownButton", "Effects/DownButton",
                                    "Fullscreen/Button", "FrameCap/Button",  "Vsync/Button",
                                    "ShowFps/Button",    "ShowFps/Button"};
    for (const char* step : expected) {
        EXPECT_EQ(where(), step);
        Press(Key::Down);
    }
    // From ShowFps, four Ups pass Vsync, FrameCap and Fullscreen and end on Effects, whose second
    // control lies to the right.
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::Up);
    Press(Key::Right);
    EXPECT_EQ(where(), "Effects/UpButton");
}

}  // namespace

namespace {

TEST_F(MenuFocusTest, StepsAlongTheShopsCarListScrollItToTheCarsBeyondTheScreen) {
    UIManager::instance()->ShowView(Views::Shop);
    Frames(10);
    engine::Node* scroll =
        runtime.scenes().activeScene()->Find("UI Root/ViewRoot/ShopView/CarList/ScrollView");
    ASSERT_NE(scroll, nullptr);
    Press(Key::Down);  // shows the ring
    // How many rows lie above the list is left open: Down is pressed until the focus enters it,
    // six times at most.
    for (int i = 0; i < 6 && !focus().focused()->IsChildOf(*scroll); ++i)
        Press(Key::Down);
    ASSERT_TRUE(focus().focused()->IsChildOf(*scroll)) << Focused();
    // Scrolling to later cars moves the content left, so x has to fall, here by more than 500
    // units over twelve steps.
    const float start = scroll->localPosition().x;
    for (int i = 0; i < 12; ++i)
        Press(Key::Right);
    EXPECT_LT(scroll->localPosition().x, start - 500.0f) << "the list moved along";
    EXPECT_TRUE(focus().focused()->IsChildOf(*scroll)) << "and the focus stayed in it";
}

}  // namespace

namespace {

TEST_F(MenuFocusTest, AHeldArrowRepeatsItsStepAfterAPause) {
    Press(Key::Down);
    UIManager::instance()->ShowPopup(Popups::Setting);
    Frames(2);
    ASSERT_EQ(Focused(), "SoundOn");
    // 20 frames are 0.33 s, short of the first repeat at 0.40 s, so the focus goes only from
    // SoundOn to Music. The two further frames let the key come up before the next hold.
    input->KeyPress(Key::Down, 20);  // a third of a second: one step only
    Frames(22);
    EXPECT_EQ(focus().focused()->parent()->name(), "Music");
    // From Music the first step gives Effects, then the repeats give Fullscreen, FrameCap and
    // Vsync. At that pace a fourth would come at 0.76 s, just after the 0.75 s hold ends, so a
    // longer hold would overshoot.
    input->KeyPress(Key::Down, 45);  // three quarters: the step and three repeats (0.40, 0.52,
    Frames(47);                      // 0.64 s)
    EXPECT_EQ(focus().focused()->parent()->name(), "Vsync");
}

}  // namespace
