#pragma once

#include <memory>

#include "core/singleton_component.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/object.hpp"
#include "engine/core/random.hpp"

class CustomCarController;

/// One loop, or four cross-faded by revs and throttle.
enum class EngineAudioOptions { Simple = 0, FourChannel = 1 };

/// The player's engine: four looping engine recordings (low and high revs, on and off the
/// throttle) cross-faded every frame by the player's car controller, and the skid loop the wheel
/// effects ask for. The channels are made when effects are on and the game runs, destroyed by
/// StopSound (the lobby, the pause and the sound-off buttons), and come back by themselves once
/// both hold again. Clips left unset are the game's "Sound/engine_*" and "Sound/se_skid_loop".
class CustomCarAudio final : public SingletonComponent<CustomCarAudio> {
  public:
    EngineAudioOptions engineSoundStyle = EngineAudioOptions::FourChannel;
    std::shared_ptr<engine::AudioClip> lowAccelClip, lowDecelClip, highAccelClip, highDecelClip;
    std::shared_ptr<engine::AudioClip> skidClip;
    float pitchMultiplier = 1.0f;
    float lowPitchMin = 1.0f;           ///< pitch at zero revs
    float lowPitchMax = 6.0f;           ///< pitch at full revs
    float highPitchMultiplier = 0.25f;  ///< pitch factor of the high-rev loops
    float maxRolloffDistance = 500.0f;
    float dopplerLevel = 1.0f;
    bool useDoppler = true;
    /// The player's car, handed over by the lobby.
    engine::Ref<CustomCarController> m_CarController;

    void StartSound();
    /// Stops the skid and destroys every channel.
    void StopSound();
    /// Plays the skid loop from its start, when effects are on.
    void PlaySkid();
    void StopSkid();
    engine::AudioSource* SetUpEngineAudioSource(std::shared_ptr<engine::AudioClip> clip);
    engine::AudioSource* SetUpSkidQudioSource(std::shared_ptr<engine::AudioClip> clip);
    /// Sets the engine channels for `revs` (0..1) and throttle `accel`, as every frame does with
    /// the controller's values.
    void UpdateChannels(float revs, float accel);
    static float ULerp(float from, float to, float value) {
        return (1.0f - value) * from + value * to;
    }

    [[nodiscard]] bool startedSound() const { return m_StartedSound; }
    [[nodiscard]] engine::AudioSource* lowAccel() const { return m_LowAccel.get(); }
    [[nodiscard]] engine::AudioSource* lowDecel() const { return m_LowDecel.get(); }
    [[nodiscard]] engine::AudioSource* highAccel() const { return m_HighAccel.get(); }
    [[nodiscard]] engine::AudioSource* highDecel() const { return m_HighDecel.get(); }
    [[nodiscard]] engine::AudioSource* skid() const { return m_Skid.get(); }

    void Update() override;

  protected:
    void OnInitialize() override;

  private:
    engine::Ref<engine::AudioSource> m_LowAccel, m_LowDecel, m_HighAccel, m_HighDecel, m_Skid;
    bool m_StartedSound = false;
    engine::Random startPositions_{0x5eed};
};
