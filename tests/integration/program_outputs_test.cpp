#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/integration/save_program.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

namespace fs = std::filesystem;
using save_program::RunGame;

// Autoplay quits by itself after its races: the frame limit only stops a run that hangs.
constexpr int kFramesForARace = 60 * 600;

struct Case {
    const char* what;
    std::vector<std::string> arguments;
    int exitCode;
    std::string says;  ///< a line of stderr
    int frames = kFramesForARace;
};

void RunCases(const std::vector<Case>& cases, const fs::path& data) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save_program::Runner runner;
        runner.extraArguments = c.arguments;
        // A run that draws opens Mesa's driver, which keeps its allocations until exit: the leak
        // check is off there, as it is for the picture tests.
        if (std::find(c.arguments.begin(), c.arguments.end(), "--screenshot") != c.arguments.end())
            runner.environment.push_back("ASAN_OPTIONS=detect_leaks=0:abort_on_error=1");
        const save_program::Run run = RunGame(data, runner, c.frames);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
        EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    }
}

// A picture, report or race tape that cannot be written fails the run with a line that says
// which file and why, instead of ending as a good run with nothing written.
TEST(ProgramOutputsTest, AnOutputThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    engine::TempDirectory scratch;
    const std::string folder = scratch.path().string();
    const std::vector<Case> cases = {
        {"picture on a full disk",
         {"--screenshot", "/dev/full"},
         1,
         "png: cannot write /dev/full: the disk is full",
         2},
        {"picture to a folder",
         {"--screenshot", folder},
         1,
         "png: cannot write " + folder + ": it is a folder",
         2},
        {"report on a full disk",
         {"--autoplay", "--races", "1", "--report", "/dev/full"},
         1,
         "cannot write the report /dev/full"},
        {"report to a folder",
         {"--autoplay", "--races", "1", "--report", folder},
         1,
         "cannot write the report " + folder},
        {"tape on a full disk",
         {"--autoplay", "--races", "1", "--record", "/dev/full"},
         1,
         "cannot write /dev/full: the disk is full"},
        {"tape to a folder",
         {"--autoplay", "--races", "1", "--record", folder},
         1,
         "cannot write " + folder + ": it is a folder"},
        {"tape into /proc",
         {"--autoplay", "--races", "1", "--record", "/proc/version"},
         1,
         "cannot write /proc/version: "},
    };
    RunCases(cases, scratch / "data");
}

// Values that are no file names, tapes that are no files, and modes that exclude each other are
// refused before anything runs, with exit code 2 and nothing made.
TEST(ProgramOutputsTest, CommandLinesThatCannotBeHonouredAreRefusedBeforeAnythingRuns) {
    engine::TempDirectory scratch;
    const fs::path tape = scratch / "race.tape";
    std::ofstream(tape) << "apex-sprint race tape 1\nend 1\n";
    const fs::path fifo = scratch / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path cwd = fs::current_path();
    fs::current_path(scratch.path());
    const std::vector<Case> cases = {
        {"a folder named like an option",
         {"--data-dir", "-h"},
         2,
         "--data-dir needs a value: DIR, not the option '-h'"},
        {"a report named like an option",
         {"--autoplay", "--report", "-x"},
         2,
         "--report needs a value: FILE, not the option '-x'"},
        {"an endless device as a tape",
         {"--replay", "/dev/zero"},
         2,
         "--replay /dev/zero: not a race tape (not a plain file)"},
        {"a FIFO as a tape",
         {"--replay", fifo.string()},
         2,
         "--replay " + fifo.string() + ": not a race tape (not a plain file)"},
        {"a tape recorded over itself",
         {"--replay", tape.string(), "--record", (scratch / "." / "race.tape").string()},
         2,
         "--record names the same file; the tape would be overwritten while it is read"},
        {"two galleries",
         {"--ui-gallery", "--car-sheet"},
         2,
         "--car-sheet cannot be used with --ui-gallery"},
        {"a listing and a game",
         {"--analytics", "--autoplay"},
         2,
         "--autoplay cannot be used with --analytics"},
    };
    RunCases(cases, scratch / "data");
    fs::current_path(cwd);
    EXPECT_FALSE(fs::exists(scratch / "-h"));
    EXPECT_FALSE(fs::exists(scratch / "-x"));
    EXPECT_FALSE(fs::exists(scratch / "data")) << "nothing ran";
    std::ifstream in(tape);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
              "apex-sprint race tape 1\nend 1\n");
}

// The program's stdout closed under it (a pipe whose reader left) fails the writes there; the
// run goes on and keeps its tape.
TEST(ProgramOutputsTest, AClosedStdoutDoesNotKillTheRun) {
    engine::TempDirectory scratch;
    save_program::Runner runner;
    runner.closedStdout = true;
    runner.extraArguments = {"--autoplay", "--races", "1", "--record",
                             (scratch / "race.tape").string()};
    const save_program::Run run = RunGame(scratch / "data", runner, kFramesForARace);
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_TRUE(fs::exists(scratch / "race.tape"));
}

}  // namespace
