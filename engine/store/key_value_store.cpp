#include "engine/store/key_value_store.hpp"

#include <limits>
#include <utility>

namespace engine {

KeyValueStore::KeyValueStore(Database& database) : database_(database) {
    if (!database_.isOpen())
        return;
    // The value column has no declared type, so SQLite keeps each value's own kind.
    database_.Exec("CREATE TABLE IF NOT EXISTS key_value (key TEXT PRIMARY KEY NOT NULL, value)");
    set_ = database_.Prepare("INSERT OR REPLACE INTO key_value (key, value) VALUES (?1, ?2)");
    delete_ = database_.Prepare("DELETE FROM key_value WHERE key = ?1");
    deleteAll_ = database_.Prepare("DELETE FROM key_value");
    Load();
}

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

bool KeyValueStore::Write(std::string_view key, Value value) {
    set_.BindText(1, key);
    if (const int* number = std::get_if<int>(&value))
        set_.BindInt(2, *number);
    else if (const float* real = std::get_if<float>(&value))
        set_.BindDouble(2, *real);
    else
        set_.BindText(2, std::get<std::string>(value));
    values_.insert_or_assign(std::string(key), std::move(value));
    return set_.Run();
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    if (const auto found = values_.find(key); found != values_.end())
        values_.erase(found);
    delete_.BindText(1, key);
    return delete_.Run();
}

bool KeyValueStore::DeleteAll() {
    values_.clear();
    return deleteAll_.Run();
}

bool KeyValueStore::Flush() {
    return database_.Checkpoint();
}

}  // namespace engine
