/*
 * Builds clips from 16-bit samples, or from floats converted to them first.
 */
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels),
      frequency_(frequency),
      data_(std::move(samples)) {
    assert((channels_ == 1 || channels_ == 2) && frequency_ > 0);
    // Drops an incomplete last frame: 5 stereo samples become 4.
    data_.resize(data_.size() - data_.size() % static_cast<std::size_t>(channels_));
}

std::shared_ptr<AudioClip> AudioClip::FromFloats(std::string name, int channels, int frequency,
                                                 std::span<const float> samples) {
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float value) {
        // Clamping comes first, since a larger value would overflow 16 bits. Scaling by 32767 maps
        // 1.0 to 32767 and -1.0 to -32767.
        return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
    });
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(pcm));
}

}  // namespace engine
