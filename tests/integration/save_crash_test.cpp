#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/store/key_value_store.hpp"
#include "tests/engine/store/temp_directory.hpp"
#include "tests/integration/save_program.hpp"

namespace {

using save_program::ReadSave;
using save_program::RunGame;
using Save = std::map<std::string, std::string>;

// The documents a start writes together.
const char* const kStartDocuments[] = {"user", "first_race", "race_info", "daily_mission",
                                       "red_dot_notification_keys"};

Save StartDocuments(const Save& save) {
    Save documents;
    for (const char* key : kStartDocuments) {
        if (const auto found = save.find(key); found != save.end())
            documents.insert(*found);
    }
    return documents;
}

save_program::Runner StopAfter(int writes, const char* clock) {
    save_program::Runner runner;
    runner.environment = {"APEX_TEST_STOP_AFTER_WRITES=" + std::to_string(writes)};
    runner.clock = clock;
    return runner;
}

// Kills a start after its k-th write for every k until a start runs through: each time the
// start's documents are all as before (`before`) or all as an uninterrupted start leaves them
// (`after`), and the next start, uninterrupted, ends equal to the uninterrupted one.
void KillAtEveryWrite(const std::filesystem::path& prepared, const char* clock,
                      const Save& before) {
    engine::TempDirectory scratch;
    const std::filesystem::path reference = scratch / "reference/data";
    std::filesystem::create_directories(reference.parent_path());
    std::filesystem::copy(prepared, reference);
    save_program::Runner plain;
    plain.clock = clock;
    ASSERT_EQ(RunGame(reference, plain).exitCode, 0);
    const Save after = StartDocuments(ReadSave(reference / "game.db"));
    ASSERT_NE(after, before) << "the start must write something to cut short";

    int stops = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE("stopped after write " + std::to_string(k));
        const std::filesystem::path data = scratch / ("run" + std::to_string(k) + "/data");
        std::filesystem::create_directories(data.parent_path());
        std::filesystem::copy(prepared, data);
        const int exitCode = RunGame(data, StopAfter(k, clock)).exitCode;
        if (exitCode == 0)
            break;
        ASSERT_EQ(exitCode, engine::KeyValueStore::kStoppedByTestExitCode);
        ++stops;
        const Save cut = StartDocuments(ReadSave(data / "game.db"));
        EXPECT_TRUE(cut == before || cut == after) << "a start left a mix of old and new";
        ASSERT_EQ(RunGame(data, plain).exitCode, 0);
        EXPECT_EQ(StartDocuments(ReadSave(data / "game.db")), after);
        ASSERT_LT(k, 200) << "the start never ran through";
    }
    EXPECT_GE(stops, 3);
}

TEST(SaveCrashTest, AFirstStartKilledAtAnyWriteLeavesNoDocumentOrAllOfThem) {
    engine::TempDirectory scratch;
    const std::filesystem::path empty = scratch / "data";
    std::filesystem::create_directories(empty);
    KillAtEveryWrite(empty, "2026-12-24 10:00", {});
}

TEST(SaveCrashTest, ANextDayStartKilledAtAnyWriteLeavesYesterdaysDocumentsOrTodays) {
    engine::TempDirectory scratch;
    const std::filesystem::path data = scratch / "data";
    save_program::Runner firstDay;
    firstDay.clock = "2026-12-24 10:00";
    ASSERT_EQ(RunGame(data, firstDay).exitCode, 0);
    const Save yesterday = StartDocuments(ReadSave(data / "game.db"));
    ASSERT_EQ(yesterday.size(), std::size(kStartDocuments));
    // The next morning the missions have expired: new ones are drawn, the profile's mission
    // progress is reset and the red dots are rewritten, together.
    KillAtEveryWrite(data, "2026-12-25 09:00", yesterday);
}

}  // namespace
