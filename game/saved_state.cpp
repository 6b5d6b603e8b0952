/*
 * Moves saved documents between the game and one key-value store as text, and keeps a copy of any
 * text that is given up or changed. LoadDocument in the header fetches text through ReadText, then
 * passes an unusable one to SetAsideDamagedDocument or a repaired one to KeepRepairedOriginal.
 * Both copy the original under a new key before anything is written over it, then log it and
 * record it in DamagedSaves. Saves end in WriteText, which also records there when the file stops
 * taking writes.
 */
#include "game/saved_state.hpp"

#include "engine/core/clock.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/damaged_saves.hpp"

engine::KeyValueStore& SavedStore() {
    engine::Runtime& runtime = engine::Runtime::current();
    if (auto* store = runtime.service<engine::KeyValueStore>())
        return *store;
    engine::Log::Error("no save file: progress is kept in memory only");
    // The database comes first because the store is built on it. Both stay in the runtime, so the
    // next call finds the store above and the error is logged once per runtime.
    auto& database = runtime.AddService<engine::Database>();
    return runtime.AddService<engine::KeyValueStore>(database);
}

namespace {

// "<key>_damaged_<yyyyMMdd_HHmmss>" holding `text`; a second copy in the same second keeps the
// first.
std::string KeepAside(std::string_view key, std::string_view text) {
    engine::KeyValueStore& store = SavedStore();
    const std::string stamp = engine::Clock::LocalNow().ToString("yyyyMMdd_HHmmss");
    std::string asideKey = engine::Format("{0}_damaged_{1}", key, stamp);
    // Tries "user_damaged_<stamp>", then the same with "_2", "_3" and so on until a key is free.
    for (int copy = 2; store.HasKey(asideKey); ++copy)
        asideKey = engine::Format("{0}_damaged_{1}_{2}", key, stamp, copy);
    store.SetString(asideKey, text);
    return asideKey;
}

}  // namespace

void SetAsideDamagedDocument(std::string_view key, std::string_view text,
                             std::string_view problem) {
    std::string asideKey = KeepAside(key, text);
    engine::Log::Warning(engine::Format(
        "saved \"{0}\" could not be read ({1}); kept it as \"{2}\" and started it fresh", key,
        problem, asideKey));
    // The key is moved away here, so the log line that quotes it has to come first.
    DamagedSaves::Current().AddStartedOver(key, std::move(asideKey));
}

std::vector<std::string> LoadRedDotNotificationKeys() {
    bool damaged = false;
    // The repair step accepts every list that reads, so only text that fails to map, a null or a
    // value of another kind counts as damaged.
    const auto keys = LoadDocument<std::vector<std::string>>(
        SavedKeys::redDotNotificationKeys,
        [](const std::vector<std::string>&, DocumentRepairs&) { return true; }, &damaged);
    if (keys)
        return *keys;
    // A damaged list must not be found again at the next start.
    if (damaged)
        SaveRedDotNotificationKeys({});
    // A missing or empty document also ends here, but nothing is written for it.
    return {};
}

void SaveRedDotNotificationKeys(const std::vector<std::string>& keys) {
    SaveDocument(SavedKeys::redDotNotificationKeys, keys);
}

namespace SavedStateDetail {

std::optional<std::string> ReadText(std::string_view key, std::string& problem) {
    const engine::KeyValueStore& store = SavedStore();
    if (std::optional<std::string> text = store.FindString(key))
        return text;
    // The key exists but gave no text above, so it holds another kind of value.
    if (!store.HasKey(key))
        return std::nullopt;
    // A filled `problem` makes LoadDocument set the value aside without parsing it, even when its
    // text is empty.
    problem = "the document is stored as a number, not as text";
    return store.ValueText(key);
}

void KeepRepairedOriginal(std::string_view key, std::string_view text,
                          const DocumentRepairs& repairs) {
    std::string asideKey = KeepAside(key, text);
    std::string list;
    for (const std::string& change : repairs.changes())
        list += (list.empty() ? "" : "; ") + change;
    engine::Log::Warning(engine::Format(
        "saved \"{0}\" held values the game cannot use: {1}; kept the original as \"{2}\"", key,
        list, asideKey));
    DamagedSaves::Current().AddRepaired(key, std::move(asideKey), repairs.changes());
}

// The write stands first in the condition, so it runs on every call; the other tests only decide
// whether a failure is recorded.
void WriteText(std::string_view key, const std::string& text) {
    engine::KeyValueStore& store = SavedStore();
    // The first failure of a real file tells the player that progress is no longer kept (a disk
    // that filled up); a store kept in memory by design fails every write and says so itself.
    if (!store.SetString(key, text) && store.persistent() &&
        DamagedSaves::Current().unwritable().empty())
        DamagedSaves::Current().SetUnwritable(store.LastError());
}

// Reached when turning the value into JSON throws, which happens before WriteText is entered.
void LogUnwritable(std::string_view key, const Halcyon::Json::JsonException& error) {
    engine::Log::Error(engine::Format("could not save \"{0}\" ({1}); the saved copy is unchanged",
                                      key, error.what()));
}

}  // namespace SavedStateDetail
