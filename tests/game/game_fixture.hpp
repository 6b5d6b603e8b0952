#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "tests/support/log_capture.hpp"
#include "tests/support/save_file_run.hpp"
#include "tests/support/temp_directory.hpp"

namespace game_test {

inline engine::DateTime Local(int year, int month, int day, int hour, int minute) {
    return *engine::DateTime::FromCivil(year, month, day, hour, minute);
}

/// A run of the game on its own save file, with a fake local clock and the announcements of
/// the game state recorded. `Restart` ends the run and starts a new one on the same file, as
/// quitting and reopening the game does. The game manager is made by the first `game()`.
class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    void TearDown() override { run_.runtime.reset(); }

    /// Starts a run at the local time `now` (the current fixture time by default).
    void Start(std::uint32_t seed = 1);
    void Restart(std::uint32_t seed = 1) {
        run_.runtime.reset();
        Start(seed);
    }

    [[nodiscard]] GameManager& game() { return *GameManager::instance(); }
    [[nodiscard]] User& user() { return *game().user; }
    [[nodiscard]] engine::KeyValueStore& store() { return *run_.store; }
    [[nodiscard]] engine::Runtime& runtime() { return *run_.runtime; }
    /// Moves the local clock; later runs start at the new time.
    void SetNow(engine::DateTime now);

    /// The keys written in this run, in order (every write, repeats included).
    [[nodiscard]] std::vector<std::string> Writes();
    /// Every key of the store with its kind and value as text ("integer:1", "text:[]").
    [[nodiscard]] std::map<std::string, std::string> Snapshot();
    /// Makes the store hold exactly `snapshot`.
    void Restore(const std::map<std::string, std::string>& snapshot);

    std::vector<std::string> sounds;
    std::vector<std::string> events;  ///< "name" or "name PARAMETER=value"
    std::vector<std::string> redDotsAdded;
    std::vector<std::string> redDotsRemoved;
    std::vector<bool> currencyRefreshes;  ///< withCounting of each header refresh

  private:
    engine::TempDirectory dir_;
    engine::DateTime now_ = Local(2024, 5, 4, 10, 0);
    engine::SaveFileRun run_;
};

}  // namespace game_test
