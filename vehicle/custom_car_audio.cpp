/*
 * Mixes the player's engine sound from looping channels, following the car controller's revs and
 * throttle. Each frame Update starts the channels if they are absent and allowed, then hands the
 * controller's values to UpdateChannels, so a channel created silent gets its volume in the same
 * frame. m_StartedSound ties this together: it keeps Update from adding a second set of sources,
 * and StopSound clears it so that a new set can be made.
 */
#include "vehicle/custom_car_audio.hpp"

#include <cmath>

#include "engine/audio/audio_source.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/time.hpp"
#include "services/sound_manager.hpp"
#include "vehicle/custom_car_controller.hpp"

namespace {

/// A fade's shape: quick to rise, gentle at the top.
float Shaped(float x) {
    // At the middle of a cross-fade both sides give 1 - 0.5 * 0.5 = 0.75 instead of 0.5, while 0
    // and 1 stay fixed.
    return 1.0f - (1.0f - x) * (1.0f - x);
}

void LoadMissing(engine::Resources& resources, std::shared_ptr<engine::AudioClip>& clip,
                 const char* path) {
    if (!clip)
        clip = resources.Load<engine::AudioClip>(path);
}

}  // namespace

void CustomCarAudio::OnInitialize() {
    LoadMissing(runtime().resources(), lowAccelClip, "Sound/engine_low_accel");
    LoadMissing(runtime().resources(), lowDecelClip, "Sound/engine_low_decel");
    LoadMissing(runtime().resources(), highAccelClip, "Sound/engine_high_accel");
    LoadMissing(runtime().resources(), highDecelClip, "Sound/engine_high_decel");
    LoadMissing(runtime().resources(), skidClip, "Sound/se_skid_loop");
}

void CustomCarAudio::Update() {
    const CustomCarController* car = m_CarController.get();
    if (!car)
        return;
    // These conditions gate the start alone: switching effects off or pausing does not silence
    // running channels here, StopSound has to.
    if (!m_StartedSound && SoundManager::Instance()->SfxOn() && engine::Time::timeScale() > 0.0f)
        StartSound();
    if (!m_StartedSound)
        return;
    UpdateChannels(car->Revs(), car->AccelInput());
}

void CustomCarAudio::UpdateChannels(float revs, float accel) {
    // With the default 1 and 6, revs of 0.5 give pitch 3.5: the low loops play at 3.5 and the high
    // ones at 3.5 * 0.25 = 0.875.
    const float pitch = std::min(lowPitchMax, ULerp(lowPitchMin, lowPitchMax, revs));
    const float doppler = useDoppler ? dopplerLevel : 0.0f;
    if (engineSoundStyle == EngineAudioOptions::Simple) {
        if (engine::AudioSource* high = m_HighAccel.get()) {
            high->setPitch(pitch * pitchMultiplier * highPitchMultiplier);
            high->dopplerLevel = doppler;
            high->setVolume(0.5f);
        }
        return;
    }
    const float acc = Shaped(std::fabs(accel));
    const float dec = Shaped(1.0f - std::fabs(accel));
    // At revs 0.5 and full throttle, high and low are both 0.75, acc is 1 and dec is 0, so both
    // accel loops play at 0.75 and both decel loops are silent.
    const float high = Shaped(engine::Clamp01(engine::InverseLerp(0.2f, 0.8f, revs)));
    const float low = Shaped(1.0f - engine::Clamp01(engine::InverseLerp(0.2f, 0.8f, revs)));
    const struct {
        engine::AudioSource* channel;
        float pitch;
        float volume;
    } mix[] = {
        {m_LowAccel.get(), pitch * pitchMultiplier, low * acc},
        {m_LowDecel.get(), pitch * pitchMultiplier, low * dec},
        {m_HighAccel.get(), pitch * highPitchMultiplier * pitchMultiplier, high * acc},
        {m_HighDecel.get(), pitch * highPitchMultiplier * pitchMultiplier, high * dec},
    };
    for (const auto& [channel, channelPitch, volume] : mix) {
        if (!channel)
            continue;
        channel->setPitch(channelPitch);
        channel->setVolume(volume);
        channel->dopplerLevel = doppler;
    }
}

void CustomCarAudio::StartSound() {
    m_HighAccel = SetUpEngineAudioSource(highAccelClip);
    m_Skid = SetUpSkidQudioSource(skidClip);
    if (engineSoundStyle == EngineAudioOptions::FourChannel) {
        m_LowAccel = SetUpEngineAudioSource(lowAccelClip);
        m_LowDecel = SetUpEngineAudioSource(lowDecelClip);
        m_HighDecel = SetUpEngineAudioSource(highDecelClip);
    }
    m_StartedSound = true;
}

engine::AudioSource* CustomCarAudio::SetUpEngineAudioSource(
    std::shared_ptr<engine::AudioClip> clip) {
    auto& source = node().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.setVolume(0.0f);
    source.minDistance = 5.0f;
    source.maxDistance = maxRolloffDistance;
    source.dopplerLevel = 0.0f;
    if (clip) {
        // Each loop starts somewhere else, so the four never beat in step; an own generator
        // keeps the race's random sequence the same whether the sound is on or not.
        source.setTime(startPositions_.NextFloat(0.0f, clip->length()));
        // The length has to be read before this move, which leaves `clip` empty.
        source.setClip(std::move(clip));
        source.Play();
    }
    return &source;
}

// Unlike the engine channels this one is not started here: it waits at full volume for PlaySkid.
engine::AudioSource* CustomCarAudio::SetUpSkidQudioSource(std::shared_ptr<engine::AudioClip> clip) {
    auto& source = node().AddComponent<engine::AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.setVolume(1.0f);
    source.setClip(std::move(clip));
    return &source;
}

void CustomCarAudio::StopSound() {
    StopSkid();
    // Takes every audio source on the node, whichever code added it, so a source that must outlive
    // StopSound belongs on another node.
    for (engine::AudioSource* source : node().GetComponents<engine::AudioSource>()) {
        source->Stop();  // silent now, not at the end of the frame
        engine::Object::Destroy(source);
    }
    m_LowAccel = m_LowDecel = m_HighAccel = m_HighDecel = m_Skid = nullptr;
    m_StartedSound = false;
}

void CustomCarAudio::PlaySkid() {
    if (m_Skid && m_Skid->clip() && SoundManager::Instance()->SfxOn()) {
        m_Skid->setTime(0.0f);
        m_Skid->Play();
    }
}

void CustomCarAudio::StopSkid() {
    if (m_Skid)
        m_Skid->Stop();
}
