/*
 * Writes a whole file through POSIX calls and turns a failure into words, kept once per path on
 * the runtime. WriteWholeFile only returns the reason; it is logged and kept when the caller
 * passes it to OutputFailures::Note.
 */
#include "engine/core/output_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

std::string DescribeWriteError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "the disk is full";
        case EISDIR:
            return "it is a folder";
        case EROFS:
            return "the disk is read-only";
        default:
            return std::strerror(error);
    }
}

std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return DescribeWriteError(errno);
    int error = 0;
    // A write may take only part of the data: if 4 of 10 bytes go out, the next pass sends the
    // remaining 6. EINTR changes neither bytes nor error, so the same write is tried again.
    while (!bytes.empty() && error == 0) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote > 0)
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
        else if (wrote == 0)
            error = ENOSPC;  // a device that takes nothing more
        else if (errno != EINTR)
            error = errno;
    }
    // A network or quota file system may report a full disk only when the file is closed.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::string() : DescribeWriteError(error);
}

OutputFailures& OutputFailures::Of(Runtime& runtime) {
    if (auto* failures = runtime.service<OutputFailures>())
        return *failures;
    return runtime.AddService<OutputFailures>();
}

void OutputFailures::Note(const std::string& path, const std::string& reason) {
    // A later failure of the same path is dropped even if its reason differs, so the first one
    // stands.
    if (std::find(paths_.begin(), paths_.end(), path) != paths_.end())
        return;
    paths_.push_back(path);
    lines_.push_back("cannot write " + path + ": " + reason);
    Log::Error(lines_.back());
}

}  // namespace engine
