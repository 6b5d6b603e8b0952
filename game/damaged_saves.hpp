#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Runtime;
}

/// The saved documents set aside this run because they could not be read. Each one's text was
/// kept in the store under "<key>_damaged_<yyyyMMdd_HHmmss>" and the document started fresh. The
/// screens tell the player once, in `kNoticeText`'s words; `TakeNotice` marks it told. A service
/// of the running game, added on first use.
class DamagedSaves {
  public:
    /// What the notice popup says.
    static constexpr std::string_view kNoticeText =
        "Part of your saved game could not be read. It has been put aside, and that part of "
        "the game starts over.";

    [[nodiscard]] static DamagedSaves& Of(engine::Runtime& runtime);
    [[nodiscard]] static DamagedSaves& Current();

    /// Notes a document kept under `asideKey`.
    void Add(std::string asideKey);
    /// The keys holding the set-aside texts, oldest first.
    [[nodiscard]] const std::vector<std::string>& asideKeys() const { return asideKeys_; }
    /// A document was set aside and the player has not been told yet.
    [[nodiscard]] bool noticePending() const { return noticePending_; }
    /// The notice's words; from now on nothing is pending until another document is set aside.
    [[nodiscard]] std::string_view TakeNotice();

  private:
    std::vector<std::string> asideKeys_;
    bool noticePending_ = false;
};
