#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/date_time.hpp"

namespace engine {

/// The table that gives a save file its identity: a random id made when the save is first
/// opened, and a count every change of the key-value table bumps (triggers), so that every log
/// this game writes for the save carries the page holding the id.
inline constexpr const char* kSaveIdentitySchema =
    "CREATE TABLE IF NOT EXISTS save_identity (id TEXT NOT NULL, writes INTEGER NOT NULL);"
    "INSERT INTO save_identity SELECT lower(hex(randomblob(16))), 0"
    " WHERE NOT EXISTS (SELECT 1 FROM save_identity);";

/// Moves aside a write-ahead log ("-wal", with its "-shm" index) or a hot rollback journal
/// ("-journal") beside the save at `path` that does not belong to it, before SQLite would play
/// it back into the save. Whether a log belongs is tried on copies, never on the save itself:
/// the save alone and the save with the log played back are opened side by side; the log
/// belongs when the played-back copy passes an integrity check, keeps every table of the save
/// alone where it was, and keeps the save's identity (`kSaveIdentitySchema`). A save without an
/// identity yet (new, or from before identities) accepts a log that passes the rest. A log that
/// does not belong is kept as "<name>-wal.foreign-yyyyMMdd-HHmmss", logged and added to
/// `keptAside`. Returns why the place cannot be used, or an empty string.
[[nodiscard]] std::string SetAsideLogsOfOtherSaves(const std::filesystem::path& path, DateTime now,
                                                   std::vector<std::filesystem::path>& keptAside);

}  // namespace engine
