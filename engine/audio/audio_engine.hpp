#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

class AudioListener;
class AudioSource;

/// One sound the engine plays; 0 is none. Never reused within a run.
using VoiceId = std::int64_t;

/// The running game's sound: the voices that audio sources play on an output (a device, a
/// loopback device that renders into memory, or nothing). A Runtime service and a frame-loop
/// system: at the end of every frame it moves each voice to its source's node, applies volume,
/// pitch and Doppler, and hears them from the active listener (the most recently enabled one;
/// with none, everything is silent). Sources reach it through `Audio()`; game code only uses
/// AudioSource and AudioListener.
class AudioEngine final : public System {
  public:
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend);
    ~AudioEngine() override;
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// Sample frames a second of a loopback output; 0 for a device or no output.
    [[nodiscard]] int sampleRate() const { return backend_->renderRate(); }
    /// Interleaved stereo samples a loopback output rendered since the last call (empty for
    /// other outputs): what a player would have heard, one frame's length per frame.
    [[nodiscard]] std::vector<float> TakeRenderedSamples() { return backend_->TakeRendered(); }
    /// Voices playing or paused now.
    [[nodiscard]] int voiceCount() const { return static_cast<int>(voices_.size()); }
    [[nodiscard]] AudioListener* activeListener() const;

    void EndFrame() override;

  private:
    friend class AudioSource;
    friend class AudioListener;

    struct Voice {
        VoiceId id = 0;
        int slot = -1;
        Ref<AudioSource> source;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        bool oneShot = false;
        bool paused = false;
        int priority = 128;
        Vector3 lastPosition{0.0f};
        Vector3 velocity{0.0f};
    };

    VoiceId Play(AudioSource& source, std::shared_ptr<AudioClip> clip, double offsetSeconds,
                 float volumeScale, bool oneShot);
    void Stop(VoiceId voice);
    void StopSource(const AudioSource& source);
    void PauseSource(const AudioSource& source, bool paused);
    [[nodiscard]] bool IsPlaying(VoiceId voice) const;
    [[nodiscard]] bool IsSourcePlaying(const AudioSource& source) const;
    [[nodiscard]] double Offset(VoiceId voice) const;
    void Seek(VoiceId voice, double seconds);
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);

    /// A free backend voice, taking one from a less important sound when all are busy; -1 if
    /// every busy voice matters more than `priority`.
    int FreeSlot(const std::shared_ptr<AudioClip>& clip, double offsetSeconds,
                 const VoiceState& state, int priority);
    [[nodiscard]] VoiceState StateOf(const Voice& voice, const AudioSource& source) const;
    [[nodiscard]] Voice* Find(VoiceId voice);
    [[nodiscard]] const Voice* Find(VoiceId voice) const;
    void ReapFinished();

    std::unique_ptr<AudioBackend> backend_;
    std::vector<Voice> voices_;
    std::vector<Ref<AudioListener>> listeners_;
    VoiceId nextId_ = 1;
    ListenerState listener_;
    Ref<AudioListener> lastListener_;
    Vector3 listenerVelocity_{0.0f};
};

/// The running game's audio engine, or null when audio is not installed (everything is then
/// silent and no source plays).
[[nodiscard]] AudioEngine* Audio();

/// Where the sound goes.
enum class AudioOutput {
    Device,    ///< the machine's sound device; silent, with one log line, when there is none
    Loopback,  ///< rendered into memory with each frame (tests listen through it)
    Silent,    ///< nowhere; sources still keep time and end when their clips do
};

struct AudioOptions {
    AudioOutput output = AudioOutput::Device;
    int voices = 32;         ///< sounds that can play at once
    int sampleRate = 48000;  ///< Hz of the loopback output
};

/// Adds the audio engine to the runtime (service and system, order 200) and returns it.
AudioEngine& InstallAudio(Runtime& runtime, const AudioOptions& options = {});

}  // namespace engine
