#pragma once

#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"

namespace engine {

/// Gives a test's runtime a save file kept in memory, as the game's scenes expect one; the one
/// way the scene fixtures set up saving.
inline KeyValueStore& InstallMemorySave(Runtime& runtime) {
    Database& database = runtime.AddService<Database>();
    return runtime.AddService<KeyValueStore>(database);
}

}  // namespace engine
