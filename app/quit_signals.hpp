#pragma once

namespace engine {
class Runtime;
}

namespace apex {

/// Makes SIGTERM, SIGINT and SIGHUP (a closed terminal) ask the game to quit the normal way (the
/// frame loop ends, the save file is flushed and closed) instead of killing it mid-write; a
/// signal caught before the game runs is acted on in its first frame. Ignores SIGPIPE, so a
/// closed stdout fails the writes to it instead of killing the run. The first thing the
/// program does: a launcher that blocked these signals gets them delivered now. A second
/// signal, should the game hang, ends it at once.
void InstallQuitSignals();

/// For the modes that have no save and no frame loop reading `QuitSignal`: the quit signals end
/// the program at once again, a signal caught so far included.
void ReleaseQuitSignals();

/// Hands a caught signal to the game's `AppServices::Quit` at the start of each frame.
void ConnectQuitSignals(engine::Runtime& runtime);

/// The signal that asked the game to quit; 0 when none did.
[[nodiscard]] int QuitSignal();

}  // namespace apex
