#pragma once

#include <string>

#include "game/game_enums.hpp"

namespace engine {
class Node;
}
struct RaceInfo;

/// Fills a round title node: its child label "NumLabel" with the round number (1 to 4) and
/// "StepNameLabel" with the round's display name. Missing labels are skipped.
void UpdateRaceStepTitle(engine::Node& title, RaceStep step);

/// The saved-state key of the best lap time of the grand prix's current round:
/// "best_time_<raceId>_<RaceStep member>".
[[nodiscard]] std::string BestTimeKey(const RaceInfo& raceInfo);
