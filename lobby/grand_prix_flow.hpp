#pragma once

#include <memory>

/// The end of a won final: opens "WinnerPopup" with the place's win reward. However it closes,
/// the reward is paid and the next grand prix drawn in one save, the current view goes away
/// and "NextRacePopup" hands over to the new grand prix. False when the scene has no winner
/// popup (the next grand prix is then drawn at once).
bool ShowWinnerAndNextRace(int rank);
