/*
 * Checks the notice that tells the player about a damaged or unwritable save. Each test records
 * its trouble in the runtime's DamagedSaves, loads the scene and reads the card's state and text.
 */
#include <gtest/gtest.h>

#include "engine/ui/label.hpp"
#include "game/damaged_saves.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/memory_save.hpp"

namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    SaveNoticeTest() { engine::InstallMemorySave(runtime); }
    // Trouble must be recorded before this call, as the tests look at the card right after its
    // single frame.
    void StartIngame() {
        content::LoadIngameScene(runtime, content::SceneLook::LaidOut);
        runtime.Frame(0.02);
    }
    engine::Node& Find(const std::string& path) {
        engine::Node* node = content::FindUi(runtime, "SaveNotice/" + path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    bool Shown() { return Find("Card").activeInHierarchy(); }

    engine::Runtime runtime;
};

TEST_F(SaveNoticeTest, ShowsOnceInThePlayersWordsAndCloses) {
    DamagedSaves& saves = DamagedSaves::Of(runtime);
    // Only the file name may reach the message, without its folder, and the race_info key must
    // turn into words about the grand prix.
    saves.AddFile("/saves/game.db.damaged-20261225-061845");
    saves.AddStartedOver("race_info", "race_info_damaged_20261225_061845");
    StartIngame();
    ASSERT_TRUE(Shown());
    const std::string text = Find("Card/MessageLabel").GetComponent<engine::ui::Label>()->text();
    EXPECT_EQ(text,
              "The save file was damaged, so a new one was started; the old one is kept in the "
              "game's folder as \"game.db.damaged-20261225-061845\". The grand prix in progress "
              "could not be read and starts over; the rest of your game is kept.");
    EXPECT_EQ(text.find("_damaged_"), std::string::npos) << "no store keys";
    EXPECT_FALSE(saves.noticePending());
    content::Tap(runtime, Find("Card/CloseButton"));
    EXPECT_FALSE(Shown());

    // The same runtime loads the scene again, so its DamagedSaves no longer has a notice pending.
    StartIngame();  // back in the lobby after a race
    EXPECT_FALSE(Shown()) << "told once";
}

TEST_F(SaveNoticeTest, SaysWhyProgressCannotBeSavedAndClosesItself) {
    DamagedSaves::Of(runtime).SetUnwritable("the save file is read-only");
    StartIngame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Find("Card/MessageLabel").GetComponent<engine::ui::Label>()->text(),
              "Your progress cannot be saved: the save file is read-only.");
    // Nobody taps the close button here: the card has 25 frames of 0.5 s, 12.5 s in all, to go
    // away.
    for (int i = 0; i < 25 && Shown(); ++i)
        runtime.Frame(0.5);
    EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, StaysHiddenWhenTheSaveIsSound) {
    StartIngame();
    EXPECT_FALSE(Shown());
}

}  // namespace
