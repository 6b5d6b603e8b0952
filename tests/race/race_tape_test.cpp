/*
 * Runs whole races to prove that a recorded one plays back identically, and checks how tape text
 * is read and refused. RunRace either records the touches of an automatic player or feeds a given
 * tape back in, then returns the last hash, so two runs can be compared by one number. The first
 * test replays what it read back from disk and then shifts one touch to show that the hash depends
 * on the input. The second works mostly on text and needs no race.
 */
#include "race/race_tape.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/input/input.hpp"
#include "race/auto_player.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"
#include "tests/support/temp_directory.hpp"

namespace race_test {
namespace {

/// One race with a tape installed; `record` records it, else `replay` plays it.
std::uint64_t RunRace(const std::string& record, const RaceTapeData* replay) {
    RaceFixture race;
    // Installed before the race starts, so that recording or replay covers it from its first
    // frame.
    RaceTape& tape = RaceTape::Install(race.runtime());
    if (replay) {
        tape.Replay(*replay);
    } else {
        tape.Record(record, 7);
        // The automatic player is added just for recording; in a replay the touches come from the
        // tape.
        auto& player = race.runtime().AddService<AutoPlayer>();
        engine::InstallInput(race.runtime()).AddSource(player);
    }
    race.Start();
    EXPECT_TRUE(race.RunToHandOff());
    race.Run(1);
    return tape.hashes().empty() ? 0 : tape.hashes().back();
}

TEST(RaceTapeTest, ARecordedRaceReplaysToTheSameHashAndAMovedTouchChangesIt) {
    const engine::TempDirectory folder;
    const std::string path = (folder / "record").string();
    const std::uint64_t recorded = RunRace(path, nullptr);
    std::string error;
    auto tape = ReadRaceTape(path, error);
    ASSERT_TRUE(tape) << error;
    // A tape without touches would leave nothing to shift in the second half of the test.
    ASSERT_FALSE(tape->touches.empty());
    EXPECT_EQ(RunRace("", &*tape), recorded);

    // The first tap on a control (finger 1) a few frames later: another boost result.
    RaceTapeData moved = *tape;
    for (RecordedTouch& touch : moved.touches) {
        if (touch.finger == 1) {
            touch.frame += 6;
            break;
        }
    }
    // Moving a touch by 6 frames can carry it past later ones, and a tape has to be in frame
    // order. The stable sort keeps touches of the same frame in their recorded order.
    std::stable_sort(moved.touches.begin(), moved.touches.end(),
                     [](const auto& a, const auto& b) { return a.frame < b.frame; });
    EXPECT_NE(RunRace("", &moved), recorded);
}

TEST(RaceTapeTest, BadTapesAreRefusedWithAReason) {
    const std::string good =
        "apex-sprint race tape 1\nseed 3\n"
        "start upgrades 1 2 3 auto_landing 0 tutorials 1 0 1\n"
        "touch 10 down 0 5 6\ntouch 12 up 0 5 6\nend 40\n";
    std::string error;
    const auto tape = ParseRaceTape(good, error);
    ASSERT_TRUE(tape) << error;
    EXPECT_EQ(tape->seed, 3u);
    EXPECT_EQ(tape->touches.size(), 2u);
    EXPECT_EQ(tape->start.upgrades, (std::vector<int>{1, 2, 3})) << "one level per kind";
    // The sample is in the exact form the writer produces, so the round trip can be compared
    // character by character.
    EXPECT_EQ(WriteRaceTape(*tape), good) << "written back as it was read";

    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"empty", "", "empty"},
        {"not a tape", "hello\n", "not a race tape"},
        {"other version", "apex-sprint race tape 9\nend 1\n", "version"},
        {"truncated", good.substr(0, good.find("end")), "truncated"},
        {"out of order", "apex-sprint race tape 1\ntouch 9 down 0 1 1\ntouch 3 up 0 1 1\nend 9\n",
         "out of frame order"},
        {"bad touch", "apex-sprint race tape 1\ntouch 9 press 0 1 1\nend 9\n", "touch expects"},
        {"a level short",
         "apex-sprint race tape 1\nstart upgrades 1 2 auto_landing 0 tutorials 1 0 1\nend 9\n",
         "start expects"},
    };
    for (const auto& c : cases) {
        // Cleared so that a message left by the case before cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(ParseRaceTape(c.text, error)) << c.name;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    EXPECT_FALSE(ReadRaceTape((engine::TempDirectory() / "missing").string(), error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace race_test
