#pragma once

#include "engine/core/runtime.hpp"

namespace apex {

/// Throws engine::MissingService naming the first service the game's scenes reach that is not
/// installed yet. The game host calls it before it builds the first scene: components register
/// with these services when they are enabled, so one installed later would be missed in silence.
void RequireSceneServices(const engine::Runtime& runtime);

}  // namespace apex
