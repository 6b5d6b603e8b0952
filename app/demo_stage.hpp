#pragma once

#include "app/command_line.hpp"

namespace apex {

/// A look at the test stage (--demo-stage): its eight computer-driven cars racing in one
/// lighting zone (--zone), seen by the race's follow camera, in a window (or offscreen with
/// --headless). With --screenshot it writes the frame after --frames frames (240 when not
/// given) and exits; returns the process exit code.
int RunDemoStage(const Options& options);

}  // namespace apex
