/*
 * Keeps the listener entered in the runtime's audio engine while it is enabled; without an engine
 * nothing happens.
 */
#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_engine.hpp"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioEngine* audio = runtime().service<AudioEngine>())
        audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioEngine* audio = runtime().service<AudioEngine>())
        audio->RemoveListener(*this);
}

}  // namespace engine
