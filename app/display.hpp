#pragma once

#include <string>

#include "app/command_line.hpp"
#include "engine/platform/window_backend.hpp"

namespace engine {
class Runtime;
}  // namespace engine

namespace apex {

/// Installs what the options ask the screen to be. A window (the default) or, for --headless
/// with --screenshot, a hidden offscreen one: both with the GL renderer and input, returned so
/// the loop runs on it. A plain --headless run gets the null renderer and input and returns
/// null. Null with `error` set when a window was wanted and cannot be opened.
engine::WindowBackend* InstallDisplay(engine::Runtime& runtime, const Options& options,
                                      std::string& error);

/// Runs the frame loop on `display` for `frames` frames (< 0: until quit). With --headless it
/// counts fixed 60 Hz frames, so pictures are repeatable. With --screenshot the picture is taken
/// after `frames` frames, or `screenshotFrames` when no count was given, and the run ends there.
/// False when a requested picture could not be written.
bool RunOnDisplay(engine::Runtime& runtime, engine::WindowBackend& display, const Options& options,
                  int frames, int screenshotFrames);

/// --ui-gallery: every kind of interface widget over a painted backdrop.
int RunUiGallery(const Options& options);

/// --car-sheet: the twenty cars side by side.
int RunCarSheet(const Options& options);

}  // namespace apex
