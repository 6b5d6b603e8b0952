#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "app/command_line.hpp"
#include "app/game_host.hpp"
#include "engine/core/date_time.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/temp_directory.hpp"

namespace apex {

/// The options of the whole game run headless on the save in `dataDir`, its local clock a fake
/// one from `clock` (the machine's clock when empty); the one way the tests that start the
/// game as a player does begin.
inline Options HeadlessOptions(
    const std::filesystem::path& dataDir,
    std::optional<engine::DateTime> clock = engine::DateTime::Parse("2026-12-25 10:00")) {
    Options options;
    options.headless = true;
    options.dataDir = dataDir.string();
    options.clock = clock;
    return options;
}

/// Runs the intro's two seconds into the lobby and closes the first start's attendance reward
/// standing over it.
inline void RunIntoLobby(GameHost& host) {
    host.Run(130);
    content::CloseOpenPopup();
    host.Run(2);
}

/// A test of the whole game headless on a fresh save in a folder of its own, which SetUp runs
/// into the lobby.
class HeadlessLobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<GameHost>(HeadlessOptions(dataDir.path()));
        ASSERT_TRUE(host->ready()) << host->error();
        RunIntoLobby(*host);
    }
    void TearDown() override { host.reset(); }

    engine::TempDirectory dataDir;
    std::unique_ptr<GameHost> host;
};

}  // namespace apex
