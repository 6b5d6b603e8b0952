/*
 * Turns the state of a race into what its panel shows. Both UpdateUI overloads set the logo and
 * then pass a state to each round object; one derives the state from the current step, the other
 * uses the same state for the whole panel. Each round object switches its own nodes and fills its
 * labels.
 */
#include "lobby/race_object.hpp"

#include <cstddef>

#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text_format.hpp"
#include "game/race_info.hpp"

namespace {}  // namespace

void RaceViewRaceStepObject::UpdateStepObject(const RaceInfo& raceInfo, RaceStep raceStep,
                                              RaceStepState stepState) {
    SetActive(finishRoot, stepState == RaceStepState::FINISH);
    SetActive(currentRoot, stepState == RaceStepState::CURRENT);
    SetActive(notOpenRoot, stepState == RaceStepState::NOT_OPEN);
    const auto index = static_cast<std::size_t>(raceStep);
    // Without a record for this round the labels keep the text they had.
    if (stepState != RaceStepState::FINISH || index >= raceInfo.records.size() ||
        !raceInfo.records[index])
        return;
    const RaceRecord& record = *raceInfo.records[index];
    if (rankLabel)
        rankLabel->setText(std::to_string(record.rank) + "/" +
                           std::to_string(raceInfo.raceCarCount));
    if (recordLabel)
        recordLabel->setText(engine::ui::FormatLapTime("{0:00}:{1:00}.{2:00}", record.finishTime));
}

void RaceObject::UpdateUI(const RaceInfo& raceInfo) {
    UpdateLogo(raceInfo);
    // With raceStep at index 2, rounds 0 and 1 are finished, 2 is current and 3 is not open.
    const int current = static_cast<int>(raceInfo.raceStep);
    for (int i = 0; i < static_cast<int>(raceStepObjects.size()); ++i) {
        const RaceStepState state = i == current  ? RaceStepState::CURRENT
                                    : i > current ? RaceStepState::NOT_OPEN
                                                  : RaceStepState::FINISH;
        if (RaceViewRaceStepObject* step = raceStepObjects[i].get())
            step->UpdateStepObject(raceInfo, static_cast<RaceStep>(i), state);
    }
}

// Ignores raceInfo.raceStep, so a panel can show a whole race as finished or unopened.
void RaceObject::UpdateUI(const RaceInfo& raceInfo, RaceStepState state) {
    UpdateLogo(raceInfo);
    for (int i = 0; i < static_cast<int>(raceStepObjects.size()); ++i) {
        if (RaceViewRaceStepObject* step = raceStepObjects[i].get())
            step->UpdateStepObject(raceInfo, static_cast<RaceStep>(i), state);
    }
}

void RaceObject::UpdateLogo(const RaceInfo& raceInfo) {
    if (!logoSprite || !raceInfo.raceData)
        return;
    logoSprite->setSpriteName(raceInfo.raceData->logoSpriteName);
    // Comes after the name change, so that the size is fitted to the new sprite.
    logoSprite->MakePixelPerfect();
}
