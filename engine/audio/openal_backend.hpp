#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_backend.hpp"

namespace engine {

/// The machine's default sound device through OpenAL Soft (`ALSOFT_DRIVERS=null` gives a device
/// that plays to nowhere). Null when no device can be opened; `error` then says why.
[[nodiscard]] std::unique_ptr<AudioBackend> OpenOpenAlDevice(int voices, std::string& error);

/// An OpenAL Soft loopback device: nothing is played aloud; each Advance renders that much stereo
/// float output at `sampleRate` into memory, where TakeRendered collects it. Tests listen to the
/// game this way. Null when the library lacks loopback support; `error` then says why.
[[nodiscard]] std::unique_ptr<AudioBackend> OpenOpenAlLoopback(int voices, int sampleRate,
                                                               std::string& error);

}  // namespace engine
