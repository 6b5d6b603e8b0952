#pragma once

namespace engine {
class Runtime;
}

/// Connects what the game state announces to the interface: header refreshes go to the
/// UIManager, red-dot keys to the RedDotNotifier. Call once per running game.
void InstallInterfaceHooks(engine::Runtime& runtime);
