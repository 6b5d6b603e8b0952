#pragma once

#include <string>
#include <string_view>

namespace engine {
class Runtime;
}

namespace apex {

/// The crash net of a game run: a fatal signal (or a fatal error caught around the frame loop)
/// writes what happened to "crash.log" in the data folder and to the terminal; the next start
/// tells it once. The saves need nothing: every save is committed when it is made.
class CrashLog {
  public:
    /// The log's file name in the data folder.
    static constexpr const char* kFileName = "crash.log";

    /// Catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT for the rest of the run, and counts
    /// the frames of `runtime` so the log says which frame failed.
    static void Install(engine::Runtime& runtime, const std::string& dataDir);
    /// A fatal error caught in the frame loop: logged as a crash, then the run ends.
    static void ReportFatalError(std::string_view what);
    /// The last run's crash log, taken: its text once (the file is renamed "crash.log.seen"),
    /// empty when the last run ended well.
    [[nodiscard]] static std::string TakeLastCrash(const std::string& dataDir);

    /// The crash test's hook: with APEX_TEST_CRASH_AT_FRAME=N in the environment the game
    /// raises SIGSEGV in frame N. Nothing otherwise.
    static void ConnectTestHook(engine::Runtime& runtime);
};

}  // namespace apex
