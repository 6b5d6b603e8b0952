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
/// A store on a database that is not open lives in memory only: reads see the writes, and every
/// write returns false.
class KeyValueStore {
  public:
    explicit KeyValueStore(Database& database);

    [[nodiscard]] int GetInt(std::string_view key, int defaultValue = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key,
                                        std::string_view defaultValue = {}) const;
    /// The string under `key`; nothing when the key is missing or holds another kind.
    [[nodiscard]] std::optional<std::string> FindString(std::string_view key) const;
    /// Whether the key holds a value of any kind.
    [[nodiscard]] bool HasKey(std::string_view key) const;

    /// The writes return true once the change is committed to the file. On failure (logged) the
    /// change still holds in memory for this run.
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    /// Syncs everything written so far to permanent storage (a few milliseconds on a real disk).
    bool Flush();

  private:
    using Value = std::variant<int, float, std::string>;

    void Load();
    bool Write(std::string_view key, Value value);
    [[nodiscard]] const Value* Find(std::string_view key) const;

    Database& database_;
    std::map<std::string, Value, std::less<>> values_;
    Statement set_;
    Statement delete_;
    Statement deleteAll_;
};

}  // namespace engine
