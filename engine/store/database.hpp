#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"

// SQLite's opaque handles; only database.cpp sees their definitions.
struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Database;

/// What a step of a statement produced.
enum class StepResult { Row, Done, Failed };

/// The storage class of a result column.
enum class ColumnKind { Integer, Float, Text, Blob, Null };

/// One prepared SQL statement of a `Database`. Outside values always go in through the Bind
/// calls, never into the SQL text. Parameters are numbered from 1 (?1, ?2, ...), result columns
/// from 0. Movable, not copyable; it must not outlive its database. A statement that failed to
/// prepare is empty: binds do nothing and steps fail.
class Statement {
  public:
    Statement() = default;
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&& other) noexcept;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement();

    [[nodiscard]] explicit operator bool() const { return statement_ != nullptr; }

    void BindInt(int index, int value);
    void BindInt64(int index, std::int64_t value);
    /// A NaN is stored as NULL (SQLite keeps no NaN).
    void BindDouble(int index, double value);
    /// The text is copied; it may contain NUL characters.
    void BindText(int index, std::string_view value);

    /// Runs the statement up to its next result row. A failure is logged with the SQL text (never
    /// the bound values).
    StepResult Step();
    /// Runs a statement that returns no rows to its end and resets it for the next use; true when
    /// it completed. Each such run outside an explicit transaction is its own committed
    /// transaction.
    bool Run();
    /// Makes the statement ready to run again and clears its bindings. Ends the read a
    /// row-returning statement holds, so reset it once its rows are read.
    void Reset();

    /// Getters of the current row, valid after Step returned Row.
    [[nodiscard]] ColumnKind ColumnType(int column) const;
    [[nodiscard]] int ColumnInt(int column) const;
    [[nodiscard]] std::int64_t ColumnInt64(int column) const;
    [[nodiscard]] double ColumnDouble(int column) const;
    /// The column as text (a copy, NUL characters kept).
    [[nodiscard]] std::string ColumnText(int column) const;

  private:
    friend class Database;
    Statement(sqlite3_stmt* statement, Database* database)
        : statement_(statement), database_(database) {}

    sqlite3_stmt* statement_ = nullptr;
    Database* database_ = nullptr;
};

/// How `Database::Open` went.
struct OpenResult {
    /// The database is open and usable.
    bool opened = false;
    /// Where a damaged file found at the path was moved (its -wal and -shm files beside it, with
    /// the same suffixes); empty when the file was sound. The game tells the player about it.
    std::filesystem::path setAside;
    /// Files beside the save that this program did not write, moved out of its way (see
    /// `PrepareDatabasePath`). The game tells the player about them too.
    std::vector<std::filesystem::path> foreignSetAside;
    /// Why nothing can be written to the opened file (read-only, full disk); empty when writes
    /// work. The database is open for reading; every write fails.
    std::string unwritable;
    /// Why the open failed; empty when it opened.
    std::string error;
};

/// One connection to a SQLite file, shared by the key-value store and the services that keep
/// their tables in the same file. Writes go to a write-ahead log with synchronous NORMAL: a
/// committed write survives a crash of the process and is never torn; `Checkpoint` makes the
/// committed writes survive a power loss as well. Neither copyable nor movable: stores and
/// statements refer to it and must be gone before it is.
class Database {
  public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database();

    /// Opens the file at `path`, creating it and its folders when missing, private to the user
    /// (see `PrepareDatabasePath`). A file that is empty, is not a database or fails a quick
    /// integrity check is closed, moved aside as "<name>.damaged-yyyyMMdd-HHmmss" (local time
    /// `now`) with its -wal and -shm files, logged in one line, and replaced by a fresh file. A
    /// file that opens but takes no write (tried at once) is kept open and reported in
    /// `unwritable`. Other failures (no permission, a directory in the way, a full disk) leave
    /// the file where it is and report the error. Closes any database open before.
    OpenResult Open(const std::filesystem::path& path, DateTime now);
    /// Closes the connection, copying the write-ahead log into the file.
    void Close();

    [[nodiscard]] bool isOpen() const { return db_ != nullptr; }
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// What the last failed call ran into, in words for the player ("the disk is full").
    [[nodiscard]] std::string LastError() const;
    /// An explicit transaction is open (BEGIN ran, no COMMIT or ROLLBACK yet).
    [[nodiscard]] bool inTransaction() const;

    /// Runs SQL without outside values (schema, pragmas); true when every statement succeeded.
    bool Exec(std::string_view sql);
    /// Prepares one statement; an empty one (logged) when the SQL is wrong or nothing is open.
    [[nodiscard]] Statement Prepare(std::string_view sql);
    /// Copies every committed write into the main file and syncs it to permanent storage, so it
    /// survives a power loss. Takes a few milliseconds on a real disk.
    bool Checkpoint();

    /// Statements and SQL runs that failed this run (the writes that did not reach the file
    /// among them), and why the first one failed, in words for the player.
    [[nodiscard]] int failures() const { return failures_; }
    [[nodiscard]] const std::string& firstFailure() const { return firstFailure_; }
    /// Called once, at the first failure of the run (a disk that filled while playing), with
    /// its reason; the game tells the player.
    std::function<void(const std::string& why)> onFirstFailure;

  private:
    friend class Statement;
    void NoteFailure(std::string_view sql);
    enum class Health { Sound, Damaged, Failed };

    /// Opens path_ and sets the journal up; on failure `problem` says why.
    Health OpenAndCheck(std::string& problem);
    /// Why a write to the open file fails; empty when it works.
    std::string TryWrite();

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    int failures_ = 0;
    std::string firstFailure_;
};

}  // namespace engine
