/*
 * Turns events reported about the saved game into player sentences and hands them out joined as
 * one notice. Each Add method passes a sentence to Say, which queues it and marks a notice as
 * pending; TakeNotice empties that queue. The kept keys and file paths stay listed after the
 * notice is taken, and so does the reason saving fails.
 */
#include "game/damaged_saves.hpp"

#include <filesystem>
#include <utility>

#include "engine/core/runtime.hpp"
#include "game/runtime_service.hpp"
#include "game/saved_state.hpp"

namespace {

// The player finds a kept file by its name in the game's data folder; the folder is theirs.
std::string FileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string Capitalised(std::string text) {
    // Changes only a to z, independent of locale; an empty text or one starting with another
    // character comes back as it was.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

}  // namespace

std::string DocumentInWords(std::string_view key) {
    if (key == SavedKeys::user)
        return "your profile";
    if (key == SavedKeys::raceInfo)
        return "the grand prix in progress";
    if (key == SavedKeys::dailyMission)
        return "today's missions";
    if (key == SavedKeys::redDotNotificationKeys)
        return "the markers of new things to see";
    // A key without wording of its own is shown as it is, so a new document needs a case here to
    // read well.
    return std::string(key);
}

DamagedSaves& DamagedSaves::Of(engine::Runtime& runtime) {
    return ServiceOf<DamagedSaves>(runtime);
}

DamagedSaves& DamagedSaves::Current() {
    return Of(engine::Runtime::current());
}

void DamagedSaves::Say(std::string sentence) {
    sentences_.push_back(std::move(sentence));
    noticePending_ = true;
}

void DamagedSaves::AddStartedOver(std::string_view key, std::string asideKey) {
    asideKeys_.push_back(std::move(asideKey));
    Say(Capitalised(DocumentInWords(key)) +
        " could not be read and starts over; the rest of your game is kept.");
}

void DamagedSaves::AddRepaired(std::string_view key, std::string asideKey,
                               std::vector<std::string> changes) {
    asideKeys_.push_back(std::move(asideKey));
    std::string list;
    // The separator goes before every change but the first: two changes read "a; b".
    for (const std::string& change : changes)
        list += (list.empty() ? "" : "; ") + change;
    Say(Capitalised(DocumentInWords(key)) + " held values the game cannot use and was put right: " +
        list + ". Everything else is kept.");
}

void DamagedSaves::AddFile(std::string path) {
    Say("The save file was damaged, so a new one was started; the old one is kept in the game's "
        "folder as \"" +
        FileName(path) + "\".");
    // The path is moved only after the sentence has been built from it; the list keeps the full
    // path, while the player sees just the file name.
    asideFiles_.push_back(std::move(path));
}

void DamagedSaves::AddForeignFile(std::string path) {
    Say("A file beside the save that does not belong to it was moved out of the way, as \"" +
        FileName(path) + "\".");
    asideFiles_.push_back(std::move(path));
}

void DamagedSaves::AddEarlierNotice(std::string notice) {
    Say(std::move(notice));
}

void DamagedSaves::SetUnwritable(std::string reason) {
    // A later reason replaces the earlier one, and it should come without a final full stop
    // because TakeNotice adds one.
    unwritable_ = std::move(reason);
    noticePending_ = true;
}

std::string DamagedSaves::TakeNotice() {
    noticePending_ = false;
    std::string text;
    for (const std::string& sentence : sentences_)
        text += (text.empty() ? "" : " ") + sentence;
    sentences_.clear();
    // The reason is not cleared, so every later notice ends with it too: sentences "A." and "B."
    // with reason "disk full" give "A. B. Your progress cannot be saved: disk full."
    if (!unwritable_.empty())
        text += (text.empty() ? "" : " ") + std::string(kUnwritableText) + " " + unwritable_ + ".";
    return text;
}
