#pragma once

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.hpp"

namespace engine {

/// A mono sine tone of `hz` lasting `seconds`, at full scale.
inline std::shared_ptr<AudioClip> Tone(float hz, float seconds, int rate = 24000) {
    std::vector<float> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.9f * std::sin(2.0f * std::numbers::pi_v<float> * hz * i / rate);
    return AudioClip::FromFloats("tone", 1, rate, samples);
}

/// Root mean square of one channel (0 left, 1 right) of interleaved stereo samples.
inline float Rms(const std::vector<float>& stereo, int channel) {
    double sum = 0.0;
    for (std::size_t i = channel; i < stereo.size(); i += 2)
        sum += double{stereo[i]} * stereo[i];
    return stereo.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / (stereo.size() / 2)));
}

/// Rising zero crossings of the left channel: twice the pitch, twice the count.
inline int RisingCrossings(const std::vector<float>& stereo) {
    int count = 0;
    for (std::size_t i = 2; i < stereo.size(); i += 2)
        count += stereo[i - 2] < 0.0f && stereo[i] >= 0.0f;
    return count;
}

}  // namespace engine
