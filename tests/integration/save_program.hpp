#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"

// Runs the built game program on a real save folder, the way a player's machine would.
namespace save_program {

/// How one run of the program ended.
struct Run {
    int exitCode = -1;
    std::string errors;  ///< everything it wrote to stderr
};

/// Who runs the program: the test's own user, or another (needs the test to run as root).
struct Runner {
    std::optional<uid_t> uid;
    std::optional<gid_t> gid;
    mode_t umask = 022;
    const char* clock = "2026-12-24 10:00";  ///< the game's local start time
    std::vector<std::string> environment;    ///< "NAME=value" added to the test's own
    /// Sent once the save file exists (the game is up), instead of a frame limit; 0: none.
    int quitSignal = 0;
    /// Pending, blocked, when the program starts: the earliest a signal can arrive; 0: none.
    int signalAtStart = 0;
    /// Options added after the usual ones.
    std::vector<std::string> extraArguments;
    /// The program's stdout is a pipe whose reader is gone (a closed terminal, `| head`).
    bool closedStdout = false;
};

/// Whether the save file already holds `key`, read through a read-only connection that leaves the
/// running game's file and log alone.
inline bool SaveHoldsKey(const std::filesystem::path& file, const char* key) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM key_value WHERE key = ?", -1, &query, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(query, 1, key, -1, SQLITE_STATIC);
            found = sqlite3_step(query) == SQLITE_ROW;
        }
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return found;
}

/// In a forked child: becomes the program `arguments[0]` with those arguments (exit code 122
/// when it cannot).
[[noreturn]] inline void Exec(std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(122);
}

/// A run of the headless game on `dataDir`, long enough to start and show the lobby. The fixed
/// clock and seed make two runs write the same documents.
inline Run RunGame(const std::filesystem::path& dataDir, const Runner& runner = {},
                   int frames = 200) {
    const std::filesystem::path errorFile = dataDir.parent_path() / "stderr.txt";
    const std::string framesText = std::to_string(frames);
    std::vector<std::string> arguments = {APEX_PROGRAM, "--headless",    "--seed",
                                          "3",          "--clock",       runner.clock,
                                          "--data-dir", dataDir.string()};
    if (runner.quitSignal == 0 && runner.signalAtStart == 0)
        arguments.insert(arguments.end(), {"--frames", framesText});
    arguments.insert(arguments.end(), runner.extraArguments.begin(), runner.extraArguments.end());
    int pipeEnds[2] = {-1, -1};
    if (runner.closedStdout && ::pipe(pipeEnds) == 0)
        ::close(pipeEnds[0]);
    const pid_t child = ::fork();
    if (child == 0) {
        const int errors = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        ::dup2(errors, STDERR_FILENO);
        const int nowhere = runner.closedStdout ? pipeEnds[1] : ::open("/dev/null", O_WRONLY);
        ::dup2(nowhere, STDOUT_FILENO);
        if (runner.signalAtStart != 0) {
            // Blocked and pending across exec: delivered the moment the program unblocks it.
            sigset_t blocked;
            sigemptyset(&blocked);
            sigaddset(&blocked, runner.signalAtStart);
            ::sigprocmask(SIG_BLOCK, &blocked, nullptr);
            ::raise(runner.signalAtStart);
        }
        ::umask(runner.umask);
        for (const std::string& variable : runner.environment)
            ::putenv(const_cast<char*>(variable.c_str()));
        if (runner.gid && (::setgroups(0, nullptr) != 0 ||
                           ::setresgid(*runner.gid, *runner.gid, *runner.gid) != 0))
            ::_exit(120);
        if (runner.uid && ::setresuid(*runner.uid, *runner.uid, *runner.uid) != 0)
            ::_exit(121);
        Exec(arguments);
    }
    if (pipeEnds[1] >= 0)
        ::close(pipeEnds[1]);
    if (runner.quitSignal != 0) {
        // Once the start-up documents are saved the game is past the intro; a slow machine (or a
        // sanitizer build) may take seconds to get there.
        for (int wait = 0; wait < 6000 && !SaveHoldsKey(dataDir / "game.db", "user"); ++wait)
            ::usleep(10'000);
        ::usleep(200'000);
        ::kill(child, runner.quitSignal);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Run run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(errorFile);
    run.errors.assign(std::istreambuf_iterator<char>(in), {});
    return run;
}

/// Every key of the save file with its value as text ("text:...", "int:...", "float:..."), read
/// the way the next start would read it.
inline std::map<std::string, std::string> ReadSave(const std::filesystem::path& file) {
    std::map<std::string, std::string> values;
    engine::Database database;
    if (!database.Open(file, *engine::DateTime::FromCivil(2026, 12, 24, 10, 0, 0)).opened)
        return values;
    engine::Statement all = database.Prepare("SELECT key, value, typeof(value) FROM key_value");
    while (all.Step() == engine::StepResult::Row)
        values[all.ColumnText(0)] = all.ColumnText(2) + ":" + all.ColumnText(1);
    return values;
}

inline mode_t ModeOf(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

/// The names in `folder` that start with `prefix`.
inline std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder,
                                                  const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(prefix))
            names.push_back(entry.path().filename().string());
    }
    return names;
}

}  // namespace save_program
