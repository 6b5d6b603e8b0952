#pragma once

namespace engine {
class Runtime;
}

namespace content {

/// Registers the game's two scenes, "Intro" and "Ingame", with the runtime's scene manager.
void RegisterScenes(engine::Runtime& runtime);

}  // namespace content
