#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A sound in memory: interleaved 16-bit PCM, mono or stereo, at its own sample rate. Clips are
/// shared (`std::shared_ptr`) between the resources that made them and the sources playing them;
/// an audio backend uploads a clip on its first play and frees the copy once the clip is gone.
class AudioClip {
  public:
    /// `channels` is 1 or 2; `frequency` in samples a second per channel; `samples` interleaved.
    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);
    /// A clip from samples in [-1, 1] (values outside are clipped).
    [[nodiscard]] static std::shared_ptr<AudioClip> FromFloats(std::string name, int channels,
                                                               int frequency,
                                                               std::span<const float> samples);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] int channels() const { return channels_; }
    /// Sample frames a second.
    [[nodiscard]] int frequency() const { return frequency_; }
    /// Sample frames (one value per channel each).
    [[nodiscard]] int samples() const { return static_cast<int>(data_.size()) / channels_; }
    /// Seconds.
    [[nodiscard]] float length() const {
        return static_cast<float>(samples()) / static_cast<float>(frequency_);
    }
    /// Interleaved PCM.
    [[nodiscard]] const std::vector<std::int16_t>& data() const { return data_; }

  private:
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<std::int16_t> data_;
};

}  // namespace engine
