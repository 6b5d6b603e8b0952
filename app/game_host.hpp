#pragma once

#include "app/command_line.hpp"

namespace apex {

/// Builds the running game from the options (clock, save file, services, scenes), runs it until
/// quit or the frame limit, and returns the process exit code.
int RunGame(const Options& options);

}  // namespace apex
