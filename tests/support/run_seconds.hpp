#pragma once

#include "engine/core/runtime.hpp"

namespace engine {

/// Runs `seconds` of game time as whole frames of 1/`framesPerSecond` s, rounded to the nearest
/// frame; 50 frames a second is one fixed step a frame.
inline void RunSeconds(Runtime& runtime, float seconds, int framesPerSecond = 50) {
    const int frames = static_cast<int>(seconds * static_cast<float>(framesPerSecond) + 0.5f);
    runtime.RunFrames(frames, 1.0 / framesPerSecond);
}

}  // namespace engine
