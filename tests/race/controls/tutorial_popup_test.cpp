/*
 * Plays the tutorial popup through two game runs that share one save file. The first run shows a
 * page, checks that game time stands at zero, and tries to close the popup before and after the
 * three second wait. The second run then loads what the first one stored, so a tutorial shown once
 * stays silent while one never triggered is still pending. The runs must follow each other,
 * because the second reads what the first has written.
 */
#include "race/controls/tutorial_popup.hpp"

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "game/saved_state.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/save_file_run.hpp"
#include "tests/support/temp_directory.hpp"
#include "ui/ui_manager.hpp"

namespace controls_test {
namespace {

using Type = TutorialPopup::TutorialType;

/// One run of the game on a save file that outlives it, with the popup under "PopupRoot".
class GameRun {
  public:
    // The save file is installed before Load, so the pending tutorials follow what an earlier run
    // stored in it.
    explicit GameRun(const std::filesystem::path& file) {
        EXPECT_NE(engine::InstallSaveFile(runtime, file,
                                          *engine::DateTime::FromCivil(2026, 12, 25, 7, 0)),
                  nullptr);
        engine::Node& root = engine::Node::Create("PopupRoot");
        engine::Node& node = root.AddChild("TutorialPopup");
        popup = &node.AddComponent<TutorialPopup>();
        for (const char* page : {"CORNER", "BOOST", "LANDING"})
            node.AddChild(page);
        popup->tapToPlayLabel = &node.AddChild("Tap").AddComponent<engine::ui::Label>();
        // The popup starts hidden, so an active node later on proves that the trigger opened it.
        node.SetActive(false);
        (void)UIManager::instance();
        runtime.RunFrames(1, 1.0 / 60.0);
        tutorials.Load();
    }
    [[nodiscard]] bool PageShown(const char* page) const {
        return popup->node().Find(page)->activeSelf();
    }

    // Members are destroyed in reverse order, so the runtime goes before the log capture declared
    // above it.
    LogCapture logs;
    engine::Runtime runtime;
    TutorialPopup* popup = nullptr;
    RaceTutorials tutorials;
};

TEST(TutorialPopupTest, ShowsOnceStopsTimeAndClosesOnlyAfterThreeSeconds) {
    engine::TempDirectory dir;
    {
        GameRun run(dir / "game.db");
        for (const Type type : {Type::CORNER, Type::BOOST, Type::LANDING})
            EXPECT_TRUE(run.tutorials.Pending(type));
        EXPECT_TRUE(run.tutorials.OnTutorialTriggered(Type::BOOST));
        EXPECT_TRUE(run.popup->node().activeSelf());
        EXPECT_TRUE(run.PageShown("BOOST"));
        EXPECT_FALSE(run.PageShown("CORNER"));
        EXPECT_FALSE(run.PageShown("LANDING"));
        EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the race stands still";
        EXPECT_FALSE(run.tutorials.OnTutorialTriggered(Type::BOOST)) << "once per installation";

        run.runtime.RunFrames(170, 1.0 / 60.0);  // real time runs on while the game is frozen
        EXPECT_FALSE(run.popup->tapToPlayLabel->node().activeSelf());
        run.popup->OnClickCloseTutorial();
        EXPECT_TRUE(run.popup->node().activeSelf()) << "too early to close";
        // 170 frames are about 2.83 seconds, short of the three; these 12 bring the wait to 182
        // frames, about 3.03 seconds.
        run.runtime.RunFrames(12, 1.0 / 60.0);
        EXPECT_TRUE(run.popup->tapToPlayLabel->node().activeSelf());
        run.popup->OnClickCloseTutorial();
        EXPECT_FALSE(run.popup->node().activeSelf());
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);

        EXPECT_TRUE(run.tutorials.OnTutorialTriggered(Type::CORNER));
        EXPECT_TRUE(run.PageShown("CORNER"));
        EXPECT_FALSE(run.PageShown("BOOST"));
        EXPECT_FALSE(run.popup->tapToPlayLabel->node().activeSelf()) << "each show starts over";
    }
    // The block above has ended, so the first run is destroyed before this one opens the file.
    GameRun again(dir / "game.db");  // the game started again on the same save
    EXPECT_FALSE(again.tutorials.Pending(Type::CORNER));
    EXPECT_FALSE(again.tutorials.Pending(Type::BOOST));
    EXPECT_TRUE(again.tutorials.Pending(Type::LANDING));
    EXPECT_FALSE(again.tutorials.OnTutorialTriggered(Type::CORNER));
    EXPECT_FALSE(again.popup->node().activeSelf());
    EXPECT_EQ(SavedStore().GetInt("tutorial_boost"), 1);
    EXPECT_EQ(SavedStore().GetInt("tutorial_landing"), 0);
}

}  // namespace
}  // namespace controls_test
