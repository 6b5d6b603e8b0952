/*
 * Boots the whole game headless in a temporary data folder and looks at what a player would meet
 * first. One test steps frames through the change from the first scene to the next. The other two
 * put an unreadable game.db in the folder before the host opens it, then look at the file kept
 * aside and at the notice left for the player. The folder is the only thing that carries over from
 * one run to the next within a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_host.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/damaged_saves.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/temp_directory.hpp"

namespace apex {
namespace {

class StartupTest : public ::testing::Test {
  protected:
    engine::TempDirectory dataDir;
    // Built from dataDir's path, so it has to stay declared after dataDir: members are initialised
    // in declaration order.
    Options options = HeadlessOptions(dataDir.path(), std::nullopt);
};

TEST_F(StartupTest, IntroHandsOverToIngameAfterTwoSeconds) {
    GameHost host(options);
    ASSERT_TRUE(host.ready()) << host.error();
    EXPECT_EQ(host.runtime().scenes().activeScene()->name(), "Intro");
    host.Run(119);  // 1.98 s at 60 frames a second
    EXPECT_EQ(host.runtime().scenes().activeScene()->name(), "Intro");
    // 121 frames in all, about 2.02 s, which is just past the two seconds.
    host.Run(2);
    EXPECT_EQ(host.runtime().scenes().activeScene()->name(), "Ingame");
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game.db"));
}

TEST_F(StartupTest, DamagedSaveFileIsKeptAsideAndTheGameStartsFresh) {
    // An ofstream does not create missing folders, so the folder has to exist before the damaged
    // file is written.
    std::filesystem::create_directories(dataDir.path());
    std::ofstream(dataDir / "game.db") << "this is not a database";
    GameHost host(options);
    ASSERT_TRUE(host.ready()) << host.error();
    host.store().SetInt("first_race", 1);
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir.path())) {
        keptAside += entry.path().filename().string().starts_with("game.db.damaged-");
    }
    EXPECT_EQ(keptAside, 1);
}

// A listing run (--analytics) has no screens to tell the player that it found the save damaged:
// the next game start tells it, once.
TEST_F(StartupTest, ADamagedSaveFoundByAListingIsToldAtTheNextStart) {
    std::filesystem::create_directories(dataDir.path());
    std::ofstream(dataDir / "game.db") << "x";
    Options listing = options;
    listing.printAnalytics = true;
    EXPECT_EQ(RunGame(listing), 0);
    {
        // The inner scope destroys this host before the next one opens the same folder.
        GameHost host(options);
        ASSERT_TRUE(host.ready()) << host.error();
        const std::string notice = DamagedSaves::Of(host.runtime()).TakeNotice();
        EXPECT_TRUE(
            notice.starts_with("The save file was damaged, so a new one was started; the "
                               "old one is kept in the game's folder as \"game.db.damaged-"))
            << notice;
    }
    GameHost again(options);
    EXPECT_FALSE(DamagedSaves::Of(again.runtime()).noticePending()) << "told once";
}

}  // namespace
}  // namespace apex
