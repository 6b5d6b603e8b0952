#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/document_repairs.hpp"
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
/// What a run without the lobby (--analytics) found wrong with the save, for the next start
/// to tell the player.
inline constexpr std::string_view untoldSaveNotice = "untold_save_notice";
/// The plain reward of the last race counted, until it is paid: its amount and its currency.
inline constexpr std::string_view raceRewardDue = "race_reward_due";
inline constexpr std::string_view raceRewardDueType = "race_reward_due_type";
}  // namespace SavedKeys

/// The running game's key-value store. A game without one (a misconfigured run) gets a store
/// that keeps its values in memory only, and says so in the log once.
[[nodiscard]] engine::KeyValueStore& SavedStore();

/// Keeps the unreadable text of the document `key` under a key of its own (its name and the
/// local time), logs one line with `problem`, and tells the player the document starts over.
/// The caller then starts the document fresh and writes it.
void SetAsideDamagedDocument(std::string_view key, std::string_view text, std::string_view problem);

/// Writes `value` whole as the JSON document `key`. A value the mapper cannot write (a NaN
/// time) is logged and leaves the stored document as it was.
template <class T>
void SaveDocument(std::string_view key, const T& value);

/// Reads the JSON document `key` whole as a T. Nothing when the key is missing or empty. When
/// the text is not JSON, does not map onto T, is the literal null or is stored as a number, the
/// text is set aside, `damaged` is set when given, and nothing is returned: a document is used
/// whole or not at all. A document that reads is handed to `repair(T&, DocumentRepairs&)`,
/// which puts right what the game cannot use (see `DocumentRepairs`) and returns false only when
/// nothing can make it usable (then it is set aside as unreadable). A repaired document is used
/// and written back; its original text is kept under a key of its own and the player told.
template <class T, class Repair>
[[nodiscard]] std::shared_ptr<T> LoadDocument(std::string_view key, Repair repair,
                                              bool* damaged = nullptr);

/// The lit red-dot keys saved as "red_dot_notification_keys", in the order they were added;
/// empty when missing. A damaged list is set aside and replaced by an empty one.
[[nodiscard]] std::vector<std::string> LoadRedDotNotificationKeys();
/// Writes the lit red-dot keys.
void SaveRedDotNotificationKeys(const std::vector<std::string>& keys);

// Implementation.

namespace SavedStateDetail {
/// The document's text; nothing when the key is missing. A value of another kind (a number, a
/// NULL) is given as its text with `problem` saying so: it is no document.
[[nodiscard]] std::optional<std::string> ReadText(std::string_view key, std::string& problem);
void WriteText(std::string_view key, const std::string& text);
void LogUnwritable(std::string_view key, const Halcyon::Json::JsonException& error);
/// Keeps the original text of a repaired document aside and tells the player what changed.
void KeepRepairedOriginal(std::string_view key, std::string_view text,
                          const DocumentRepairs& repairs);
}  // namespace SavedStateDetail

template <class T>
void SaveDocument(std::string_view key, const T& value) {
    try {
        SavedStateDetail::WriteText(key, Halcyon::Json::JsonMapper::ToJson(value));
    } catch (const Halcyon::Json::JsonException& error) {
        SavedStateDetail::LogUnwritable(key, error);
    }
}

template <class T, class Repair>
std::shared_ptr<T> LoadDocument(std::string_view key, Repair repair, bool* damaged) {
    std::string problem;
    const std::optional<std::string> text = SavedStateDetail::ReadText(key, problem);
    if (!text || (text->empty() && problem.empty()))
        return nullptr;
    try {
        // Read through a pointer so that the literal null reads as none, lists included.
        auto value = problem.empty()
                         ? Halcyon::Json::JsonMapper::ToObject<std::shared_ptr<T>>(*text)
                         : nullptr;
        DocumentRepairs repairs;
        if (!problem.empty()) {
            SetAsideDamagedDocument(key, *text, problem);
        } else if (value == nullptr) {
            SetAsideDamagedDocument(key, *text, "the document is null");
        } else if (!repair(*value, repairs)) {
            SetAsideDamagedDocument(key, *text, "the document cannot be put right");
        } else {
            if (!repairs.empty()) {
                SavedStateDetail::KeepRepairedOriginal(key, *text, repairs);
                SaveDocument(key, *value);
            }
            return value;
        }
    } catch (const Halcyon::Json::JsonException& error) {
        SetAsideDamagedDocument(key, *text, error.what());
    }
    if (damaged != nullptr)
        *damaged = true;
    return nullptr;
}
