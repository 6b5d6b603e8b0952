#include <gtest/gtest.h>

#include "content/scenes/scenes.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_system.hpp"
#include "game/damaged_saves.hpp"
#include "tests/support/memory_save.hpp"

namespace {

class SaveNoticeTest : public ::testing::Test {
  protected:
    SaveNoticeTest() {
        engine::InstallMemorySave(runtime);
        ui = &engine::ui::InstallUi(runtime);
        content::RegisterScenes(runtime);
    }
    void StartIngame() {
        runtime.scenes().LoadSceneNow("Ingame");
        runtime.Frame(0.02);
    }
    engine::Node& Find(const std::string& path) {
        engine::Node* node = runtime.scenes().activeScene()->Find("UI Root/SaveNotice/" + path);
        EXPECT_NE(node, nullptr) << path;
        return *node;
    }
    bool Shown() { return Find("Card").activeInHierarchy(); }
    void Click(engine::Node& node) {
        auto* root =
            runtime.scenes().activeScene()->Find("UI Root")->GetComponent<engine::ui::Root>();
        const engine::Vector2 at = root->WorldToScreen(node.position());
        ui->Dispatch({at, engine::ui::PointerPhase::Began, 1});
        ui->Dispatch({at, engine::ui::PointerPhase::Ended, 1});
    }

    engine::Runtime runtime;
    engine::ui::UiSystem* ui = nullptr;
};

TEST_F(SaveNoticeTest, ShowsOnceWhereTheOldCopiesWereKeptAndCloses) {
    DamagedSaves& saves = DamagedSaves::Of(runtime);
    saves.AddFile("/saves/game.db.damaged-20261225-061845");
    saves.Add("user_damaged_20261225_061845");
    StartIngame();
    ASSERT_TRUE(Shown());
    const std::string text = Find("Card/MessageLabel").GetComponent<engine::ui::Label>()->text();
    EXPECT_TRUE(text.starts_with(DamagedSaves::kNoticeText)) << text;
    EXPECT_NE(text.find("\"/saves/game.db.damaged-20261225-061845\""), std::string::npos);
    EXPECT_NE(text.find("\"user_damaged_20261225_061845\""), std::string::npos);
    EXPECT_FALSE(saves.noticePending());
    Click(Find("Card/CloseButton"));
    EXPECT_FALSE(Shown());

    StartIngame();  // back in the lobby after a race
    EXPECT_FALSE(Shown()) << "told once";
}

TEST_F(SaveNoticeTest, SaysWhyProgressCannotBeSavedAndClosesItself) {
    DamagedSaves::Of(runtime).SetUnwritable("the save file is read-only");
    StartIngame();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Find("Card/MessageLabel").GetComponent<engine::ui::Label>()->text(),
              "Your progress cannot be saved: the save file is read-only.");
    for (int i = 0; i < 25 && Shown(); ++i)
        runtime.Frame(0.5);
    EXPECT_FALSE(Shown());
}

TEST_F(SaveNoticeTest, StaysHiddenWhenTheSaveIsSound) {
    StartIngame();
    EXPECT_FALSE(Shown());
}

}  // namespace
