#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/store/key_value_store.hpp"
#include "tests/integration/save_program.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using save_program::ReadSave;
using save_program::RunGame;
using Save = std::map<std::string, std::string>;

// What a start writes together.
const char* const kStartDocuments[] = {"user", "first_race", "race_info", "daily_mission",
                                       "red_dot_notification_keys"};

save_program::Runner Stopped(const char* hook, int count, const char* clock) {
    save_program::Runner runner;
    runner.environment = {std::string(hook) + "=" + std::to_string(count)};
    runner.clock = clock;
    return runner;
}

// A fresh copy of `prepared` in `scratch`, run with `runner`: its exit code.
int RunCopy(const engine::TempDirectory& scratch, const std::string& name, const fs::path& prepared,
            const save_program::Runner& runner, fs::path& data) {
    data = scratch / (name + "/data");
    fs::create_directories(data.parent_path());
    fs::copy(prepared, data);
    return RunGame(data, runner).exitCode;
}

// The states an uninterrupted run passes through between the operations it saves: the save as
// it was, then as it is right after each commit in turn.
std::vector<Save> OperationBoundaries(const fs::path& prepared, const char* clock) {
    engine::TempDirectory scratch;
    std::vector<Save> states;
    fs::path data;
    states.push_back(fs::exists(prepared / "game.db") ? ReadSave(prepared / "game.db") : Save{});
    for (int c = 1; c < 200; ++c) {
        const int exitCode = RunCopy(scratch, "commit" + std::to_string(c), prepared,
                                     Stopped("APEX_TEST_STOP_AFTER_COMMITS", c, clock), data);
        states.push_back(ReadSave(data / "game.db"));
        if (exitCode != engine::KeyValueStore::kStoppedByTestExitCode)
            break;
    }
    return states;
}

// Kills a start after its k-th write for every k until one runs through. The save each kill
// leaves is what an uninterrupted run had after one of its operations, never one part of an
// operation, never an earlier point than a kill after fewer writes; `whole` checks that the
// start's own documents are all old or all new. The start after the kill runs cleanly.
void KillAtEveryWrite(const fs::path& prepared, const char* clock,
                      const std::function<void(const Save&)>& whole) {
    const std::vector<Save> boundaries = OperationBoundaries(prepared, clock);
    ASSERT_GE(boundaries.size(), 2u) << "the start must save something to cut short";
    for (const Save& state : boundaries)
        whole(state);

    engine::TempDirectory scratch;
    std::size_t reached = 0;
    std::set<std::size_t> restartedFrom;
    int kills = 0;
    for (int k = 1; k < 400; ++k) {
        SCOPED_TRACE("stopped after write " + std::to_string(k));
        fs::path data;
        const int exitCode = RunCopy(scratch, "run" + std::to_string(k), prepared,
                                     Stopped("APEX_TEST_STOP_AFTER_WRITES", k, clock), data);
        if (exitCode == 0)
            break;
        ASSERT_EQ(exitCode, engine::KeyValueStore::kStoppedByTestExitCode);
        ++kills;
        const Save cut = ReadSave(data / "game.db");
        whole(cut);
        const auto found = std::find(boundaries.begin() + static_cast<std::ptrdiff_t>(reached),
                                     boundaries.end(), cut);
        ASSERT_NE(found, boundaries.end()) << "the kill left a state no operation ends in";
        reached = static_cast<std::size_t>(found - boundaries.begin());

        // One restart per state a kill left is enough: the same save starts the same way.
        if (!restartedFrom.insert(reached).second)
            continue;
        save_program::Runner restart;
        restart.clock = clock;
        const save_program::Run next = RunGame(data, restart);
        EXPECT_EQ(next.exitCode, 0) << next.errors;
        EXPECT_EQ(next.errors.find("could not be read"), std::string::npos) << next.errors;
    }
    EXPECT_GE(kills, 5);
}

TEST(SaveCrashTest, AFirstStartKilledAtAnyWriteLeavesNoDocumentOrAllOfThem) {
    engine::TempDirectory scratch;
    const fs::path empty = scratch / "data";
    fs::create_directories(empty);
    KillAtEveryWrite(empty, "2026-12-24 10:00", [](const Save& save) {
        const auto present = std::count_if(std::begin(kStartDocuments), std::end(kStartDocuments),
                                           [&](const char* key) { return save.count(key) > 0; });
        EXPECT_TRUE(present == 0 || present == std::ssize(kStartDocuments))
            << present << " of the start's documents";
    });
}

TEST(SaveCrashTest, ANextDayStartKilledAtAnyWriteLeavesYesterdaysMissionsOrTodays) {
    engine::TempDirectory scratch;
    const fs::path data = scratch / "data";
    save_program::Runner firstDay;
    firstDay.clock = "2026-12-24 10:00";
    ASSERT_EQ(RunGame(data, firstDay).exitCode, 0);
    // Yesterday's progress on a mission, which today's draw resets in the profile.
    const std::string progress = R"("userDailyMissions":[{"missionId":1,"progressCount":1,)"
                                 R"("rewardReceived":false}])";
    {
        engine::Database database;
        ASSERT_TRUE(
            database.Open(data / "game.db", *engine::DateTime::FromCivil(2026, 12, 24, 10, 0, 0))
                .opened);
        engine::KeyValueStore store(database);
        std::string user = store.GetString("user");
        const auto at = user.find(R"("userDailyMissions":[])");
        ASSERT_NE(at, std::string::npos);
        user.replace(at, 22, progress);
        ASSERT_TRUE(store.SetString("user", user));
    }
    const std::string yesterdaysMissions = ReadSave(data / "game.db").at("daily_mission");
    // The next morning the missions have expired: new ones are drawn and the profile's
    // progress is reset, together.
    KillAtEveryWrite(data, "2026-12-25 09:00", [&](const Save& save) {
        const bool oldMissions = save.at("daily_mission") == yesterdaysMissions;
        const bool oldProgress = save.at("user").find(progress) != std::string::npos;
        EXPECT_EQ(oldMissions, oldProgress) << "missions and the profile's progress disagree";
    });
}

}  // namespace
