#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.hpp"

namespace engine {

/// `path` with `suffix` appended to its file name ("game.db" + "-wal").
[[nodiscard]] std::filesystem::path WithSuffix(const std::filesystem::path& path,
                                               std::string_view suffix);

/// "<path><tag>-yyyyMMdd-HHmmss" (local time `now`), with "-2", "-3", ... added while that name
/// is taken: where a file is kept when it is moved out of the save's way.
[[nodiscard]] std::filesystem::path FreeAsideName(const std::filesystem::path& path,
                                                  std::string_view tag, DateTime now);

/// Creates `path` 0600 whatever the umask; one that exists already is left as it is. Returns why
/// it cannot be created or protected, or an empty string.
[[nodiscard]] std::string CreatePrivateFile(const std::filesystem::path& path);

/// Readies the place of a database file before SQLite opens it, since the save holds the
/// player's progress and nobody else should read or change it:
/// - missing folders are created 0700, whatever the umask (the file itself: CreatePrivateFile);
/// - a "-wal" log beside it that this program did not write (not a plain file of this user, or
///   holding frames with other permissions than the save itself, which SQLite gives its own
///   log) is moved aside as "<name>-wal.foreign-yyyyMMdd-HHmmss" with its "-shm" index, and
///   added to `keptAside`: SQLite would otherwise replay a foreign log into the save. An index
///   that is not a plain file of this user goes aside as well.
/// Each file moved is logged. Returns why the place cannot be used, or an empty string.
[[nodiscard]] std::string PrepareDatabasePath(const std::filesystem::path& path, DateTime now,
                                              std::vector<std::filesystem::path>& keptAside);

}  // namespace engine
