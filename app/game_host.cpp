#include "app/game_host.hpp"

#include <filesystem>

#include "content/scenes/scenes.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/platform/application.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"

namespace apex {
namespace {

std::filesystem::path SaveFile(const Options& options) {
    return std::filesystem::path(options.dataDir.empty() ? DefaultDataDir() : options.dataDir) /
           "game.db";
}

}  // namespace

int RunGame(const Options& options) {
    engine::Runtime runtime(options.seed);
    if (options.clock)
        runtime.SetClock(std::make_unique<engine::FakeClock>(*options.clock, true));

    auto& database = runtime.AddService<engine::Database>();
    const auto opened = database.Open(SaveFile(options), runtime.clock().Now());
    if (!opened.opened) {
        engine::Log::Error("cannot open the save file " + SaveFile(options).string() + ": " +
                           opened.error);
        return 1;
    }
    auto& store = runtime.AddService<engine::KeyValueStore>(database);
    runtime.AddService<engine::AppServices>();

    content::RegisterScenes(runtime);
    runtime.scenes().LoadSceneNow("Intro");

    engine::HeadlessBackend backend;
    engine::Application application(runtime, backend);
    application.Run(options.frames);
    store.Flush();
    return 0;
}

}  // namespace apex
