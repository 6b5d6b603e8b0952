#pragma once

#include <span>
#include <vector>

namespace content {

/// The waveform of a synthesised tone.
enum class Wave { Sine, Triangle, Square, Noise };

/// One note of a generated sound: a wave gliding from `hz` to `endHz` with a short attack and a
/// release that fades it out by its end.
struct Tone {
    float start = 0.0f;    ///< seconds from the beginning of the sound
    float seconds = 0.1f;  ///< length
    float hz = 440.0f;
    float endHz = 0.0f;  ///< 0: no glide
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    float attack = 0.005f;  ///< seconds
    float release = 0.05f;  ///< seconds
};

/// Mixes `tones` into `seconds` of mono samples at `rate`, scaled so the loudest peak is 0.8.
/// Tones are cut at the end, so a loop made of tones that end in time repeats without a click.
[[nodiscard]] std::vector<float> Render(std::span<const Tone> tones, float seconds, int rate);

/// The frequency of a note counted in semitones from A4 (440 Hz): C5 is 3, A3 is -12.
[[nodiscard]] float Note(int semitonesFromA4);

}  // namespace content
