#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;

/// Why writing to a file failed, from the error number, in words a player acts on ("the disk is
/// full", "it is a folder").
[[nodiscard]] std::string DescribeWriteError(int error);

/// Writes `bytes` as the whole file at `path` (created or truncated), checking every write and
/// the close, so a full disk or a device that takes nothing is found. Returns why it failed in
/// `DescribeWriteError`'s words, or an empty string.
[[nodiscard]] std::string WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

/// The files a run was asked to write (a picture, a report, a race tape) that it could not
/// write. A run that lost one must not end as a good one: the program reports each and fails.
/// A runtime service, added on first use.
class OutputFailures {
  public:
    [[nodiscard]] static OutputFailures& Of(Runtime& runtime);

    /// Notes and logs the failure once per file: "cannot write FILE: REASON".
    void Note(const std::string& path, const std::string& reason);
    /// One line per file that failed, in the order they failed.
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }

  private:
    std::vector<std::string> paths_;
    std::vector<std::string> lines_;
};

}  // namespace engine
