#include "app/game_host.hpp"

#include <filesystem>

#include "content/scenes/scenes.hpp"
#include "engine/core/log.hpp"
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

GameHost::GameHost(const Options& options) : options_(options), runtime_(options.seed) {
    if (options.clock)
        runtime_.SetClock(std::make_unique<engine::FakeClock>(*options.clock, true));

    auto& database = runtime_.AddService<engine::Database>();
    const engine::OpenResult opened = database.Open(SaveFile(options), runtime_.clock().Now());
    if (!opened.opened) {
        error_ = "cannot open the save file " + SaveFile(options).string() + ": " + opened.error;
        return;
    }
    store_ = &runtime_.AddService<engine::KeyValueStore>(database);
    runtime_.AddService<engine::AppServices>();

    content::RegisterScenes(runtime_);
    runtime_.scenes().LoadSceneNow("Intro");
}

GameHost::~GameHost() {
    if (store_)
        store_->Flush();
}

int GameHost::Run(int maxFrames) {
    engine::HeadlessBackend backend;
    engine::Application application(runtime_, backend);
    return application.Run(maxFrames);
}

int RunGame(const Options& options) {
    GameHost host(options);
    if (!host.ready()) {
        engine::Log::Error(host.error());
        return 1;
    }
    host.Run(options.frames);
    return 0;
}

}  // namespace apex
