#include "engine/store/log_ownership.hpp"

#include <sqlite3.h>

#include <string_view>
#include <system_error>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/store/database_path.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

// What a copy of the save reads as: its tables (name and first page) and its identity.
struct SaveFacts {
    bool readable = false;
    std::string tables;    // "name@page;" for each table, in name order
    std::string identity;  // empty without one
};

std::string FirstColumns(sqlite3* db, const char* sql) {
    std::string text;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text += std::string(value != nullptr ? value : "") + ";";
        }
    }
    sqlite3_finalize(statement);
    return text;
}

// Opening plays the copy's log back (SQLite does on first read), then checks it.
SaveFacts ReadFacts(const fs::path& copy) {
    SaveFacts facts;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        facts.readable = FirstColumns(db, "PRAGMA quick_check(1)") == "ok;";
        facts.tables =
            FirstColumns(db,
                         "SELECT name || '@' || rootpage FROM sqlite_schema WHERE type = 'table' "
                         "ORDER BY name");
        if (facts.tables.find("save_identity@") != std::string::npos)
            facts.identity = FirstColumns(db, "SELECT id FROM save_identity");
    }
    sqlite3_close_v2(db);
    return facts;
}

// Every table of the save alone still starts at the same page once the log is played back.
bool KeepsTables(const std::string& alone, const std::string& replayed) {
    std::size_t start = 0;
    while (start < alone.size()) {
        const std::size_t end = alone.find(';', start);
        if (replayed.find(alone.substr(start, end - start + 1)) == std::string::npos)
            return false;
        start = end + 1;
    }
    return true;
}

void RemoveCopies(const fs::path& copy) {
    std::error_code ignored;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        fs::remove(WithSuffix(copy, suffix), ignored);
}

bool Belongs(const fs::path& path, const fs::path& log, const char* suffix) {
    const fs::path copy = WithSuffix(path, ".check");
    RemoveCopies(copy);  // what a start killed while checking left
    std::error_code error;
    fs::copy_file(path, copy, error);
    const SaveFacts alone = error ? SaveFacts{} : ReadFacts(copy);
    RemoveCopies(copy);
    if (!error)
        fs::copy_file(path, copy, error);
    if (!error)
        fs::copy_file(log, WithSuffix(copy, suffix), error);
    const SaveFacts replayed = error ? SaveFacts{} : ReadFacts(copy);
    RemoveCopies(copy);
    // A copy that cannot be made leaves the judgement to SQLite, as before.
    if (error)
        return true;
    // The save alone unreadable is damage of the save, judged when it opens.
    if (!alone.readable)
        return true;
    return replayed.readable && KeepsTables(alone.tables, replayed.tables) &&
           (alone.identity.empty() || replayed.identity == alone.identity);
}

}  // namespace

std::string SetAsideLogsOfOtherSaves(const fs::path& path, DateTime now,
                                     std::vector<fs::path>& keptAside) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {};
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path log = WithSuffix(path, suffix);
        if (!fs::is_regular_file(log, error) || fs::file_size(log, error) == 0 ||
            Belongs(path, log, suffix))
            continue;
        // A log's index describes that log, so it goes along.
        std::vector<fs::path> files = {log};
        if (std::string_view(suffix) == "-wal" && fs::exists(WithSuffix(path, "-shm"), error))
            files.push_back(WithSuffix(path, "-shm"));
        for (const fs::path& file : files) {
            const fs::path aside = FreeAsideName(file, ".foreign", now);
            fs::rename(file, aside, error);
            if (error)
                return Format("\"{0}\" does not belong to the save and cannot be moved aside: {1}",
                              file.string(), error.message());
            Log::Warning(
                Format("\"{0}\" does not belong to the saved data \"{1}\" (playing it "
                       "back would bring another save's pages into it); kept it as "
                       "\"{2}\"",
                       file.string(), path.string(), aside.string()));
            keptAside.push_back(aside);
        }
    }
    return {};
}

}  // namespace engine
