#include "engine/audio/audio_listener.hpp"

#include "engine/audio/audio_engine.hpp"

namespace engine {

void AudioListener::OnEnable() {
    if (AudioEngine* audio = Audio())
        audio->AddListener(*this);
}

void AudioListener::OnDisable() {
    if (AudioEngine* audio = Audio())
        audio->RemoveListener(*this);
}

}  // namespace engine
