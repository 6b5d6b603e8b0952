/*
 * Keeps playback time for voices without making a sound. Start fills the first slot that has no
 * clip and Advance moves its offset on. A finished voice keeps its slot until Stop clears it.
 */
#include "engine/audio/null_audio_backend.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

NullAudioBackend::NullAudioBackend(int voices) : voices_(static_cast<std::size_t>(voices)) {}

int NullAudioBackend::Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                            const VoiceState& state) {
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return !voice.clip; });
    if (free == voices_.end())
        return -1;
    *free = Voice{clip, state, std::clamp(offsetSeconds, 0.0, static_cast<double>(clip->length()))};
    return static_cast<int>(free - voices_.begin());
}

void NullAudioBackend::Advance(double seconds) {
    for (Voice& voice : voices_) {
        if (!voice.clip || voice.paused || voice.finished)
            continue;
        const double length = voice.clip->length();
        voice.offset += seconds * std::max(0.0f, voice.state.pitch);
        if (voice.offset < length)
            continue;
        if (voice.state.loop && length > 0.0) {
            // Keeps the overshoot: a 2 s loop that reaches 2.5 goes on from 0.5, even when a long
            // frame spans several rounds.
            voice.offset = std::fmod(voice.offset, length);
        } else {
            voice.offset = 0.0;
            voice.finished = true;
        }
    }
}

}  // namespace engine
