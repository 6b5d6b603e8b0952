#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/demo_stage.hpp"
#include "app/display.hpp"
#include "app/game_host.hpp"
#include "app/quit_signals.hpp"
#include "app/race_options.hpp"

int main(int argc, char** argv) {
    // Before anything else: a quit asked for during start-up must still end the run well.
    apex::InstallQuitSignals();
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    apex::ParseResult parsed = apex::ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "apex-sprint: %s\n", parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(apex::HelpText().c_str(), stdout);
        return 0;
    }
    // A tape that cannot be played is told before any race starts.
    if (std::string error; !apex::PrepareReplay(parsed.options, error)) {
        std::fprintf(stderr, "apex-sprint: --replay %s\n", error.c_str());
        return 2;
    }
    if (parsed.options.uiGallery || parsed.options.carSheet || parsed.options.demoStage)
        apex::ReleaseQuitSignals();
    if (parsed.options.uiGallery)
        return apex::RunUiGallery(parsed.options);
    if (parsed.options.carSheet)
        return apex::RunCarSheet(parsed.options);
    if (parsed.options.demoStage)
        return apex::RunDemoStage(parsed.options);
    return apex::RunGame(parsed.options);
}
