#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/clock.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"

namespace engine {

/// Gives `runtime` its save on the database file `file`, opened at local time `now`, as the game
/// keeps one; null when the file cannot be opened.
inline KeyValueStore* InstallSaveFile(Runtime& runtime, const std::filesystem::path& file,
                                      DateTime now) {
    Database& database = runtime.AddService<Database>();
    if (!database.Open(file, now).opened)
        return nullptr;
    return &runtime.AddService<KeyValueStore>(database);
}

/// A run of the game on a save file of its own, with a fake local clock: what the fixtures that
/// quit and reopen the game on the same save start each run with.
struct SaveFileRun {
    std::unique_ptr<Runtime> runtime;
    FakeClock* clock = nullptr;
    Database* database = nullptr;
    KeyValueStore* store = nullptr;  ///< null when the file could not be opened
};

/// A runtime of `seed` whose local clock stands at `now`, its store on the database file `file`.
inline SaveFileRun OpenSaveFileRun(const std::filesystem::path& file, DateTime now,
                                   std::uint32_t seed) {
    SaveFileRun run;
    run.runtime = std::make_unique<Runtime>(seed);
    auto clock = std::make_unique<FakeClock>(now);
    run.clock = clock.get();
    run.runtime->SetClock(std::move(clock));
    run.store = InstallSaveFile(*run.runtime, file, now);
    run.database = run.runtime->service<Database>();
    return run;
}

}  // namespace engine
