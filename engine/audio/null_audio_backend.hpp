#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"

namespace engine {

/// An output that plays nothing aloud but keeps time: voices move on by each frame's length and
/// their pitch, and a clip that does not loop ends when its length is used up. Used with
/// `--headless`, and when the machine has no audio device.
class NullAudioBackend final : public AudioBackend {
  public:
    explicit NullAudioBackend(int voices = 32);

    [[nodiscard]] int voiceCapacity() const override { return static_cast<int>(voices_.size()); }
    int Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
              const VoiceState& state) override;
    void Update(int voice, const VoiceState& state) override { voices_[voice].state = state; }
    void SetPaused(int voice, bool paused) override { voices_[voice].paused = paused; }
    void Stop(int voice) override { voices_[voice] = {}; }
    [[nodiscard]] bool IsFinished(int voice) const override { return voices_[voice].finished; }
    [[nodiscard]] double Offset(int voice) const override { return voices_[voice].offset; }
    void Seek(int voice, double seconds) override { voices_[voice].offset = seconds; }
    void SetListener(const ListenerState& /*listener*/) override {}
    void Advance(double seconds) override;

  private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;  // null: the voice is free
        VoiceState state;
        double offset = 0.0;
        bool paused = false;
        bool finished = false;
    };
    std::vector<Voice> voices_;
};

}  // namespace engine
