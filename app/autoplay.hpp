#pragma once

#include <cstdint>
#include <string>

#include "app/command_line.hpp"

namespace engine {
class Runtime;
}

namespace apex {

/// What --autoplay was asked for.
struct AutoplaySettings {
    int races = -1;          ///< stop after this many races; < 0 plays on
    std::string reportPath;  ///< --report: one CSV line per race; empty writes none
    bool progress = true;    ///< a progress line on the terminal
    AutoplayPlayer player = AutoplayPlayer::Good;  ///< who touches the race
    std::uint32_t seed = 1;                        ///< the careless player's touches follow it
};

/// Plays the whole game by itself: a race player for the race's touches (good, careless or
/// none, as `settings.player` says) and a screen player
/// that presses the real buttons between races (start, rewards, next or retry, the winner and
/// next-grand-prix popups, the daily reward and missions, tutorials, up to three paid upgrades on
/// the tuning screen after a race when the coins cover one, and the cheapest car in sight of
/// the shop when the balance covers it), each as a tap through
/// the input layer and the interface's event system. After the last race's result it waits for
/// the lobby, prints a summary and asks the program to quit. False (with `error`) when the
/// report file cannot be written.
bool InstallAutoplay(engine::Runtime& runtime, const AutoplaySettings& settings,
                     std::string& error);

}  // namespace apex
