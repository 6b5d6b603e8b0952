#pragma once

#include "content/stages/stage_builder.hpp"

namespace engine {
class Runtime;
}

namespace content {

/// Registers the game's two scenes, "Intro" and "Ingame", with the runtime's scene manager, and
/// the stages the lobby loads, with or without their scenery (`dressing`).
void RegisterScenes(engine::Runtime& runtime, StageDressing dressing = StageDressing::Dressed);

}  // namespace content
