#pragma once

/// How the program runs races, set from the command line (a runtime service; the defaults are
/// a player's game).
struct RaceSettings {
    /// The debug keys work in races: "b" opens a boost gauge, "r" puts the car back.
    bool debugKeys = false;
};
