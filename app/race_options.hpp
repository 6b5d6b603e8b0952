#pragma once

#include <string>

#include "app/command_line.hpp"

namespace engine {
class Runtime;
}

namespace apex {

/// Checks the race tape asked for with --replay before anything runs. False with `error` set
/// when it cannot be played (missing, truncated, another version, touches out of order); the
/// tape's seed becomes the run's seed otherwise.
bool PrepareReplay(Options& options, std::string& error);

/// The race settings of the options in `runtime`: the debug keys of --debug-menu, and the tape
/// of --record or --replay (which then prints each race's state hash).
void InstallRaceOptions(engine::Runtime& runtime, const Options& options);

}  // namespace apex
