#pragma once

namespace engine {
class Runtime;
}

namespace apex {

/// Makes SIGTERM and SIGINT ask the game to quit the normal way (the frame loop ends, the save
/// file is flushed and closed) instead of killing it mid-write. A second signal, should the
/// game hang, ends it at once.
void InstallQuitSignals();

/// Hands a caught signal to the game's `AppServices::Quit` at the start of each frame.
void ConnectQuitSignals(engine::Runtime& runtime);

/// The signal that asked the game to quit; 0 when none did.
[[nodiscard]] int QuitSignal();

}  // namespace apex
