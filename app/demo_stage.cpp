/*
 * Runs one showcase scene from start to exit code: a race on the chosen stage, or the garage when
 * the stage name is "Garage". The display goes into the runtime first, then physics and an
 * in-memory store, then the content, and the frame loop comes last. Exit code 2 means the options
 * would show nothing, 1 that a step failed.
 */
#include "app/demo_stage.hpp"

#include <string>

#include "app/display.hpp"
#include "content/demo/demo_show.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/window_backend.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"

namespace apex {
namespace {

constexpr int kScreenshotFrames = 240;  // four seconds at 60 per second: the race is on

}  // namespace

int RunDemoStage(const Options& options) {
    if (options.headless && options.screenshot.empty()) {
        engine::Log::Error("demo stage: --headless shows nothing; add --screenshot FILE");
        return 2;
    }
    engine::Runtime runtime(options.seed);
    std::string error;
    engine::WindowBackend* sdl = InstallDisplay(runtime, options, error);
    if (!sdl) {
        engine::Log::Error("demo stage: " + error);
        return 1;
    }
    engine::InstallPhysics(runtime);
    // The game manager the race reads keeps its state in memory here: nothing is saved.
    auto& database = runtime.AddService<engine::Database>();
    runtime.AddService<engine::KeyValueStore>(database);
    const std::string stage =
        options.stage.empty() ? content::DefaultStageFor(options.zone) : options.stage;
    // Declared outside the branches so that the race outlives the frame loop below; it stays null
    // for the garage.
    std::unique_ptr<content::DemoRace> race;
    if (stage == "Garage") {
        if (!content::ShowGarage(runtime))
            return 1;
    } else {
        race = content::ShowDemoRace(runtime, options.zone, stage, options.round);
        if (!race)
            return 1;
    }

    return RunOnDisplay(runtime, *sdl, options, options.frames, kScreenshotFrames) ? 0 : 1;
}

}  // namespace apex
