#pragma once

#include <span>
#include <string_view>

#include "content/sounds/synth.hpp"

namespace engine {
class Resources;
}

namespace content {

/// The engine loops and the skid loop of the player's car: "engine_low_accel",
/// "engine_low_decel", "engine_high_accel", "engine_high_decel" and "se_skid_loop".
[[nodiscard]] std::span<const std::string_view> EngineSoundNames();

/// Registers each as the looping clip "Sound/<name>", synthesised on first load. Each loop holds
/// a whole number of its engine's firing cycles, so it repeats without a click.
void RegisterEngineSounds(engine::Resources& resources, ClipSound sound = ClipSound::Synthesised);

}  // namespace content
