// The browser page's program: the same game as main.cpp, with its options from the page's
// address, its saves in the browser's storage and its frames from the page's animation frames.
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/game_host.hpp"
#include "app/idle_pacing.hpp"
#include "app/race_options.hpp"
#include "engine/platform/browser_backend.hpp"
#include "engine/platform/browser_saves.hpp"
#include "game/damaged_saves.hpp"

namespace {

// The page keeps the save folder in IndexedDB (web/saves.js mounts it at /saves). Named from
// the working folder "/": the page's file system refuses to make its root, where a desktop
// reports it as there.
constexpr const char* kSaveFolder = "saves";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    apex::ParseResult parsed = apex::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        engine::ShowStartError("The page's address asks for something the game does not know: " +
                               parsed.error);
        return 2;
    }
    if (std::string error; !apex::PrepareReplay(parsed.options, error)) {
        engine::ShowStartError("The replay cannot be played: " + error);
        return 2;
    }
    parsed.options.dataDir = kSaveFolder;
    engine::KeepSavesInBrowser();
    // The game lives as long as the page: the browser calls its frames after main returns.
    auto* host = new apex::GameHost(parsed.options);
    if (!host->ready()) {
        engine::ShowStartError(host->error());
        return 1;
    }
    // The browser's storage refusing the saves is told in the lobby, as a save file that cannot
    // be written is on the desktop.
    DamagedSaves& trouble = DamagedSaves::Of(host->runtime());
    if (const std::string problem = engine::BrowserSavesLoadProblem(); !problem.empty())
        trouble.SetUnwritable(problem);
    engine::OnBrowserSavesWriteFailure([&trouble](const std::string& why) {
        if (trouble.unwritable().empty())
            trouble.SetUnwritable(why);
    });
    auto* window = new apex::IdleWindow(*host->display());
    auto* application = new engine::Application(host->runtime(), *window);
    host->display()->StartFrames([application] { return application->Frame(); });
    return 0;
}
