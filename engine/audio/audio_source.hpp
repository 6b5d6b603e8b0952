#pragma once

#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_engine.hpp"
#include "engine/core/component.hpp"

namespace engine {

/// A sound channel on a node: plays its clip (Play, looping or once) and any number of
/// overlapping one-shots (PlayOneShot). A spatial source is heard from its node's position,
/// fading with distance and shifting with relative speed; a plain one is heard evenly wherever it
/// is. Only an active and enabled source plays; deactivating or destroying it stops its sounds.
/// Settings take effect on the playing sounds at the end of the frame.
class AudioSource final : public Component {
  public:
    bool loop = false;
    /// Play the clip each time the source becomes active and enabled.
    bool playOnAwake = true;
    /// 0 matters most, 256 least. When every voice is busy, a new sound takes the voice of the
    /// least important one that matters no more than it (a one-shot before a clip, then the
    /// oldest); otherwise it is not played.
    int priority = 128;
    /// Heard from the node's position (true) or evenly, at full volume (false).
    bool spatial = false;
    float minDistance = 1.0f;    ///< metres; full volume this close
    float maxDistance = 500.0f;  ///< metres; no more fading beyond
    /// Scales the pitch shift from relative speed; 0 turns it off.
    float dopplerLevel = 1.0f;

    [[nodiscard]] const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Another clip stops what Play started (one-shots go on).
    void setClip(std::shared_ptr<AudioClip> clip);
    [[nodiscard]] float volume() const { return volume_; }
    /// Clamped to [0, 1].
    void setVolume(float volume);
    [[nodiscard]] float pitch() const { return pitch_; }
    /// Playback rate, clamped to [0, 3].
    void setPitch(float pitch);
    /// Seconds into the clip: where it plays now, or where the next Play starts.
    [[nodiscard]] float time() const;
    void setTime(float seconds);

    /// True while the clip or a one-shot plays (a paused source is not playing).
    [[nodiscard]] bool isPlaying() const;

    /// Starts the clip from `time()` (0 unless set), restarting it if it plays.
    void Play();
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// Plays `clip` once at volume() × `volumeScale`, over whatever already plays here.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float startTime_ = 0.0f;
    VoiceId voice_ = 0;
};

}  // namespace engine
