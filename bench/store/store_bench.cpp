// KeyValueStore writes beside raw SQLite writes of the same bytes with the same journal settings
// (write-ahead log, synchronous NORMAL, a FULL checkpoint as the flush), so the ratio of each pair
// is the store's own overhead. Files live under TMPDIR; run it on the disk being judged.
//
// Flushed writes wait for the disk, whose speed drifts while a run goes on (the first files of a
// run are slower to sync than later ones), so the flushed pair runs in one benchmark: each
// iteration writes once through each side, in alternating order, and the counters give the time
// per write of each and their ratio. The unflushed writes stay in memory and run as a plain pair.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/store/key_value_store.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

const std::string kValue(4096, 'v');  // a 4 KB document, about the size of the saved profile

class StoreWriter {
  public:
    explicit StoreWriter(const std::filesystem::path& file)
        : opened_(db_.Open(file, engine::DateTime()).opened), store_(db_) {}
    [[nodiscard]] bool ok() const { return opened_; }
    void Write(bool flush) {
        benchmark::DoNotOptimize(store_.SetString("user", kValue));
        if (flush)
            benchmark::DoNotOptimize(store_.Flush());
    }

  private:
    engine::Database db_;
    bool opened_;
    engine::KeyValueStore store_;
};

class RawWriter {
  public:
    explicit RawWriter(const std::filesystem::path& file) {
        ok_ =
            sqlite3_open(file.c_str(), &db_) == SQLITE_OK &&
            sqlite3_exec(db_,
                         "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                         "CREATE TABLE key_value (key TEXT PRIMARY KEY NOT NULL, value)",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO key_value (key, value) VALUES (?1, ?2)",
                               -1, &insert_, nullptr) == SQLITE_OK;
    }
    ~RawWriter() {
        sqlite3_finalize(insert_);
        sqlite3_close(db_);
    }
    RawWriter(const RawWriter&) = delete;
    RawWriter& operator=(const RawWriter&) = delete;
    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] const char* error() const { return sqlite3_errmsg(db_); }
    void Write(bool flush) {
        sqlite3_bind_text(insert_, 1, "user", 4, SQLITE_STATIC);
        sqlite3_bind_text(insert_, 2, kValue.data(), static_cast<int>(kValue.size()),
                          SQLITE_STATIC);
        benchmark::DoNotOptimize(sqlite3_step(insert_));
        sqlite3_reset(insert_);
        if (flush) {
            benchmark::DoNotOptimize(
                sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, nullptr, nullptr));
        }
    }

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool ok_ = false;
};

void KeyValueStoreSetString(benchmark::State& state) {
    const engine::TempDirectory folder;
    StoreWriter store(folder / "game.db");
    if (!store.ok()) {
        state.SkipWithError("cannot open the database");
        return;
    }
    for (auto _ : state)
        store.Write(false);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kValue.size()));
}

void RawSqliteInsertOrReplace(benchmark::State& state) {
    const engine::TempDirectory folder;
    RawWriter raw(folder / "raw.db");
    if (!raw.ok()) {
        state.SkipWithError(raw.error());
        return;
    }
    for (auto _ : state)
        raw.Write(false);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kValue.size()));
}

// One flushed write through the store and one through raw SQLite per iteration, the order
// swapped each time; store_us and raw_us are the mean time of each, store_per_raw their ratio.
void FlushedStoreBesideRawSqlite(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const engine::TempDirectory folder;
    StoreWriter store(folder / "game.db");
    RawWriter raw(folder / "raw.db");
    if (!store.ok() || !raw.ok()) {
        state.SkipWithError("cannot open the databases");
        return;
    }
    Clock::duration storeTime{}, rawTime{};
    bool storeFirst = true;
    const auto timed = [](auto& writer, Clock::duration& total) {
        const Clock::time_point start = Clock::now();
        writer.Write(true);
        total += Clock::now() - start;
    };
    for (auto _ : state) {
        if (storeFirst) {
            timed(store, storeTime);
            timed(raw, rawTime);
        } else {
            timed(raw, rawTime);
            timed(store, storeTime);
        }
        storeFirst = !storeFirst;
    }
    const auto micros = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["store_us"] = micros(storeTime);
    state.counters["raw_us"] = micros(rawTime);
    state.counters["store_per_raw"] = micros(storeTime) / micros(rawTime);
}

BENCHMARK(FlushedStoreBesideRawSqlite)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeyValueStoreSetString)
    ->Name("KeyValueStoreSetString/unflushed")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(RawSqliteInsertOrReplace)
    ->Name("RawSqliteInsertOrReplace/unflushed")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
