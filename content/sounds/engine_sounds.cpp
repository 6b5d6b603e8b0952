#include "content/sounds/engine_sounds.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "content/sounds/synth.hpp"
#include "engine/core/random.hpp"

namespace content {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

/// One engine recording: a firing pulse `period` samples long repeated `cycles` times, its
/// harmonics rolled off by `brightness`, with exhaust rasp, a half-order rumble and, off the
/// throttle, the odd missed or popping cycle.
struct EngineVoice {
    int period = 450;  ///< samples per firing cycle (22050 / 450 = 49 Hz)
    int cycles = 49;
    int harmonics = 10;
    float brightness = 0.6f;  ///< how slowly the harmonics fade, 0..1
    float rasp = 0.25f;       ///< exhaust noise riding on each pulse
    float rumble = 0.3f;      ///< the half-order beat of uneven cylinders
    float misfire = 0.0f;     ///< chance a cycle is weak or pops (lifting off)
    unsigned seed = 1;
};

/// Scales the samples so the loudest is at `peak`.
void Normalise(std::vector<float>& samples, float peak) {
    float loudest = 1e-6f;
    for (const float s : samples)
        loudest = std::max(loudest, std::fabs(s));
    for (float& s : samples)
        s *= peak / loudest;
}

/// Samples in one loop of `v`.
constexpr std::size_t Length(const EngineVoice& v) {
    return static_cast<std::size_t>(v.period) * static_cast<std::size_t>(v.cycles);
}

std::vector<float> Engine(const EngineVoice& v) {
    const int length = v.period * v.cycles;
    std::vector<float> samples(Length(v));
    engine::Random random(v.seed);
    std::vector<float> cycleGain(static_cast<std::size_t>(v.cycles));
    for (float& gain : cycleGain) {
        gain = random.NextFloat(0.85f, 1.0f);
        if (random.NextValue() < v.misfire)
            gain = random.NextValue() < 0.5f ? 0.35f : 1.5f;
    }
    float noise = 0.0f;
    // Twice round the loop, keeping the second pass: the noise filter's state then joins up.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < length; ++i) {
            const int cycle = i / v.period;
            const float phase = static_cast<float>(i % v.period) / static_cast<float>(v.period);
            float tone = 0.0f;
            float weight = 1.0f;
            for (int h = 1; h <= v.harmonics; ++h) {
                tone += weight * std::sin(kTau * phase * static_cast<float>(h) + 0.7f * h);
                weight *= v.brightness;
            }
            const float half = std::sin(kTau * 0.5f * (static_cast<float>(cycle % 2) + phase));
            noise += 0.35f * (random.NextFloat(-1.0f, 1.0f) - noise);
            const float pulse = std::exp(-5.0f * phase);  // each firing's puff fades
            const float s = cycleGain[static_cast<std::size_t>(cycle)] *
                                (tone * (0.6f + 0.4f * pulse) + v.rasp * noise * pulse * 3.0f) +
                            v.rumble * half;
            if (pass == 1)
                samples[static_cast<std::size_t>(i)] = s;
        }
    }
    Normalise(samples, 0.85f);
    return samples;
}

constexpr std::size_t kSkidLength = kSynthRate;  // one second

/// Tyres scrubbing: a squeal wavering round 900 Hz over filtered hiss, one second.
std::vector<float> Skid() {
    std::vector<float> samples(kSkidLength);
    engine::Random random(7);
    float low = 0.0f, band = 0.0f;
    for (int pass = 0; pass < 2; ++pass) {
        float phase = 0.0f;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            const float t = static_cast<float>(i) / kSynthRate;
            // A whole number of wobbles a second keeps the loop seamless.
            const float hz = 900.0f + 60.0f * std::sin(kTau * 6.0f * t);
            phase += hz / kSynthRate;
            const float white = random.NextFloat(-1.0f, 1.0f);
            low += 0.25f * (white - low);
            band += 0.5f * ((white - low) - band);
            const float squeal = std::sin(kTau * phase) + 0.3f * std::sin(2.0f * kTau * phase);
            if (pass == 1)
                samples[i] = 0.55f * squeal * (0.7f + 0.3f * std::sin(kTau * 3.0f * t)) + band;
        }
    }
    Normalise(samples, 0.8f);
    return samples;
}

struct Recipe {
    std::string_view name;
    std::size_t length;  ///< samples `make` makes
    std::vector<float> (*make)();
};

// Low loops idle at about 49 Hz and are pitched up to 3x; high loops sit at about 197 Hz and are
// pitched from a quarter (matching the low ones) to 1.5x.
constexpr EngineVoice kLowAccel{.period = 450,
                                .cycles = 49,
                                .harmonics = 14,
                                .brightness = 0.72f,
                                .rasp = 0.35f,
                                .rumble = 0.35f,
                                .seed = 11};
constexpr EngineVoice kLowDecel{.period = 450,
                                .cycles = 49,
                                .harmonics = 7,
                                .brightness = 0.5f,
                                .rasp = 0.15f,
                                .rumble = 0.45f,
                                .misfire = 0.12f,
                                .seed = 12};
constexpr EngineVoice kHighAccel{.period = 112,
                                 .cycles = 196,
                                 .harmonics = 12,
                                 .brightness = 0.68f,
                                 .rasp = 0.3f,
                                 .rumble = 0.15f,
                                 .seed = 13};
constexpr EngineVoice kHighDecel{.period = 112,
                                 .cycles = 196,
                                 .harmonics = 6,
                                 .brightness = 0.45f,
                                 .rasp = 0.12f,
                                 .rumble = 0.2f,
                                 .misfire = 0.08f,
                                 .seed = 14};

constexpr Recipe kRecipes[] = {
    {"engine_low_accel", Length(kLowAccel), [] { return Engine(kLowAccel); }},
    {"engine_low_decel", Length(kLowDecel), [] { return Engine(kLowDecel); }},
    {"engine_high_accel", Length(kHighAccel), [] { return Engine(kHighAccel); }},
    {"engine_high_decel", Length(kHighDecel), [] { return Engine(kHighDecel); }},
    {"se_skid_loop", kSkidLength, Skid},
};

constexpr auto kNames = RecipeNames(kRecipes);

}  // namespace

std::span<const std::string_view> EngineSoundNames() {
    return kNames;
}

void RegisterEngineSounds(engine::Resources& resources, ClipSound sound) {
    for (const Recipe& recipe : kRecipes)
        RegisterSynthClip(resources, recipe.name, recipe.length, recipe.make, sound);
}

}  // namespace content
