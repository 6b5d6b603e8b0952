/*
 * Runs the game on a save file in a temporary directory and records what it writes and announces.
 * Start opens the file, installs a trigger that logs the inserts, loads an empty scene and then
 * points the event hooks at the fixture's vectors. The directory and the time outlive a run, so
 * Restart finds the same data. Snapshot and Restore copy the store through text that carries each
 * value's kind.
 */
#include "tests/game/game_fixture.hpp"

#include "tests/support/game_event_log.hpp"
#include "tests/support/save_file_run.hpp"

namespace game_test {

// A failed ASSERT leaves only this function, so the test body or Restart's caller still continues.
void GameFixture::Start(std::uint32_t seed) {
    run_ = engine::OpenSaveFileRun(dir_ / "game.db", now_, seed);
    ASSERT_NE(run_.store, nullptr) << "the save file opens";
    // A per-connection log of the store's writes, in order; INSERT OR REPLACE fires it each time.
    ASSERT_TRUE(run_.database->Exec(
        "CREATE TEMP TABLE write_log (seq INTEGER PRIMARY KEY AUTOINCREMENT, key TEXT);"
        "CREATE TEMP TRIGGER log_writes AFTER INSERT ON main.key_value "
        "BEGIN INSERT INTO write_log (key) VALUES (NEW.key); END;"));
    // The scene is empty on purpose of the tests: no game manager exists until the first game()
    // call creates it.
    run_.runtime->scenes().Register("Ingame", [](engine::Scene&) {});
    run_.runtime->scenes().LoadSceneNow("Ingame");

    RecordGameEvents(*run_.runtime, sounds, events);
    // These vectors belong to the fixture and not to the run, so without clearing them a restart
    // would carry over old entries.
    redDotsAdded.clear();
    redDotsRemoved.clear();
    currencyRefreshes.clear();
    GameEventHooks& hooks = GameEventHooks::Of(*run_.runtime);
    hooks.updateCurrency = [this](bool withCounting) { currencyRefreshes.push_back(withCounting); };
    hooks.addNotification = [this](std::string_view key) { redDotsAdded.emplace_back(key); };
    hooks.removeNotification = [this](std::string_view key) { redDotsRemoved.emplace_back(key); };
}

void GameFixture::SetNow(engine::DateTime now) {
    // The stored time serves later runs and the clock the current one, so both must change
    // together.
    now_ = now;
    run_.clock->Set(now);
}

std::vector<std::string> GameFixture::Writes() {
    std::vector<std::string> keys;
    engine::Statement query = run_.database->Prepare("SELECT key FROM write_log ORDER BY seq");
    while (query.Step() == engine::StepResult::Row)
        keys.push_back(query.ColumnText(0));
    return keys;
}

std::map<std::string, std::string> GameFixture::Snapshot() {
    std::map<std::string, std::string> values;
    // The kind goes in front because the text alone cannot tell the integer 1 from the string "1".
    engine::Statement query =
        run_.database->Prepare("SELECT key, typeof(value) || ':' || value FROM main.key_value");
    while (query.Step() == engine::StepResult::Row)
        values[query.ColumnText(0)] = query.ColumnText(1);
    return values;
}

void GameFixture::Restore(const std::map<std::string, std::string>& snapshot) {
    // Clearing first removes keys that the snapshot lacks.
    run_.store->DeleteAll();
    for (const auto& [key, value] : snapshot) {
        // Only the first colon separates the kind, so JSON text with colons of its own stays
        // whole.
        const auto colon = value.find(':');
        const std::string kind = value.substr(0, colon);
        const std::string text = value.substr(colon + 1);
        if (kind == "integer")
            run_.store->SetInt(key, std::stoi(text));
        else if (kind == "real")
            run_.store->SetFloat(key, std::stof(text));
        else
            run_.store->SetString(key, text);
    }
}

}  // namespace game_test
