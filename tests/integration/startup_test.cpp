#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/game_host.hpp"
#include "engine/store/key_value_store.hpp"

namespace apex {
namespace {

class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dataDir =
            std::filesystem::temp_directory_path() /
            ("apex-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir);
        options.headless = true;
        options.dataDir = dataDir.string();
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    std::filesystem::path dataDir;
    Options options;
};

TEST_F(StartupTest, IntroHandsOverToIngameAfterTwoSeconds) {
    GameHost host(options);
    ASSERT_TRUE(host.ready()) << host.error();
    EXPECT_EQ(host.runtime().scenes().activeScene()->name(), "Intro");
    host.Run(119);  // 1.98 s at 60 frames a second
    EXPECT_EQ(host.runtime().scenes().activeScene()->name(), "Intro");
    host.Run(2);
    EXPECT_EQ(host.runtime().scenes().activeScene()->name(), "Ingame");
    EXPECT_TRUE(std::filesystem::exists(dataDir / "game.db"));
}

TEST_F(StartupTest, DamagedSaveFileIsKeptAsideAndTheGameStartsFresh) {
    std::filesystem::create_directories(dataDir);
    std::ofstream(dataDir / "game.db") << "this is not a database";
    GameHost host(options);
    ASSERT_TRUE(host.ready()) << host.error();
    host.store().SetInt("first_race", 1);
    int keptAside = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) {
        keptAside += entry.path().filename().string().starts_with("game.db.damaged-");
    }
    EXPECT_EQ(keptAside, 1);
}

}  // namespace
}  // namespace apex
