/*
 * Fills the awards popup each time it is shown. Show pairs races with rows by index, each row
 * passes its race on to its step objects, and those look up the best lap in the saved store.
 * Trophy counts come from the current user's award list.
 */
#include "lobby/awards_popup.hpp"

#include <cmath>
#include <string>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_format.hpp"
#include "game/game_manager.hpp"
#include "game/race_step_enum_helper.hpp"
#include "game/saved_state.hpp"
#include "game/static_game_data.hpp"

void AwardsRaceStepObject::UpdateStepObject(const Race& raceData, RaceStep raceStep) {
    if (stepLabel)
        stepLabel->setText(std::string(RaceStepEnumHelper::GetRaceStepName(raceStep).value_or("")));
    // The key is built from the enumerator's name, not the displayed step name, so renaming a
    // RaceStep member would lose sight of times already saved. Zero stands for no time and shows
    // as dashes.
    const float best = SavedStore().GetFloat(
        engine::Format("best_time_{0}_{1}", raceData.raceId, std::string(MemberName(raceStep))),
        0.0f);
    if (bestLapTimeLabel)
        bestLapTimeLabel->setText(best > 0.0f
                                      ? engine::ui::FormatLapTime("{0:00}:{1:00}.{2:00}", best)
                                      : std::string("--:--.--"));
}

void AwardsRaceObject::UpdateUI(const Race& raceData) {
    if (logoSprite) {
        logoSprite->setSpriteName(raceData.logoSpriteName);
        logoSprite->MakePixelPerfect();
    }
    for (int i = 0; i < static_cast<int>(raceStepObjects.size()); ++i) {
        // The position in the list is the RaceStep value, so the list must follow the enum's
        // order.
        if (AwardsRaceStepObject* step = raceStepObjects[i].get())
            step->UpdateStepObject(raceData, static_cast<RaceStep>(i));
    }
    // Stays null when the user has no entry for this race, which shows three zeros. The loop does
    // not stop at a match, so the last of several entries counts.
    const RaceAward* award = nullptr;
    for (const auto& entry : GameManager::instance()->user->raceAwardList) {
        if (entry && entry->raceId == raceData.raceId)
            award = entry.get();
    }
    const auto show = [](const engine::Ref<engine::ui::Label>& label, int count) {
        if (label)
            label->setText(std::to_string(count));
    };
    show(goldCountLabel, award ? award->goldTrophyCount : 0);
    show(silverCountLabel, award ? award->silverTrophyCount : 0);
    show(bronzeCountLabel, award ? award->bronzeTrophyCount : 0);
}

void AwardsPopup::Show() {
    const auto& races = StaticGameData::raceDatas();
    for (std::size_t i = 0; i < awardsRaceObjects.size(); ++i) {
        AwardsRaceObject* object = awardsRaceObjects[i].get();
        if (!object)
            continue;
        // Spare rows are hidden: with 6 rows and 4 races, rows 4 and 5 go off. Races beyond the
        // last row are not shown.
        object->node().SetActive(i < races.size());
        if (i < races.size())
            object->UpdateUI(*races[i]);
    }
    // Runs after the rows are switched on or off, so the layout works from their final state.
    if (raceGrid)
        raceGrid->Reposition();
    PopupBase::Show();
}
