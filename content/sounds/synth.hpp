#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace content {

/// Samples per second of every generated sound (Hz); plenty for placeholder tones and engines.
inline constexpr int kSynthRate = 22050;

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
/// How many samples Render makes for `seconds` at `rate`.
[[nodiscard]] std::size_t RenderLength(float seconds, int rate);

/// The frequency of a note counted in semitones from A4 (440 Hz): C5 is 3, A3 is -12.
[[nodiscard]] float Note(int semitonesFromA4);

/// The names of a table of sound recipes (each with a `name`), in the table's order.
template <class Recipe, std::size_t N>
[[nodiscard]] constexpr std::array<std::string_view, N> RecipeNames(const Recipe (&recipes)[N]) {
    std::array<std::string_view, N> names{};
    for (std::size_t i = 0; i < N; ++i)
        names[i] = recipes[i].name;
    return names;
}

/// Whether generated clips get their sound. Where nothing can be heard (silent audio output),
/// Silent clips keep only their length: sources still keep time and end when their clips do.
enum class ClipSound { Synthesised, Silent };

/// Registers the mono clip "Sound/<name>" at kSynthRate, whose samples `samples` makes on its
/// first load; a Silent clip is `length` samples of silence instead. `samples` must make
/// exactly `length` samples.
void RegisterSynthClip(engine::Resources& resources, std::string_view name, std::size_t length,
                       std::function<std::vector<float>()> samples, ClipSound sound);

}  // namespace content
