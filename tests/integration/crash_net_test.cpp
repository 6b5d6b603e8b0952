/*
 * Runs the game four times on one data folder, and the order matters because each run starts from
 * the files the previous one left. A clean run makes the save to compare with, the second is made
 * to crash at frame 150, the third must report that crash, and the fourth must stay silent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/integration/save_program.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;

// A missing file reads as an empty string, so a log that was not written fails the searches below.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Matches may overlap, as the search resumes one character on: "aa" is found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

TEST(CrashNetTest, AFatalSignalInTheFrameLoopIsLoggedToldOnceAtTheNextStartAndKeepsTheSave) {
    engine::TempDirectory scratch;
    const fs::path data = scratch.path() / "data";
    fs::create_directories(data);
    ASSERT_EQ(save_program::RunGame(data).exitCode, 0);
    const auto saved = save_program::ReadSave(data / "game.db");

    save_program::Runner crashing;
    crashing.environment = {"APEX_TEST_CRASH_AT_FRAME=150"};
    const save_program::Run crashed = save_program::RunGame(data, crashing);
    // A death by signal shows as 128 plus its number: 139 for SIGSEGV, which is 11 on Linux.
    EXPECT_EQ(crashed.exitCode, 128 + SIGSEGV);
    const std::string log = ReadText(data / "crash.log");
    EXPECT_NE(log.find("SIGSEGV"), std::string::npos) << log;
    EXPECT_NE(log.find("in frame 150"), std::string::npos) << log;
    // Even under the runner's umask 022, which would leave a new file readable by all.
    EXPECT_EQ(save_program::ModeOf(data / "crash.log"), 0600u) << "private like the save";
    EXPECT_NE(crashed.errors.find(log), std::string::npos) << "the terminal hears it too";
    std::printf("crash log: %s", log.c_str());

    const save_program::Run next = save_program::RunGame(data);
    EXPECT_EQ(next.exitCode, 0) << next.errors;
    EXPECT_EQ(Count(next.errors, "the last run ended badly"), 1) << next.errors;
    EXPECT_NE(next.errors.find("SIGSEGV"), std::string::npos);
    EXPECT_FALSE(fs::exists(data / "crash.log"));
    EXPECT_TRUE(fs::exists(data / "crash.log.seen"));
    const auto after = save_program::ReadSave(data / "game.db");
    // A document missing from either save makes at() throw, which also fails the test.
    for (const char* document : {"user", "race_info", "daily_mission"})
        EXPECT_EQ(after.at(document), saved.at(document)) << document;

    const save_program::Run again = save_program::RunGame(data);
    EXPECT_EQ(Count(again.errors, "the last run ended badly"), 0) << "told once";
}

}  // namespace
