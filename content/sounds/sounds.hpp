#pragma once

#include <span>
#include <string_view>

#include "content/sounds/synth.hpp"

namespace engine {
class Resources;
}

namespace content {

/// Every music track and effect the game plays by name, generated as placeholder tones until the
/// designed sounds replace them.
[[nodiscard]] std::span<const std::string_view> SoundNames();

/// Registers each of SoundNames() as the audio clip "Sound/<name>", synthesised on first load,
/// and the engine and skid loops of the player's car (EngineSoundNames()).
void RegisterSounds(engine::Resources& resources, ClipSound sound = ClipSound::Synthesised);

}  // namespace content
