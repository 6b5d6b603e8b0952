#include "engine/store/database_path.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "engine/core/format.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr mode_t kPrivateFolder = 0700;
constexpr mode_t kPrivateFile = 0600;

std::string SystemError(int error) {
    return std::strerror(error);
}

std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof(text), "%04o", static_cast<unsigned>(mode));
    return text;
}

// Creates each missing folder of `folder` 0700: mkdir applies the umask, chmod then sets the
// exact mode (a umask can only take permissions away, never add them).
std::string CreateFolders(const fs::path& folder) {
    fs::path partial;
    for (const fs::path& part : folder) {
        partial /= part;
        if (::mkdir(partial.c_str(), kPrivateFolder) == 0) {
            if (::chmod(partial.c_str(), kPrivateFolder) != 0)
                return Format("cannot protect the folder \"{0}\": {1}", partial.string(),
                              SystemError(errno));
        } else if (errno != EEXIST) {
            return Format("cannot create the folder \"{0}\": {1}", partial.string(),
                          SystemError(errno));
        }
    }
    return {};
}

bool IsPlainFileOfOurs(const struct stat& file) {
    return S_ISREG(file.st_mode) && file.st_uid == ::geteuid();
}

// A log that would change the save when replayed, and that this program did not write: SQLite
// gives the save's own log the save's permissions. An empty log replays nothing (a read-only
// run leaves one with the file's read-only mode).
bool IsForeignLog(const fs::path& log, const struct stat* save) {
    struct stat found {};
    if (::lstat(log.c_str(), &found) != 0)
        return false;
    if (!IsPlainFileOfOurs(found))
        return true;
    return found.st_size > 0 &&
           (save == nullptr || (found.st_mode & 07777) != (save->st_mode & 07777));
}

// The log's index is rebuilt from the log; only one that is not a plain file of ours is foreign.
bool IsForeignIndex(const fs::path& index) {
    struct stat found {};
    return ::lstat(index.c_str(), &found) == 0 && !IsPlainFileOfOurs(found);
}

// Takes group and other permissions away from a folder or file of ours that grants any (a 0777
// folder lets anyone put a log beside the save), and says so; the next start finds it private.
void MakePrivate(const fs::path& path, mode_t privateMode, const char* what) {
    struct stat found {};
    if (::lstat(path.c_str(), &found) != 0 || found.st_uid != ::geteuid() ||
        (found.st_mode & 077) == 0 || S_ISLNK(found.st_mode))
        return;
    if (::chmod(path.c_str(), privateMode) == 0)
        Log::Warning(
            Format("the {0} \"{1}\" was open to other users (mode {2}); it is now "
                   "private to you",
                   what, path.string(), Octal(found.st_mode & 07777)));
}

// A link at the save's place that leads nowhere would make SQLite create the save wherever it
// points, outside the data folder: the link is moved aside and a save made in its place.
std::string MoveDanglingLinkAside(const fs::path& path, DateTime now,
                                  std::vector<fs::path>& keptAside) {
    struct stat link {};
    struct stat target {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) ||
        ::stat(path.c_str(), &target) == 0)
        return {};
    const fs::path aside = FreeAsideName(path, ".foreign", now);
    if (::rename(path.c_str(), aside.c_str()) != 0)
        return Format("\"{0}\" is a link to nowhere and cannot be moved aside: {1}", path.string(),
                      SystemError(errno));
    Log::Warning(Format("\"{0}\" was a link to a file that does not exist; kept it as \"{1}\"",
                        path.string(), aside.string()));
    keptAside.push_back(aside);
    return {};
}

}  // namespace

std::string CreatePrivateFile(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateFile);
    if (fd < 0)
        return errno == EEXIST
                   ? std::string()
                   : Format("cannot create \"{0}\": {1}", path.string(), SystemError(errno));
    const bool protectedFile = ::fchmod(fd, kPrivateFile) == 0;
    const int error = errno;
    ::close(fd);
    return protectedFile ? std::string()
                         : Format("cannot protect \"{0}\": {1}", path.string(), SystemError(error));
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
    return fs::path(path.string() + std::string(suffix));
}

fs::path FreeAsideName(const fs::path& path, std::string_view tag, DateTime now) {
    const std::string base =
        path.string() + std::string(tag) + "-" + now.ToString("yyyyMMdd-HHmmss");
    fs::path aside = base;
    std::error_code error;
    for (int n = 2; fs::symlink_status(aside, error).type() != fs::file_type::not_found; ++n)
        aside = Format("{0}-{1}", base, n);
    return aside;
}

std::string PrepareDatabasePath(const fs::path& path, DateTime now,
                                std::vector<fs::path>& keptAside) {
    if (path.has_parent_path()) {
        if (std::string error = CreateFolders(path.parent_path()); !error.empty())
            return error;
        MakePrivate(path.parent_path(), kPrivateFolder, "data folder");
    }
    if (std::string error = MoveDanglingLinkAside(path, now, keptAside); !error.empty())
        return error;
    struct stat save {};
    const bool saveExists = ::stat(path.c_str(), &save) == 0;
    const fs::path log = WithSuffix(path, "-wal");
    const fs::path index = WithSuffix(path, "-shm");
    const bool foreignLog = IsForeignLog(log, saveExists ? &save : nullptr);
    // A foreign log takes its index along: the index describes that log.
    for (const fs::path& companion : {log, index}) {
        struct stat found {};
        if (::lstat(companion.c_str(), &found) != 0)
            continue;
        if (!foreignLog && !IsForeignIndex(companion)) {
            // A read-only run leaves an empty log and its index read-only; once the save is
            // writable again they must be too, or SQLite keeps the save read-only.
            // They follow the save into privacy too (below), or the next start would find
            // their modes foreign.
            const mode_t own = save.st_mode & 0700;
            if (saveExists && (found.st_mode & 07777) != own)
                ::chmod(companion.c_str(), own);
            continue;
        }
        const fs::path aside = FreeAsideName(companion, ".foreign", now);
        if (::rename(companion.c_str(), aside.c_str()) != 0)
            return Format("\"{0}\" was not written by this game and cannot be moved aside: {1}",
                          companion.string(), SystemError(errno));
        Log::Warning(
            Format("\"{0}\" beside the saved data was not written by this game; kept "
                   "it as \"{1}\"",
                   companion.string(), aside.string()));
        keptAside.push_back(aside);
    }
    MakePrivate(path, kPrivateFile, "save file");
    return {};
}

}  // namespace engine
