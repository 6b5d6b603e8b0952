#include "app/crash_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/runtime.hpp"

namespace apex {
namespace {

// Everything the signal handler reads is ready before any signal: it may only call write,
// open, close and raise.
char logPath[4096] = {};
// Stays 0 until the first BeginFrame after Install, so a crash before the loop reports frame 0.
std::atomic<int> currentFrame{0};
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (bad memory access)";
        case SIGBUS:
            return "SIGBUS (bad memory access)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        default:
            return "a fatal signal";
    }
}

// write may accept only part of the text, so the loop resumes at the first unwritten byte; an
// error or a zero count abandons the rest.
void WriteText(int fd, const char* text) {
    std::size_t left = std::strlen(text);
    while (left > 0) {
        const ssize_t wrote = ::write(fd, text, left);
        if (wrote <= 0)
            return;
        text += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
}

// Digits without printf, which a signal handler must not call.
void WriteNumber(int fd, int value) {
    // Filled from the right: 407 puts 7, 0 and 4 at indexes 14, 13 and 12, and printing starts at
    // 12. A negative value prints as 0.
    char digits[16];
    int at = 15;
    digits[at] = '\0';
    unsigned n = value < 0 ? 0u : static_cast<unsigned>(value);
    do {
        digits[--at] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0 && at > 0);
    WriteText(fd, digits + at);
}

void WriteReport(int fd, const char* what) {
    WriteText(fd, "Apex Sprint stopped: ");
    WriteText(fd, what);
    WriteText(fd, " in frame ");
    WriteNumber(fd, currentFrame.load());
    WriteText(fd, ".\nThe saved game is as it was at its last save.\n");
}

void WriteEverywhere(const char* what) {
    WriteReport(STDERR_FILENO, what);
    if (logPath[0] == '\0')
        return;
    // The log names what the run was doing: the player's alone, like the save beside it.
    const int fd = ::open(logPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    ::fchmod(fd, 0600);
    WriteReport(fd, what);
    ::close(fd);
}

void OnFatalSignal(int signal) {
    WriteEverywhere(SignalName(signal));
    // The default action ends the process as the signal would have (core dump, exit status).
    std::signal(signal, SIG_DFL);
    // The signal is blocked while its own handler runs, so this one stays pending and ends the
    // process when the handler returns.
    std::raise(signal);
}

class FrameCounter final : public engine::System {
  public:
    void BeginFrame() override { currentFrame.fetch_add(1); }
};

class CrashAtFrame final : public engine::System {
  public:
    explicit CrashAtFrame(int frame) : frame_(frame) {}
    void BeginFrame() override {
        if (currentFrame.load() >= frame_)
            std::raise(SIGSEGV);
    }

  private:
    int frame_;
};

}  // namespace

void CrashLog::Install(engine::Runtime& runtime, const std::string& dataDir) {
    const std::string path = (std::filesystem::path(dataDir) / kFileName).string();
    // The strict comparison keeps room for the terminating zero: at most 4095 characters fit.
    if (path.size() < sizeof(logPath))
        std::memcpy(logPath, path.c_str(), path.size() + 1);
    runtime.AddSystem(runtime.AddService<FrameCounter>(), 0);
    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;
    for (const int signal : kFatalSignals)
        sigaction(signal, &action, nullptr);
}

void CrashLog::ReportFatalError(std::string_view what) {
    const std::string text = "a fatal error (" + std::string(what) + ")";
    WriteEverywhere(text.c_str());
}

std::string CrashLog::TakeLastCrash(const std::string& dataDir) {
    const std::filesystem::path path = std::filesystem::path(dataDir) / kFileName;
    std::ifstream file(path);
    if (!file)
        return {};
    std::ostringstream text;
    text << file.rdbuf();
    file.close();
    std::error_code error;
    // Renaming replaces an older ".seen" file, so just the latest crash already told is kept.
    std::filesystem::rename(path, path.string() + ".seen", error);
    if (error)  // told once even where it cannot be kept
        std::filesystem::remove(path, error);
    return text.str();
}

void CrashLog::ConnectTestHook(engine::Runtime& runtime) {
    const char* frame = std::getenv("APEX_TEST_CRASH_AT_FRAME");
    if (frame == nullptr || std::atoi(frame) <= 0)
        return;
    // After the frame counter, so frame N is counted before it fails.
    runtime.AddSystem(runtime.AddService<CrashAtFrame>(std::atoi(frame)), 1);
}

}  // namespace apex
