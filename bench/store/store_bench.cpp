// KeyValueStore writes beside raw SQLite writes of the same bytes with the same journal settings
// (write-ahead log, synchronous NORMAL, a FULL checkpoint as the flush), so the ratio of each pair
// is the store's own overhead. Files live under TMPDIR; run it on the disk being judged.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/store/key_value_store.hpp"

namespace {

const std::string kValue(4096, 'v');  // a 4 KB document, about the size of the saved profile

// A fresh folder per benchmark run, removed afterwards.
class Folder {
  public:
    Folder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "apex-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            path = pattern;
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void KeyValueStoreSetString(benchmark::State& state, bool flush) {
    Folder folder;
    engine::Database db;
    if (!db.Open(folder.path / "game.db", engine::DateTime()).opened) {
        state.SkipWithError("cannot open the database");
        return;
    }
    engine::KeyValueStore store(db);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.SetString("user", kValue));
        if (flush)
            benchmark::DoNotOptimize(store.Flush());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kValue.size()));
}

void RawSqliteInsertOrReplace(benchmark::State& state, bool flush) {
    Folder folder;
    sqlite3* db = nullptr;
    if (sqlite3_open((folder.path / "raw.db").c_str(), &db) != SQLITE_OK ||
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE key_value (key TEXT PRIMARY KEY NOT NULL, value)",
                     nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO key_value (key, value) VALUES (?1, ?2)", -1,
                       &insert, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(insert, 1, "user", 4, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, kValue.data(), static_cast<int>(kValue.size()), SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(insert));
        sqlite3_reset(insert);
        if (flush) {
            benchmark::DoNotOptimize(
                sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr));
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kValue.size()));
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

BENCHMARK_CAPTURE(KeyValueStoreSetString, flushed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RawSqliteInsertOrReplace, flushed, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(KeyValueStoreSetString, unflushed, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(RawSqliteInsertOrReplace, unflushed, false)->Unit(benchmark::kMicrosecond);

}  // namespace
