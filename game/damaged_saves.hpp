#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

/// What went wrong with the saved game this run, for the player to be told once.
/// - Documents set aside because they could not be read: each one's text was kept in the store
///   under "<key>_damaged_<yyyyMMdd_HHmmss>" and the document started fresh.
/// - Files set aside by the save file's opening (a damaged save file, a log beside it that the
///   game did not write), kept under the names noted.
/// - Progress that cannot be saved at all (a read-only save, a full disk), with the reason.
/// The screens show `TakeNotice()` once; a service of the running game, added on first use.
class DamagedSaves {
  public:
    /// The notice's first words when something was set aside.
    static constexpr std::string_view kNoticeText =
        "Part of your saved game could not be read. It has been put aside, and that part of "
        "the game starts over.";
    /// The notice's first words when nothing can be saved.
    static constexpr std::string_view kUnwritableText = "Your progress cannot be saved:";

    [[nodiscard]] static DamagedSaves& Of(engine::Runtime& runtime);
    [[nodiscard]] static DamagedSaves& Current();

    /// Notes a document kept under `asideKey` in the save file.
    void Add(std::string asideKey);
    /// Notes a file kept aside at `path`.
    void AddFile(std::string path);
    /// Notes that nothing can be saved, and why.
    void SetUnwritable(std::string reason);

    /// The keys holding the set-aside texts, oldest first.
    [[nodiscard]] const std::vector<std::string>& asideKeys() const { return asideKeys_; }
    [[nodiscard]] const std::vector<std::string>& asideFiles() const { return asideFiles_; }
    /// Why nothing can be saved; empty when saving works.
    [[nodiscard]] const std::string& unwritable() const { return unwritable_; }
    /// Something happened that the player has not been told yet.
    [[nodiscard]] bool noticePending() const { return noticePending_; }
    /// The notice's words, naming where each old copy was kept; from now on nothing is pending
    /// until something else happens.
    [[nodiscard]] std::string TakeNotice();

  private:
    std::vector<std::string> asideKeys_;
    std::vector<std::string> asideFiles_;
    std::string unwritable_;
    bool noticePending_ = false;
};
