#pragma once

#include <cstddef>

#include "game/game_enums.hpp"
#include "game/race_info.hpp"

/// Whether a race passes its round: the first four places pass a qualifier or the semi-final,
/// the first three the final; a retired race never passes.
[[nodiscard]] inline bool RaceStepPassed(RaceStep step, int rank, bool retire) {
    if (retire || rank < 1)
        return false;
    return rank <= (step == RaceStep::FINAL ? 3 : 4);
}

/// The current round already holds a passing record: it was passed, and the move on (the next
/// round, or the winner's popups and a new grand prix after the final) is still due. True after
/// a kill or a quit between counting the result and leaving the result screen. (A final
/// finished 4th holds its record too, but does not pass.)
[[nodiscard]] inline bool RoundPassPending(const RaceInfo& raceInfo) {
    const auto step = static_cast<std::size_t>(raceInfo.raceStep);
    return raceInfo.records.size() > step && raceInfo.records[step] &&
           RaceStepPassed(raceInfo.raceStep, raceInfo.records[step]->rank, false);
}
