/*
 * Turns calls on a source into calls on the runtime's audio engine, which is looked up each time,
 * so a source without an engine stays silent. voice_ names only the sound that Play started;
 * one-shots are reached through the source itself, which is how Stop and Pause cover both.
 * startTime_ holds the offset for the next Play.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>

namespace engine {

void AudioSource::setClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_)
        return;
    if (AudioEngine* audio = runtime().service<AudioEngine>())
        audio->Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setPitch(float pitch) {
    pitch_ = std::clamp(pitch, 0.0f, 3.0f);
}

float AudioSource::time() const {
    const AudioEngine* audio = runtime().service<AudioEngine>();
    if (audio && audio->Find(voice_))
        return static_cast<float>(audio->Offset(voice_));
    return startTime_;
}

void AudioSource::setTime(float seconds) {
    AudioEngine* audio = runtime().service<AudioEngine>();
    if (audio && audio->Find(voice_)) {
        audio->Seek(voice_, seconds);
    } else {
        startTime_ = std::max(0.0f, seconds);
    }
}

bool AudioSource::isPlaying() const {
    const AudioEngine* audio = runtime().service<AudioEngine>();
    return audio && audio->IsSourcePlaying(*this);
}

void AudioSource::Play() {
    AudioEngine* audio = runtime().service<AudioEngine>();
    if (!audio || !isActiveAndEnabled())
        return;
    // Ends only the clip's earlier voice; one-shots play on.
    audio->Stop(voice_);
    voice_ = audio->Play(*this, clip_, startTime_, 1.0f, false);
    // Used up by this Play: after setTime(2), the first Play starts at 2 s and the next at 0.
    startTime_ = 0.0f;
}

void AudioSource::Stop() {
    if (AudioEngine* audio = runtime().service<AudioEngine>())
        audio->StopSource(*this);
    voice_ = 0;
    startTime_ = 0.0f;
}

void AudioSource::Pause() {
    if (AudioEngine* audio = runtime().service<AudioEngine>())
        audio->PauseSource(*this, true);
}

void AudioSource::UnPause() {
    if (AudioEngine* audio = runtime().service<AudioEngine>())
        audio->PauseSource(*this, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    AudioEngine* audio = runtime().service<AudioEngine>();
    if (!audio || !isActiveAndEnabled())
        return;
    // The returned id is not kept, so a one-shot cannot be sought or stopped on its own from here.
    audio->Play(*this, std::move(clip), 0.0, std::max(0.0f, volumeScale), true);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
