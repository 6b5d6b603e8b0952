#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/database.hpp"

namespace engine {

/// The game's persistent flat map from string keys to an int, a float or a string, kept in the
/// table "key_value" of a `Database`.
///
/// Every key is read into memory when the store is made, so reads are map look-ups (fine every
/// frame). Each write is its own committed transaction before the call returns: a crash of the
/// process never loses a write that returned and never leaves a half-written value. `Flush`
/// makes them survive a power loss too. A value keeps its kind; reading it as another kind gives
/// the default. The database must outlive the store.
///
/// Writes between `BeginTransaction` and the matching `EndTransaction` are one transaction
/// instead: they reach the file together when the outermost one ends, or not at all.
///
/// A store on a database that is not open lives in memory only: reads see the writes, and every
/// write returns false.
class KeyValueStore {
  public:
    /// The exit code of a program stopped by the crash-test hooks: the environment variable
    /// APEX_TEST_STOP_AFTER_WRITES=k stops it right after its k-th write, as a kill would, and
    /// APEX_TEST_STOP_AFTER_COMMITS=k right after its k-th commit (a write of its own or a
    /// whole transaction).
    static constexpr int kStoppedByTestExitCode = 86;

    explicit KeyValueStore(Database& database);

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const;
    /// The string under `key`; nothing when the key is missing or holds another kind.
    [[nodiscard]] std::optional<std::string> FindString(std::string_view key) const;
    /// The value under `key` as text whatever its kind ("12", "0.5", a NULL as "NULL"), so a
    /// value of an unexpected kind can be kept as it was; nothing when the key is missing.
    [[nodiscard]] std::optional<std::string> ValueText(std::string_view key) const;
    /// Whether the key holds a value of any kind.
    [[nodiscard]] bool HasKey(std::string_view key) const;

    /// The writes return true once the change is committed to the file (inside a transaction:
    /// once it is staged). On failure (logged) the change still holds in memory for this run.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Syncs everything written so far to permanent storage (a few milliseconds on a real disk).
    /// Inside a transaction the sync waits for its end.
    bool Flush();

    /// Starts a transaction, or joins the one already open (nesting is counted).
    void BeginTransaction();
    /// Ends the innermost transaction. The outermost one commits, unless it or any nested one
    /// ended with `keep` false: then nothing of it reaches the file and the values in memory are
    /// read back from the file. True when the transaction's writes are in the file (or, for a
    /// nested one, still on their way there).
    bool EndTransaction(bool keep);
    [[nodiscard]] bool inTransaction() const { return transactionDepth_ > 0; }

    /// The store keeps its values in a file (false: in memory only, by design).
    [[nodiscard]] bool persistent() const { return database_.isOpen(); }
    /// Writes (and commits) that failed this run.
    [[nodiscard]] int failedWrites() const { return failedWrites_; }
    /// Why the last failed write failed, in words for the player.
    [[nodiscard]] std::string LastError() const { return database_.LastError(); }

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    bool Write(std::string_view key, Value value);
    bool Run(Statement& statement);
    void Committed();
    [[nodiscard]] const Value* Find(std::string_view key) const;

    Database& database_;
    std::map<std::string, Value, std::less<>> values_;
    Statement set_;
    Statement delete_;
    Statement deleteAll_;
    int transactionDepth_ = 0;
    bool transactionKept_ = true;
    bool flushAfterTransaction_ = false;
    // Test hooks: the process stops right after this many writes or commits (0: never).
    long stopAfterWrites_ = 0;
    long stopAfterCommits_ = 0;
    long writes_ = 0;
    long commits_ = 0;
    int failedWrites_ = 0;
};

}  // namespace engine
