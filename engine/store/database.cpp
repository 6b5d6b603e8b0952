#include "engine/store/database.hpp"

#include <sqlite3.h>

#include <cerrno>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/store/database_path.hpp"
#include "engine/store/log_ownership.hpp"

namespace engine {
namespace {

constexpr int kBusyWaitMs = 2000;

// SQLite reports a full disk now as "database or disk is full", now as "disk I/O error" (a write
// to the log that found no room): both say what the player can act on.
std::string Describe(sqlite3* db) {
    const int primary = sqlite3_extended_errcode(db) & 0xff;
    if (primary == SQLITE_FULL || sqlite3_system_errno(db) == ENOSPC)
        return "the disk is full";
    if (primary == SQLITE_READONLY)
        return "the save file or its folder is read-only";
    return sqlite3_errmsg(db);
}

void LogFailure(sqlite3* db, std::string_view sql) {
    Log::Error(Format("Database error: {0} in \"{1}\"", Describe(db), std::string(sql)));
}

bool IsDamage(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a pragma that answers with one text row. Nothing is logged: at open a failure is judged
// (damaged or not) before anything is said.
int QueryText(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
        if (code == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            answer = text != nullptr ? text : "";
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(statement);
    return code;
}

// The first finding of a message, so a multi-line integrity report still logs as one line that
// says something: its "*** in database main ***" header lines are skipped.
std::string FirstLine(const std::string& text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view line = std::string_view(text).substr(start, end - start);
        if (!line.empty() && !line.starts_with("*** "))
            return std::string(line);
        start = end + 1;
    }
    return text;
}

// A file that cannot hold a database: SQLite would take one shorter than its 100-byte header as
// an empty database and write over it, so its bytes would be lost without a word. Empty when the
// file is missing or starts with the header.
std::string NotADatabase(const std::filesystem::path& path) {
    constexpr std::string_view kHeader{"SQLite format 3\0", 16};
    constexpr std::uintmax_t kHeaderBytes = 100;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return {};
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
        return {};
    if (size == 0)
        return "the file is empty";
    std::string start(kHeader.size(), '\0');
    std::ifstream(path, std::ios::binary)
        .read(start.data(), static_cast<std::streamsize>(start.size()));
    if (size < kHeaderBytes || start != kHeader)
        return "the file is no save file";
    return {};
}

constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm"};

// Moves a damaged file and its companions aside under a name that does not exist yet. A log
// left behind would be replayed into the fresh file, so failing to move it fails the whole move.
std::error_code MoveAside(const std::filesystem::path& path, DateTime now,
                          std::filesystem::path& aside) {
    aside = FreeAsideName(path, ".damaged", now);
    std::error_code error;
    std::filesystem::rename(path, aside, error);
    for (const std::string_view suffix : kCompanionSuffixes) {
        const std::filesystem::path companion = WithSuffix(path, suffix);
        if (!error && std::filesystem::exists(companion, error))
            std::filesystem::rename(companion, WithSuffix(aside, suffix), error);
    }
    return error;
}

// A new save is made beside its place and moved there once SQLite has written its header: a game
// killed while creating it must not leave the empty file that reads as a damaged save.
std::string CreateFreshFile(const std::filesystem::path& path) {
    const std::filesystem::path draft = WithSuffix(path, ".new");
    std::error_code ignored;
    // What a creation killed before left.
    std::filesystem::remove(draft, ignored);
    std::filesystem::remove(WithSuffix(draft, "-journal"), ignored);
    if (std::string error = CreatePrivateFile(draft); !error.empty())
        return error;
    sqlite3* db = nullptr;
    int code = sqlite3_open_v2(draft.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (code == SQLITE_OK)
        code = sqlite3_exec(db, "PRAGMA user_version=0", nullptr, nullptr, nullptr);
    std::string error;
    if (code != SQLITE_OK)
        error = Format("cannot create \"{0}\": {1}", path.string(),
                       db != nullptr ? Describe(db) : sqlite3_errstr(code));
    sqlite3_close_v2(db);
    if (error.empty()) {
        std::error_code moved;
        std::filesystem::rename(draft, path, moved);
        if (moved)
            error = Format("cannot create \"{0}\": {1}", path.string(), moved.message());
    }
    if (!error.empty())
        std::filesystem::remove(draft, ignored);
    return error;
}

// The save's place made ready (PrepareDatabasePath) and, when it holds no file, a fresh one.
std::string PrepareSave(const std::filesystem::path& path, DateTime now,
                        std::vector<std::filesystem::path>& keptAside) {
    std::string error = PrepareDatabasePath(path, now, keptAside);
    if (error.empty())
        error = SetAsideLogsOfOtherSaves(path, now, keptAside);
    std::error_code missing;
    if (error.empty() && std::filesystem::symlink_status(path, missing).type() ==
                             std::filesystem::file_type::not_found)
        error = CreateFreshFile(path);
    return error;
}

}  // namespace

Statement::Statement(Statement&& other) noexcept
    : statement_(std::exchange(other.statement_, nullptr)) {}

Statement& Statement::operator=(Statement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(statement_);
        statement_ = std::exchange(other.statement_, nullptr);
    }
    return *this;
}

Statement::~Statement() {
    sqlite3_finalize(statement_);
}

void Statement::BindInt(int index, int value) {
    sqlite3_bind_int(statement_, index, value);
}

void Statement::BindInt64(int index, std::int64_t value) {
    sqlite3_bind_int64(statement_, index, value);
}

void Statement::BindDouble(int index, double value) {
    sqlite3_bind_double(statement_, index, value);
}

void Statement::BindText(int index, std::string_view value) {
    sqlite3_bind_text64(statement_, index, value.data(), value.size(), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

StepResult Statement::Step() {
    if (statement_ == nullptr)
        return StepResult::Failed;
    const int code = sqlite3_step(statement_);
    if (code == SQLITE_ROW)
        return StepResult::Row;
    if (code == SQLITE_DONE)
        return StepResult::Done;
    if (database_ != nullptr)
        database_->NoteFailure(sqlite3_sql(statement_));
    else
        LogFailure(sqlite3_db_handle(statement_), sqlite3_sql(statement_));
    return StepResult::Failed;
}

bool Statement::Run() {
    const bool done = Step() == StepResult::Done;
    Reset();
    return done;
}

void Statement::Reset() {
    if (statement_ == nullptr)
        return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

ColumnKind Statement::ColumnType(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
        case SQLITE_INTEGER:
            return ColumnKind::Integer;
        case SQLITE_FLOAT:
            return ColumnKind::Float;
        case SQLITE_TEXT:
            return ColumnKind::Text;
        case SQLITE_BLOB:
            return ColumnKind::Blob;
        default:
            return ColumnKind::Null;
    }
}

int Statement::ColumnInt(int column) const {
    return sqlite3_column_int(statement_, column);
}

std::int64_t Statement::ColumnInt64(int column) const {
    return sqlite3_column_int64(statement_, column);
}

double Statement::ColumnDouble(int column) const {
    return sqlite3_column_double(statement_, column);
}

std::string Statement::ColumnText(int column) const {
    // The text pointer first, then its length: that order keeps SQLite from converting twice.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    const int bytes = sqlite3_column_bytes(statement_, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

void Database::NoteFailure(std::string_view sql) {
    LogFailure(db_, sql);
    if (failures_++ > 0)
        return;
    firstFailure_ = Describe(db_);
    if (onFirstFailure)
        onFirstFailure(firstFailure_);
}

Database::~Database() {
    Close();
}

OpenResult Database::Open(const std::filesystem::path& path, DateTime now) {
    Close();
    path_ = path;
    OpenResult result;
    // An empty or short file is no fresh save: a database, even an empty one, has a header.
    std::string problem = NotADatabase(path);
    const bool noDatabase = !problem.empty();
    result.error = PrepareSave(path, now, result.foreignSetAside);
    if (!result.error.empty())
        return result;
    Health health = noDatabase ? Health::Damaged : OpenAndCheck(problem);
    if (health == Health::Damaged) {
        Close();
        const std::error_code error = MoveAside(path, now, result.setAside);
        if (error) {
            result.error = Format("\"{0}\" is damaged ({1}) and could not be moved aside: {2}",
                                  path.string(), FirstLine(problem), error.message());
            result.setAside.clear();
            return result;
        }
        Log::Warning(
            Format("Saved data \"{0}\" was damaged ({1}); kept it as \"{2}\" and started "
                   "a fresh file",
                   path.string(), FirstLine(problem), result.setAside.string()));
        std::vector<std::filesystem::path> none;
        result.error = PrepareSave(path, now, none);
        if (!result.error.empty())
            return result;
        health = OpenAndCheck(problem);
    }
    if (health != Health::Sound) {
        Close();
        result.error = Format("cannot open \"{0}\": {1}", path.string(), FirstLine(problem));
        return result;
    }
    result.unwritable = TryWrite();
    if (!result.unwritable.empty())
        Log::Error(
            Format("Saved data \"{0}\" cannot be written: {1}", path.string(), result.unwritable));
    else
        Exec(kSaveIdentitySchema);
    result.opened = true;
    return result;
}

std::string Database::TryWrite() {
    if (sqlite3_db_readonly(db_, "main") == 1)
        return "the save file is read-only";
    // Writing the header's user version back unchanged is a real write that changes nothing.
    std::string version;
    int code = QueryText(db_, "PRAGMA user_version", version);
    if (code == SQLITE_OK) {
        const std::string write = "PRAGMA user_version=" + version;
        code = sqlite3_exec(db_, write.c_str(), nullptr, nullptr, nullptr);
    }
    return code == SQLITE_OK ? std::string() : Describe(db_);
}

Database::Health Database::OpenAndCheck(std::string& problem) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_EXRESCODE;
    int code = sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr);
    if (code != SQLITE_OK) {
        problem = db_ != nullptr ? Describe(db_) : sqlite3_errstr(code);
        return IsDamage(code) ? Health::Damaged : Health::Failed;
    }
    // Another process reading the file at this moment (a backup, a tool, a second start) holds
    // it for a few milliseconds: wait for it rather than report the save as unopenable.
    sqlite3_busy_timeout(db_, kBusyWaitMs);
    // Until the file is known to be sound, closing must not fold its log into it: a damaged file
    // and its log are kept exactly as found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    std::string answer;
    code = QueryText(db_, "PRAGMA quick_check(1)", answer);
    if (code == SQLITE_OK && answer != "ok") {
        problem = answer;
        return Health::Damaged;
    }
    if (code == SQLITE_OK)
        code = QueryText(db_, "PRAGMA journal_mode=WAL", answer);
    if (code != SQLITE_OK) {
        problem = Describe(db_);
        return IsDamage(code) ? Health::Damaged : Health::Failed;
    }
    // In a write-ahead log a committed write only has to reach the operating system to survive a
    // crash of the process; Checkpoint syncs it to the disk. Should the file system refuse the
    // log, the rollback journal stays, synced on every commit.
    const char* synchronous =
        answer == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
    if (sqlite3_exec(db_, synchronous, nullptr, nullptr, nullptr) != SQLITE_OK) {
        problem = Describe(db_);
        return Health::Failed;
    }
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return Health::Sound;
}

void Database::Close() {
    // close_v2 waits for statements still alive (a store being torn down) instead of failing.
    sqlite3_close_v2(std::exchange(db_, nullptr));
}

std::string Database::LastError() const {
    return db_ != nullptr ? Describe(db_) : "the save file is not open";
}

bool Database::inTransaction() const {
    return db_ != nullptr && sqlite3_get_autocommit(db_) == 0;
}

bool Database::Exec(std::string_view sql) {
    if (db_ == nullptr)
        return false;
    const std::string text(sql);
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    NoteFailure(text);
    return false;
}

Statement Database::Prepare(std::string_view sql) {
    if (db_ == nullptr)
        return Statement();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.data(), static_cast<int>(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        NoteFailure(sql);
        sqlite3_finalize(statement);
        return Statement();
    }
    return Statement(statement, this);
}

bool Database::Checkpoint() {
    if (db_ == nullptr)
        return false;
    int logFrames = 0;
    int copiedFrames = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_FULL, &logFrames,
                                  &copiedFrames) != SQLITE_OK) {
        NoteFailure("checkpoint");
        return false;
    }
    // -1 frames: no log (rollback journal), where every commit was synced already.
    return logFrames == copiedFrames;
}

}  // namespace engine
