#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/json_mapper.hpp"

namespace engine {
class KeyValueStore;
}

/// The keys of the saved state the game state itself reads and writes.
namespace SavedKeys {
inline constexpr std::string_view user = "user";
inline constexpr std::string_view raceInfo = "race_info";
inline constexpr std::string_view dailyMission = "daily_mission";
inline constexpr std::string_view redDotNotificationKeys = "red_dot_notification_keys";
inline constexpr std::string_view firstRace = "first_race";
}  // namespace SavedKeys

/// The running game's key-value store. A game without one (a misconfigured run) gets a store
/// that keeps its values in memory only, and says so in the log once.
[[nodiscard]] engine::KeyValueStore& SavedStore();

/// Keeps the unreadable text of the document `key` under a key of its own (its name and the
/// local time), logs one line with `problem`, and notes it in `DamagedSaves`. The caller then
/// starts the document fresh and writes it.
void SetAsideDamagedDocument(std::string_view key, std::string_view text, std::string_view problem);

/// Writes `value` whole as the JSON document `key`. A value the mapper cannot write (a NaN
/// time) is logged and leaves the stored document as it was.
template <class T>
void SaveDocument(std::string_view key, const T& value);

/// Reads the JSON document `key` whole as a T. Nothing when the key is missing or empty. When
/// the text is not JSON, does not map onto T, is the literal null, or breaks `sound` (the
/// invariants the game relies on), the text is set aside, `damaged` is set when given, and
/// nothing is returned: a document is used whole or not at all.
template <class T, class Check>
[[nodiscard]] std::shared_ptr<T> LoadDocument(std::string_view key, Check sound,
                                              bool* damaged = nullptr);

/// The lit red-dot keys saved as "red_dot_notification_keys", in the order they were added;
/// empty when missing. A damaged list is set aside and replaced by an empty one.
[[nodiscard]] std::vector<std::string> LoadRedDotNotificationKeys();
/// Writes the lit red-dot keys.
void SaveRedDotNotificationKeys(const std::vector<std::string>& keys);

// Implementation.

namespace SavedStateDetail {
[[nodiscard]] std::optional<std::string> ReadText(std::string_view key);
void WriteText(std::string_view key, const std::string& text);
void LogUnwritable(std::string_view key, const Halcyon::Json::JsonException& error);
}  // namespace SavedStateDetail

template <class T>
void SaveDocument(std::string_view key, const T& value) {
    try {
        SavedStateDetail::WriteText(key, Halcyon::Json::JsonMapper::ToJson(value));
    } catch (const Halcyon::Json::JsonException& error) {
        SavedStateDetail::LogUnwritable(key, error);
    }
}

template <class T, class Check>
std::shared_ptr<T> LoadDocument(std::string_view key, Check sound, bool* damaged) {
    const std::optional<std::string> text = SavedStateDetail::ReadText(key);
    if (!text || text->empty())
        return nullptr;
    try {
        // Read through a pointer so that the literal null reads as none, lists included.
        auto value = Halcyon::Json::JsonMapper::ToObject<std::shared_ptr<T>>(*text);
        if (value == nullptr) {
            SetAsideDamagedDocument(key, *text, "the document is null");
        } else if (!sound(*value)) {
            SetAsideDamagedDocument(key, *text, "the document breaks the game's rules");
        } else {
            return value;
        }
    } catch (const Halcyon::Json::JsonException& error) {
        SetAsideDamagedDocument(key, *text, error.what());
    }
    if (damaged != nullptr)
        *damaged = true;
    return nullptr;
}
