/*
 * Turns lists of tones into mono float samples and registers clips whose samples are made only
 * when the clip is loaded. Render takes the tones one at a time, multiplies an oscillator by an
 * envelope for each sample, adds the result to a shared buffer and finally scales the whole mix.
 * RegisterSynthClip knows nothing of tones: it accepts a function that yields samples, and uses
 * the length passed with it only for silent clips.
 */
#include "content/sounds/synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <utility>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/resources.hpp"

namespace content {
namespace {

// `phase` counts cycles, not radians, so only its fraction matters. Noise ignores it and advances
// `noise` instead.
float Oscillator(Wave wave, double phase, std::uint32_t& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * cycle));
        case Wave::Triangle:
            // Starts at its crest: cycle 0 gives 1, 0.25 gives 0 and 0.5 gives -1.
            return static_cast<float>(4.0 * std::abs(cycle - 0.5) - 1.0);
        case Wave::Square:
            return cycle < 0.5 ? 0.6f : -0.6f;  // softer than a full square next to the others
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;  // the same noise on every run
            // The top 24 bits fit a float exactly and map to -1 up to just below 1.
            return static_cast<float>(noise >> 8) / 8388608.0f - 1.0f;
    }
    return 0.0f;
}

// Attack and release multiply, so a short tone may never reach full gain: 0.03 s with a 0.005 s
// attack and 0.05 s release peaks at 0.5.
float Envelope(const Tone& tone, float t) {
    const float in = tone.attack > 0.0f ? std::min(1.0f, t / tone.attack) : 1.0f;
    const float left = tone.seconds - t;
    const float out = tone.release > 0.0f ? std::clamp(left / tone.release, 0.0f, 1.0f) : 1.0f;
    return in * out;
}

}  // namespace

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

std::size_t RenderLength(float seconds, int rate) {
    return static_cast<std::size_t>(seconds * static_cast<float>(rate));
}

std::vector<float> Render(std::span<const Tone> tones, float seconds, int rate) {
    std::vector<float> out(RenderLength(seconds, rate), 0.0f);
    // Seeded per call but shared by the tones, so two noise tones in one sound differ.
    std::uint32_t noise = 0x2545F491u;
    for (const Tone& tone : tones) {
        const auto first = static_cast<std::size_t>(tone.start * static_cast<float>(rate));
        const auto count = static_cast<std::size_t>(tone.seconds * static_cast<float>(rate));
        const float endHz = tone.endHz > 0.0f ? tone.endHz : tone.hz;
        double phase = 0.0;
        for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float hz = tone.hz + (endHz - tone.hz) * (t / tone.seconds);
            // Summing the phase keeps the wave continuous while the frequency glides.
            phase += hz / static_cast<double>(rate);
            out[first + i] += tone.gain * Envelope(tone, t) * Oscillator(tone.wave, phase, noise);
        }
    }
    float peak = 0.0f;
    for (float sample : out)
        peak = std::max(peak, std::abs(sample));
    // A silent mix stays as it is, which avoids dividing by zero.
    if (peak > 0.0f) {
        for (float& sample : out)
            sample *= 0.8f / peak;
    }
    return out;
}

void RegisterSynthClip(engine::Resources& resources, std::string_view name, std::size_t length,
                       std::function<std::vector<float>()> samples, ClipSound sound) {
    // The loader runs later, so it owns a copy of the name.
    resources.Register<engine::AudioClip>(
        "Sound/" + std::string(name),
        [name = std::string(name), length, samples = std::move(samples),
         sound]() -> std::shared_ptr<engine::AudioClip> {
            if (sound == ClipSound::Silent)
                return std::make_shared<engine::AudioClip>(name, 1, kSynthRate,
                                                           std::vector<std::int16_t>(length));
            return engine::AudioClip::FromFloats(name, 1, kSynthRate, samples());
        });
}

}  // namespace content
