/*
 * Checks that the game manager is created and loaded once, on first read, and that a failed save
 * leaves the stored text as it was. The number of logged writes stands in for loading, since it
 * must not grow when the manager is read again or a scene brings a second one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/game_fixture.hpp"

namespace game_test {
namespace {

using GameManagerTest = GameFixture;

TEST_F(GameManagerTest, FirstReadCreatesAndLoadsOnceAndReloadsKeepTheFirst) {
    // Must come before any call of game() or user(), as those create the manager.
    ASSERT_FALSE(GameManager::HasInstance());
    EXPECT_EQ(GameManager::CurrentProfile(), nullptr) << "reading the profile creates nothing";
    GameManager* manager = GameManager::instance();
    EXPECT_EQ(manager->node().name(), "GameManager");
    EXPECT_EQ(manager->expectedUserRankNextRace, 3);
    const auto writes = Writes().size();
    EXPECT_EQ(GameManager::instance(), manager);
    EXPECT_EQ(Writes().size(), writes) << "a second read loads nothing";
    EXPECT_EQ(GameManager::CurrentProfile(), manager->user.get());

    // A value changed only in memory: a reload from the store would lose it, so the 77 found later
    // proves that the same profile is in use.
    manager->user->coin = 77;
    // Replaces the fixture's empty scene with one that makes its own manager, which has to give
    // way to the first.
    runtime().scenes().Register("Ingame", [](engine::Scene&) {
        engine::Node::Create("Managers").AddComponent<GameManager>();
    });
    engine::LoadScene("Ingame");
    runtime().Frame(0.02);
    EXPECT_EQ(engine::FindObjectsOfType<GameManager>().size(), 1u);
    EXPECT_EQ(GameManager::instance(), manager);
    EXPECT_EQ(manager->user->coin, 77);
    EXPECT_EQ(Writes().size(), writes) << "the scene's copy loaded nothing";
}

TEST_F(GameManagerTest, AnUnwritableDocumentLeavesTheSavedCopyAlone) {
    // JSON has no way to write a NaN, so this record makes the whole document impossible to save.
    game().raceInfo->records.push_back(std::make_shared<RaceRecord>(RaceRecord{1, std::nanf("")}));
    const std::string saved = store().GetString("race_info");
    // Capturing starts just before the save, so the one line counted is the one it logs.
    LogCapture log;
    game().SaveRaceInfo();
    EXPECT_EQ(store().GetString("race_info"), saved);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
}  // namespace game_test
