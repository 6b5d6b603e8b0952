#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/singleton_component.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/sequence.hpp"

/// Plays the game's music and sound effects by clip name ("bgm_race", "se_normal_btn"), loaded
/// from the resources under "Sound/" and cached. Music changes cross-fade over
/// `bgmTransitionTime` seconds of scaled time (a fade stands still while the game is paused) and
/// remember the earlier tracks in a short history; effects play as overlapping one-shots on one
/// shared channel. The music and effects switches persist as "bgmEnable" and
/// "soundEffectEnable", the master effect volume as "Sound". Found or created on first use; its
/// node, which also carries the scene's audio listener, survives scene loads.
class SoundManager final : public SingletonComponent<SoundManager> {
  public:
    float bgmTransitionTime = 1.0f;  ///< seconds a music cross-fade lasts
    /// Volume a fading-in track rises to; also scales the rate of the fade.
    float bgmMaxVolume = 0.5f;

    [[nodiscard]] bool BgmOn() const { return _bgmOn; }
    /// Saves and flushes the switch; on plays the last requested track, off pauses the music.
    void SetBgmOn(bool on);
    [[nodiscard]] bool SfxOn() const { return _sfxOn; }
    /// Saves and flushes the switch.
    void SetSfxOn(bool on);
    /// Master effect volume, read from "Sound" (1 when missing) on first use.
    [[nodiscard]] float soundVolume() const;
    /// Writes "Sound" when the value changes (not flushed).
    void setSoundVolume(float volume);
    /// The channel that plays the current track; null before start-up.
    [[nodiscard]] engine::AudioSource* BgmAudioSource() const { return bgmAudioSource.get(); }
    /// True while the music cross-fades to a new track (or fades in again after a pause).
    [[nodiscard]] bool IsBgmFading() const { return IsSequenceRunning(bgmTransition_); }

    /// Switches the music to `filename` through a cross-fade, unless it is already playing alone.
    /// The request is remembered (and the previous track put in the history when
    /// `saveHistory`) even while music is off or the clip is missing.
    void PlayBGM(std::string filename, bool saveHistory = true);
    /// Goes back to the newest track of the history (the empty name when there is none).
    void PlayBgmBefore();
    void StopBGM();
    /// Stops an incoming track and pauses the current one.
    void PauseBGM();
    /// Fades the current track in again from its start.
    void ResumeBGM();

    /// Plays an effect once on the effect channel at `volume` × soundVolume() and `pitch`, over
    /// whatever plays there. Returns the channel, or null when nothing was played (effects off,
    /// no clip, volume 0.01 or less, no usable listener).
    engine::AudioSource* PlaySound(std::string_view filename, float volume = 1.0f,
                                   float pitch = 1.0f);
    /// Plays an effect after `delay` seconds of scaled time, if effects are on by then.
    void DelayedPlaySound(std::string filename, float delay);
    /// PlaySound for a clip already loaded.
    engine::AudioSource* PlaySoundClip(const std::shared_ptr<engine::AudioClip>& clip, float volume,
                                       float pitch);

    /// The cached clip of that name, loading it on first use and again while it is missing.
    std::shared_ptr<engine::AudioClip> GetClipByName(std::string_view filename);
    /// Loads "Sound/<clipname>"; a missing clip logs "No Clip in Resources : <clipname>".
    std::shared_ptr<engine::AudioClip> LoadFromResources(std::string_view clipname);
    /// Empties the clip cache.
    void UnloadAudioClip() { clipPool.clear(); }

    /// Appends a track to the history, first dropping its three oldest entries when it holds
    /// more than five.
    void SaveBgmHistory(std::string clipname);
    /// Removes and returns the newest history entry; empty when there is none.
    std::string PopBgmHistory();
    /// Reads the switches, creates the missing channels and clears the current track's name.
    void InitializeAudioSource();
    /// Keeps the listener on the manager's node, adding one when there is none.
    void SetListener();

    /// The track last requested.
    [[nodiscard]] const std::string& CurrentBgmClipName() const { return currentBgmClipName; }
    /// Earlier tracks, oldest first.
    [[nodiscard]] const std::vector<std::string>& BgmHistory() const { return bgmHistory; }

  protected:
    void OnAwakeSingleton() override;

  private:
    [[nodiscard]] bool MusicChannelsExist() const { return bgmAudioSource && bgmTransitionTarget; }
    engine::Sequence BgmTransition();
    engine::Sequence DelayedSound(std::string filename, float delay);

    bool _bgmOn = true;
    bool _sfxOn = true;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> clipPool;
    engine::Ref<engine::AudioListener> listener;
    engine::Ref<engine::AudioSource> bgmAudioSource;
    engine::Ref<engine::AudioSource> bgmTransitionTarget;
    engine::Ref<engine::AudioSource> sfxAudioSource;
    mutable bool configLoaded = false;
    mutable float globalVolume = 1.0f;
    std::string currentBgmClipName;
    std::vector<std::string> bgmHistory;
    engine::SequenceId bgmTransition_ = 0;
};
