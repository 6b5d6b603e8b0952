/*
 * Fills the labels of a round's title and builds the key for its best time.
 */
#include "race/race_step_title.hpp"

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/label.hpp"
#include "game/race_info.hpp"
#include "game/race_step_enum_helper.hpp"

void UpdateRaceStepTitle(engine::Node& title, RaceStep step) {
    if (engine::Node* num = title.Find("NumLabel")) {
        if (auto* label = num->GetComponent<engine::ui::Label>())
            label->setText(std::to_string(static_cast<int>(step) + 1));
    }
    if (engine::Node* name = title.Find("StepNameLabel")) {
        // A step without a name empties the label, so no earlier round's name stays visible.
        if (auto* label = name->GetComponent<engine::ui::Label>())
            label->setText(std::string(RaceStepEnumHelper::GetRaceStepName(step).value_or("")));
    }
}

std::string BestTimeKey(const RaceInfo& raceInfo) {
    // Without race data the id is 0, so such races share one key per round.
    return engine::Format("best_time_{0}_{1}", raceInfo.raceData ? raceInfo.raceData->raceId : 0,
                          std::string(MemberName(raceInfo.raceStep)));
}
