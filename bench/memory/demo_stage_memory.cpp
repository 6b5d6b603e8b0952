// Runs the offscreen demo stage for a short and a ten times longer run and compares their peak
// resident memory: frames kept in flight without bound show up as growth with the run's length.
// demo_stage_memory [short-frames] [long-frames]   (200 and 2000 by default)
// Exits 1 when the long run's peak is more than 10 % above the short run's.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_directory.hpp"

namespace {

// The peak resident memory of one run in KB, or -1 when it failed.
long PeakKilobytes(int frames, const std::filesystem::path& folder) {
    const std::string frameText = std::to_string(frames);
    const std::string picture = (folder / "demo.png").string();
    const std::string data = folder.string();
    std::vector<const char*> args = {
        APEX_GAME,      "--demo-stage",  "--headless", "--frames",   frameText.c_str(),
        "--screenshot", picture.c_str(), "--data-dir", data.c_str(), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        execv(args[0], const_cast<char* const*>(args.data()));
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const int shortFrames = argc > 1 ? std::atoi(argv[1]) : 200;
    const int longFrames = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::optional<engine::TempDirectory> folder;
    try {
        folder.emplace();
    } catch (const std::filesystem::filesystem_error& error) {
        std::fprintf(stderr, "demo_stage_memory: temporary folder: %s\n", error.what());
        return 2;
    }
    const long shortPeak = PeakKilobytes(shortFrames, folder->path());
    const long longPeak = PeakKilobytes(longFrames, folder->path());
    if (shortPeak < 0 || longPeak < 0) {
        std::fprintf(stderr, "demo_stage_memory: a run of %s failed\n", APEX_GAME);
        return 2;
    }
    const double growth = static_cast<double>(longPeak) / static_cast<double>(shortPeak) - 1.0;
    std::printf("peak resident memory: %d frames %ld KB, %d frames %ld KB, growth %+.1f %%\n",
                shortFrames, shortPeak, longFrames, longPeak, growth * 100.0);
    return growth <= 0.10 ? 0 : 1;
}
