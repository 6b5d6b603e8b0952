#include "engine/store/key_value_store.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {

// Crash tests set these to stop the program right after its k-th write, or its k-th commit (a
// write of its own or a whole transaction), the way a kill would.
long TestStop(const char* variable) {
    const char* text = std::getenv(variable);
    // An unset variable and text without a leading number both give 0, which leaves the hook off.
    return text != nullptr ? std::strtol(text, nullptr, 10) : 0;
}

}  // namespace

KeyValueStore::KeyValueStore(Database& database)
    : database_(database),
      stopAfterWrites_(TestStop("APEX_TEST_STOP_AFTER_WRITES")),
      stopAfterCommits_(TestStop("APEX_TEST_STOP_AFTER_COMMITS")) {
    if (!database_.isOpen())
        return;
    // The value column has no declared type, so SQLite keeps each value's own kind.
    database_.Exec("CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY NOT NULL, value)");
    // Every change marks the save's identity page, so each log of the save carries it and a log
    // of another save is known by it (see SetAsideLogsOfOtherSaves).
    for (const char* change : {"INSERT", "UPDATE", "DELETE"})
        database_.Exec(
            Format("CREATE TRIGGER IF NOT EXISTS key_value_{0}_marks_save AFTER {0} ON "
                   "key_value BEGIN UPDATE save_identity SET writes = writes + 1; END",
                   change));
    set_ = database_.Prepare("INSERT OR REPLACE INTO key_value (key, value) VALUES (?1, ?2)");
    delete_ = database_.Prepare("DELETE FROM key_value WHERE key = ?1");
    deleteAll_ = database_.Prepare("DELETE FROM key_value");
    Load();
}

// Adds rows without clearing the map, so EndTransaction empties it first; otherwise keys staged in
// a dropped transaction would survive.
void KeyValueStore::Load() {
    Statement all = database_.Prepare("SELECT key, value FROM key_value");
    while (all.Step() == StepResult::Row) {
        Value value;
        switch (all.ColumnType(1)) {
            case ColumnKind::Integer:
                value = all.ColumnInt(1);
                break;
            case ColumnKind::Float:
                value = static_cast<float>(all.ColumnDouble(1));
                break;
            case ColumnKind::Null:
                // Only a NaN float is stored as NULL.
                value = std::numeric_limits<float>::quiet_NaN();
                break;
            default:
                value = all.ColumnText(1);
                break;
        }
        values_.insert_or_assign(all.ColumnText(0), std::move(value));
    }
}

// The pointer goes into the map and lasts until that key is erased or the map is cleared. Null is
// a valid argument to std::get_if, so the getters cover a missing key and another kind in one
// test.
const KeyValueStore::Value* KeyValueStore::Find(std::string_view key) const {
    const auto found = values_.find(key);
    return found != values_.end() ? &found->second : nullptr;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = std::get_if<int>(Find(key));
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = std::get_if<float>(Find(key));
    return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = std::get_if<std::string>(Find(key));
    return value != nullptr ? *value : std::string(defaultValue);
}

std::optional<std::string> KeyValueStore::FindString(std::string_view key) const {
    const std::string* value = std::get_if<std::string>(Find(key));
    return value != nullptr ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<std::string> KeyValueStore::ValueText(std::string_view key) const {
    const Value* value = Find(key);
    if (value == nullptr)
        return std::nullopt;
    if (const int* number = std::get_if<int>(value))
        return std::to_string(*number);
    if (const float* real = std::get_if<float>(value))
        return std::isnan(*real) ? std::string("NULL") : Format("{0}", *real);
    return std::get<std::string>(*value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Write(key, value);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Write(key, value);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    return Write(key, std::string(value));
}

// The value is bound before it is moved into the map, and the map changes before the statement
// runs, so a write that fails can still be read from memory.
bool KeyValueStore::Write(std::string_view key, Value value) {
    set_.BindText(1, key);
    if (const int* number = std::get_if<int>(&value))
        set_.BindInt(2, *number);
    else if (const float* real = std::get_if<float>(&value))
        set_.BindDouble(2, *real);
    else
        set_.BindText(2, std::get<std::string>(value));
    values_.insert_or_assign(std::string(key), std::move(value));
    return Run(set_);
}

bool KeyValueStore::Run(Statement& statement) {
    // Inside a transaction that failed to begin, a write would commit on its own: all or none.
    const bool done = (transactionDepth_ == 0 || database_.inTransaction()) && statement.Run();
    failedWrites_ += done ? 0 : 1;
    // Failed writes count too. With a limit of 3 the third call exits here, before its commit is
    // counted, and std::_Exit skips destructors and exit handlers.
    if (stopAfterWrites_ > 0 && ++writes_ >= stopAfterWrites_)
        std::_Exit(kStoppedByTestExitCode);
    if (done && transactionDepth_ == 0)
        Committed();
    return done;
}

void KeyValueStore::Committed() {
    if (stopAfterCommits_ > 0 && ++commits_ >= stopAfterCommits_)
        std::_Exit(kStoppedByTestExitCode);
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end())
        values_.erase(found);
    delete_.BindText(1, key);
    return Run(delete_);
}

bool KeyValueStore::DeleteAll() {
    values_.clear();
    return Run(deleteAll_);
}

bool KeyValueStore::Flush() {
    if (transactionDepth_ > 0) {
        flushAfterTransaction_ = true;
        return true;
    }
    return database_.Checkpoint();
}

void KeyValueStore::BeginTransaction() {
    // Only the step from depth 0 to 1 begins a transaction. If that fails, Run refuses the writes
    // and EndTransaction finds nothing to commit.
    if (transactionDepth_++ > 0)
        return;
    transactionKept_ = true;
    // IMMEDIATE takes the write lock now, so the commit cannot fail on a busy file.
    database_.Exec("BEGIN IMMEDIATE");
}

bool KeyValueStore::EndTransaction(bool keep) {
    if (transactionDepth_ == 0)
        return false;
    // One false sticks until the next outermost begin: an inner end with false followed by an
    // outer end with true still drops everything.
    transactionKept_ = transactionKept_ && keep;
    if (--transactionDepth_ > 0)
        return transactionKept_;
    if (!database_.isOpen())
        return false;
    bool committed = transactionKept_ && database_.inTransaction() && database_.Exec("COMMIT");
    if (committed)
        Committed();
    if (!committed) {
        ++failedWrites_;
        // A failed commit (a full disk) leaves the transaction open: end it so later writes are
        // not swallowed by it.
        if (database_.inTransaction())
            database_.Exec("ROLLBACK");
        // Reading back must follow the rollback, since this connection would otherwise still see
        // its own staged rows.
        if (!transactionKept_) {
            values_.clear();
            Load();
        } else {
            Log::Error(
                "the saved game could not be updated; this run's changes are kept in "
                "memory only");
        }
    }
    // The flag is cleared as it is read. The checkpoint stands on the left so that it runs even
    // after a failed commit, while the result needs both.
    if (std::exchange(flushAfterTransaction_, false))
        committed = database_.Checkpoint() && committed;
    return committed;
}

}  // namespace engine
