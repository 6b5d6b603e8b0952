#pragma once

#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "tests/support/temp_directory.hpp"

/// A running game with a save file in a fresh folder, as the services find it.
class SavedGame {
  public:
    SavedGame() {
        database.Open(dir / "game.db", now);
        store = &runtime.AddService<engine::KeyValueStore>(database);
    }

    const engine::DateTime now = *engine::DateTime::FromCivil(2026, 12, 23, 9, 30);
    engine::TempDirectory dir;
    engine::Runtime runtime;
    engine::Database& database = runtime.AddService<engine::Database>();
    engine::KeyValueStore* store = nullptr;
};
