#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/math/math.hpp"

namespace engine {

/// How one voice sounds now; the audio engine works it out from its source every frame.
struct VoiceState {
    float gain = 1.0f;   ///< linear, 0 to 1 (more is allowed and may be capped by the device)
    float pitch = 1.0f;  ///< playback rate, Doppler shift included
    bool loop = false;
    /// False: heard at full gain in the middle, wherever it is. True: placed at `position`.
    bool spatial = false;
    Vector3 position{0.0f};      ///< world position, metres (spatial voices)
    float minDistance = 1.0f;    ///< metres within which the gain is full
    float maxDistance = 500.0f;  ///< metres beyond which it fades no further
};

/// Where the sounds are heard from. A gain of 0 silences everything (no listener in the scene).
struct ListenerState {
    Vector3 position{0.0f};
    Vector3 forward = kForward;
    Vector3 up = kUp;
    float gain = 1.0f;
};

/// A sound output: a fixed number of voices that each play one clip. Voices are numbered from 0
/// to voiceCapacity() - 1. Called on the main thread only.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    [[nodiscard]] virtual int voiceCapacity() const = 0;
    /// Starts `clip` on a free voice, `offsetSeconds` into it; the voice, or -1 when none is free.
    virtual int Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                      const VoiceState& state) = 0;
    virtual void Update(int voice, const VoiceState& state) = 0;
    virtual void SetPaused(int voice, bool paused) = 0;
    /// Stops the voice and frees it.
    virtual void Stop(int voice) = 0;
    /// The voice played a clip that does not loop to its end.
    [[nodiscard]] virtual bool IsFinished(int voice) const = 0;
    /// Seconds into the clip.
    [[nodiscard]] virtual double Offset(int voice) const = 0;
    virtual void Seek(int voice, double seconds) = 0;
    virtual void SetListener(const ListenerState& listener) = 0;
    /// Called once a frame with its real length. An output without a clock of its own (the null
    /// and loopback outputs) plays this much; a device ignores it.
    virtual void Advance(double /*seconds*/) {}
    /// Sample frames a second of the rendered output; 0 when nothing is rendered to memory.
    [[nodiscard]] virtual int renderRate() const { return 0; }
    /// Interleaved stereo samples rendered since the last call (loopback output only).
    [[nodiscard]] virtual std::vector<float> TakeRendered() { return {}; }
};

}  // namespace engine
