#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/rewarded_ads.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/game_manager.hpp"
#include "tests/game/game_fixture.hpp"
#include "tests/support/save_file_run.hpp"
#include "tests/support/temp_directory.hpp"

namespace daily_test {

using game_test::Local;

/// The game's "Ingame" scene with its real interface on a save file of its own, a fake local
/// clock and the desktop's rewarded ads. Buttons are pressed through the event system, as a
/// player's touch is. `Restart` quits and reopens the game on the same save.
class DailyTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(); }
    /// Registers the scenes; the game's own by default.
    virtual void RegisterScenes(engine::Runtime& runtime);
    void TearDown() override { run_.runtime.reset(); }

    void Start(std::uint32_t seed = 1);
    void Restart(std::uint32_t seed = 1) {
        run_.runtime.reset();
        Start(seed);
    }
    /// Moves the local clock; later runs start at the new time.
    void SetNow(engine::DateTime now);

    /// Runs `seconds` of frames of 1/50 s.
    void Seconds(float seconds);
    /// The node at a path below "UI Root" (fails the test when missing).
    [[nodiscard]] engine::Node& Ui(const std::string& path);
    /// Touches and releases the node's centre, through the event system, then runs a frame.
    void Click(const std::string& path);
    [[nodiscard]] bool Shown(const std::string& path);
    [[nodiscard]] int CountOf(const std::string& event) const;
    [[nodiscard]] bool RedDotLit();

    [[nodiscard]] GameManager& game() { return *GameManager::instance(); }
    [[nodiscard]] User& user() { return *game().user; }
    [[nodiscard]] engine::KeyValueStore& store() { return *run_.store; }
    [[nodiscard]] engine::Runtime& runtime() { return *run_.runtime; }
    [[nodiscard]] engine::LocalAdSettings& ads() { return ads_->settings(); }

    std::vector<std::string> events;  ///< analytics: "name" or "name PARAMETER=value"
    std::vector<std::string> sounds;

  private:
    engine::TempDirectory dir_;
    engine::DateTime now_ = Local(2026, 12, 25, 10, 0);
    engine::SaveFileRun run_;
    engine::LocalRewardedAds* ads_ = nullptr;
};

}  // namespace daily_test
