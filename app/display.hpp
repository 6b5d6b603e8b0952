#pragma once

#include <string>

#include "app/command_line.hpp"

namespace engine {
class Runtime;
class SdlBackend;
}  // namespace engine

namespace apex {

/// Installs what the options ask the screen to be. A window (the default) or, for --headless
/// with --screenshot, a hidden offscreen one: both with the GL renderer and input, returned so
/// the loop runs on it. A plain --headless run gets the null renderer and input and returns
/// null. Null with `error` set when a window was wanted and cannot be opened.
engine::SdlBackend* InstallDisplay(engine::Runtime& runtime, const Options& options,
                                   std::string& error);

}  // namespace apex
