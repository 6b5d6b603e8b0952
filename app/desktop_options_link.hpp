#pragma once

#include "engine/platform/window_backend.hpp"

namespace engine {
class KeyValueStore;
class Runtime;
}  // namespace engine

namespace apex {

/// Fills the settings popup's desktop options (DesktopOptions) from the stored desktop
/// settings, sets the music level they ask for, and makes every change from the popup take
/// effect at once and be saved (DesktopSettings::Save, flushed): the window's fullscreen, frame
/// cap and vsync on `display` (none in a headless run), the music level, the frame-rate display.
/// Once per run, after the sound manager exists; `store` and `display` live as long as
/// `runtime`.
void ConnectDesktopOptions(engine::Runtime& runtime, engine::KeyValueStore& store,
                           engine::WindowBackend* display);

}  // namespace apex
