/*
 * Collects what went wrong with the save and turns it into one text for the player. Each recording
 * call raises the pending flag; taking the notice lowers it but keeps the records, so a notice
 * taken after a later event names the earlier ones again.
 */
#include "game/damaged_saves.hpp"

#include <utility>

#include "engine/core/runtime.hpp"
#include "game/runtime_service.hpp"

DamagedSaves& DamagedSaves::Of(engine::Runtime& runtime) {
    return ServiceOf<DamagedSaves>(runtime);
}

DamagedSaves& DamagedSaves::Current() {
    return Of(engine::Runtime::current());
}

void DamagedSaves::Add(std::string asideKey) {
    asideKeys_.push_back(std::move(asideKey));
    noticePending_ = true;
}

void DamagedSaves::AddFile(std::string path) {
    asideFiles_.push_back(std::move(path));
    noticePending_ = true;
}

void DamagedSaves::SetUnwritable(std::string reason) {
    unwritable_ = std::move(reason);
    noticePending_ = true;
}

std::string DamagedSaves::TakeNotice() {
    noticePending_ = false;
    std::string text;
    if (!asideKeys_.empty() || !asideFiles_.empty()) {
        text = kNoticeText;
        for (const std::string& file : asideFiles_)
            text += " The old file was kept as \"" + file + "\".";
        for (const std::string& key : asideKeys_)
            text += " The old copy was kept in the save file as \"" + key + "\".";
    }
    // The joining space is added only after a set-aside part; the reason "disk full" alone gives
    // "Your progress cannot be saved: disk full."
    if (!unwritable_.empty())
        text += (text.empty() ? "" : " ") + std::string(kUnwritableText) + " " + unwritable_ + ".";
    return text;
}
