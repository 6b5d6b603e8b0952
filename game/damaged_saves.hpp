#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

/// What went wrong with the saved game this run, for the player to be told once, in words a
/// player reads:
/// - documents that could not be read at all: the text was kept in the store under
///   "<key>_damaged_<yyyyMMdd_HHmmss>" and the document started over;
/// - documents repaired (a value out of range clamped, a missing one given its default): the
///   original text kept the same way, each change named;
/// - files moved out of the save's way by its opening (a damaged save file, a log beside it
///   that does not belong to it), kept under the names noted;
/// - progress that cannot be saved at all (a read-only save, a full disk), with the reason.
/// The screens show `TakeNotice()` once; a service of the running game, added on first use.
class DamagedSaves {
  public:
    /// The notice's first words when nothing can be saved.
    static constexpr std::string_view kUnwritableText = "Your progress cannot be saved:";

    [[nodiscard]] static DamagedSaves& Of(engine::Runtime& runtime);
    [[nodiscard]] static DamagedSaves& Current();

    /// The saved document `key` could not be read; its text is kept under `asideKey` and the
    /// document starts over.
    void AddStartedOver(std::string_view key, std::string asideKey);
    /// The saved document `key` was repaired; its original text is kept under `asideKey`;
    /// `changes` name each repair ("coins were -5 and are now 0").
    void AddRepaired(std::string_view key, std::string asideKey, std::vector<std::string> changes);
    /// A damaged save file was kept aside at `path` and a new one started.
    void AddFile(std::string path);
    /// A file beside the save that does not belong to it was moved aside to `path`.
    void AddForeignFile(std::string path);
    /// A notice an earlier run could not show (it had no screens), told now.
    void AddEarlierNotice(std::string notice);
    /// Notes that nothing can be saved, and why.
    void SetUnwritable(std::string reason);

    /// The keys holding the set-aside texts, oldest first.
    [[nodiscard]] const std::vector<std::string>& asideKeys() const { return asideKeys_; }
    [[nodiscard]] const std::vector<std::string>& asideFiles() const { return asideFiles_; }
    /// Why nothing can be saved; empty when saving works.
    [[nodiscard]] const std::string& unwritable() const { return unwritable_; }
    /// Something happened that the player has not been told yet.
    [[nodiscard]] bool noticePending() const { return noticePending_; }
    /// The notice's words; from now on nothing is pending until something else happens.
    [[nodiscard]] std::string TakeNotice();

  private:
    void Say(std::string sentence);

    std::vector<std::string> asideKeys_;
    std::vector<std::string> asideFiles_;
    std::vector<std::string> sentences_;
    std::string unwritable_;
    bool noticePending_ = false;
};

/// The saved document `key` in a player's words ("your profile"); the key itself for others.
[[nodiscard]] std::string DocumentInWords(std::string_view key);
