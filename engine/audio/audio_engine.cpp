/*
 * Plays clips for audio sources on a backend with a limited number of voices. Play finds a slot,
 * if need be by cutting off a sound no more important than the new one, and hands out an id for
 * the other calls; an id whose voice was removed is simply not found. EndFrame works in a fixed
 * order: the listener first, because Doppler needs its position and velocity, then finished voices
 * out, then the rest updated. InstallAudio picks the backend and falls back to a silent one.
 */
#include "engine/audio/audio_engine.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/audio/null_audio_backend.hpp"
#include "engine/audio/openal_backend.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"

namespace engine {
namespace {

constexpr float kSpeedOfSound = 343.3f;  // m/s

// The pitch factor of a source moving at `sourceVelocity` heard by a listener moving at
// `listenerVelocity` (m/s), `toListener` pointing from the source to the listener (m). Speeds
// along the line are capped at half the speed of sound over the level so the factor stays finite.
float DopplerShift(const Vector3& toListener, const Vector3& sourceVelocity,
                   const Vector3& listenerVelocity, float level) {
    const float distance = glm::length(toListener);
    // Without a distance there is no direction to measure speeds along, and the division below
    // would break down.
    if (level <= 0.0f || distance < 1e-4f)
        return 1.0f;
    const Vector3 direction = toListener / distance;
    // Multiplied by the level again below, the cap comes to 171.65 m/s, which keeps the factor
    // between 1/3 and 3.
    const float limit = 0.5f * kSpeedOfSound / level;
    const float listenerSpeed = std::clamp(glm::dot(direction, listenerVelocity), -limit, limit);
    const float sourceSpeed = std::clamp(glm::dot(direction, sourceVelocity), -limit, limit);
    // A source coming closer shrinks the divisor and raises the pitch; a listener moving away
    // lowers it. At level 1, a source approaching a resting listener at 34.33 m/s gives 343.3 /
    // 308.97, about 1.11.
    return (kSpeedOfSound - level * listenerSpeed) / (kSpeedOfSound - level * sourceSpeed);
}

}  // namespace

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {
    // Silent until an EndFrame finds an enabled listener.
    listener_.gain = 0.0f;
    backend_->SetListener(listener_);
}

AudioEngine::~AudioEngine() {
    for (const Voice& voice : voices_)
        backend_->Stop(voice.slot);
}

AudioListener* AudioEngine::activeListener() const {
    // Walked from the back, so the listener added last wins; while it is disabled, the one before
    // it takes over.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if (*it && (*it)->isActiveAndEnabled())
            return it->get();
    }
    return nullptr;
}

VoiceState AudioEngine::StateOf(const Voice& voice, const AudioSource& source) const {
    VoiceState state;
    state.gain = source.volume() * voice.volumeScale;
    // A one-shot ignores the source's loop flag, otherwise it would never finish and give its slot
    // back.
    state.loop = !voice.oneShot && source.loop;
    state.spatial = source.spatial;
    state.position = source.node().position();
    state.minDistance = source.minDistance;
    state.maxDistance = source.maxDistance;
    state.pitch = source.pitch();
    if (source.spatial) {
        state.pitch *= DopplerShift(listener_.position - state.position, voice.velocity,
                                    listenerVelocity_, source.dopplerLevel);
    }
    return state;
}

AudioEngine::Voice* AudioEngine::Find(VoiceId voice) {
    auto found = std::find_if(voices_.begin(), voices_.end(),
                              [voice](const Voice& v) { return v.id == voice; });
    return found == voices_.end() ? nullptr : &*found;
}

const AudioEngine::Voice* AudioEngine::Find(VoiceId voice) const {
    return const_cast<AudioEngine*>(this)->Find(voice);
}

void AudioEngine::ReapFinished() {
    std::erase_if(voices_, [this](const Voice& voice) {
        // A voice also ends when its source is gone. Stop is needed even after the clip has
        // finished, because it frees the slot.
        if (voice.source && !backend_->IsFinished(voice.slot))
            return false;
        backend_->Stop(voice.slot);
        return true;
    });
}

// Tries a plain start, then another after clearing finished voices, and only then steals. It can
// erase from voices_, so pointers into that list must not be kept across the call.
int AudioEngine::FreeSlot(const std::shared_ptr<AudioClip>& clip, double offsetSeconds,
                          const VoiceState& state, int priority) {
    int slot = backend_->Start(clip, offsetSeconds, state);
    if (slot >= 0)
        return slot;
    ReapFinished();
    slot = backend_->Start(clip, offsetSeconds, state);
    if (slot >= 0)
        return slot;
    // The least important voice; among equals a one-shot before a source's own clip (a burst of
    // effects must not cut the music off), then the oldest.
    const auto stealOrder = [](const Voice& v) { return std::tuple(v.priority, v.oneShot, -v.id); };
    auto victim = std::max_element(
        voices_.begin(), voices_.end(),
        [&](const Voice& a, const Voice& b) { return stealOrder(a) < stealOrder(b); });
    // A larger number is less important. With every voice at priority 128, a new sound at 200 is
    // refused, while one at 128 takes the slot of the oldest one-shot, or of the oldest voice if
    // there is no one-shot.
    if (victim == voices_.end() || victim->priority < priority)
        return -1;
    backend_->Stop(victim->slot);
    voices_.erase(victim);
    return backend_->Start(clip, offsetSeconds, state);
}

VoiceId AudioEngine::Play(AudioSource& source, std::shared_ptr<AudioClip> clip,
                          double offsetSeconds, float volumeScale, bool oneShot) {
    if (!clip)
        return 0;
    Voice voice;
    voice.source = source;
    voice.clip = std::move(clip);
    voice.volumeScale = volumeScale;
    voice.oneShot = oneShot;
    voice.priority = source.priority;
    voice.lastPosition = source.node().position();
    // The new voice joins voices_ only after this, so it cannot be picked as its own victim.
    voice.slot = FreeSlot(voice.clip, offsetSeconds, StateOf(voice, source), voice.priority);
    if (voice.slot < 0)
        return 0;
    voice.id = nextId_++;
    voices_.push_back(std::move(voice));
    return voices_.back().id;
}

void AudioEngine::Stop(VoiceId voice) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.id != voice)
            return false;
        backend_->Stop(v.slot);
        return true;
    });
}

void AudioEngine::StopSource(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) {
        if (v.source.get() != &source)
            return false;
        backend_->Stop(v.slot);
        return true;
    });
}

void AudioEngine::PauseSource(const AudioSource& source, bool paused) {
    for (Voice& voice : voices_) {
        // Voices already in the wanted state are skipped, so the backend hears of real changes
        // only.
        if (voice.source.get() != &source || voice.paused == paused)
            continue;
        voice.paused = paused;
        backend_->SetPaused(voice.slot, paused);
    }
}

bool AudioEngine::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    // A finished voice stays in the list until the next ReapFinished, so the backend has to be
    // asked too.
    return found && !found->paused && !backend_->IsFinished(found->slot);
}

bool AudioEngine::IsSourcePlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return voice.source.get() == &source && IsPlaying(voice.id);
    });
}

double AudioEngine::Offset(VoiceId voice) const {
    const Voice* found = Find(voice);
    return found ? backend_->Offset(found->slot) : 0.0;
}

void AudioEngine::Seek(VoiceId voice, double seconds) {
    if (Voice* found = Find(voice))
        backend_->Seek(found->slot, seconds);
}

void AudioEngine::AddListener(AudioListener& listener) {
    // Adding a listener again moves it to the end, where activeListener looks first.
    RemoveListener(listener);
    listeners_.emplace_back(listener);
}

void AudioEngine::RemoveListener(const AudioListener& listener) {
    std::erase_if(listeners_, [&](const Ref<AudioListener>& entry) {
        // Entries whose listener no longer exists go in the same pass.
        return !entry || entry.get() == &listener;
    });
}

void AudioEngine::EndFrame() {
    const float dt = Time::unscaledDeltaTime();
    AudioListener* listener = activeListener();
    if (listener) {
        const Node& node = listener->node();
        const Vector3 position = node.position();
        // Must run before listener_ is overwritten, as that still holds the last frame's position.
        // A newly active listener counts as standing still; the distance between two listeners
        // would otherwise read as speed. Moving 0.5 m in 0.02 s gives 25 m/s.
        listenerVelocity_ = (lastListener_.get() == listener && dt > 0.0f)
                                ? (position - listener_.position) / dt
                                : Vector3(0.0f);
        listener_ = ListenerState{position, node.forward(), node.up(), 1.0f};
    } else {
        listenerVelocity_ = Vector3(0.0f);
        listener_.gain = 0.0f;
    }
    lastListener_ = listener;
    backend_->SetListener(listener_);

    // Also removes voices whose source is gone, which lets the loop below dereference source
    // without a check.
    ReapFinished();
    for (Voice& voice : voices_) {
        const AudioSource& source = *voice.source;
        const Vector3 position = source.node().position();
        // A frame of zero length gives no speed, and dividing by it must be avoided.
        voice.velocity = dt > 0.0f ? (position - voice.lastPosition) / dt : Vector3(0.0f);
        voice.lastPosition = position;
        backend_->Update(voice.slot, StateOf(voice, source));
    }
    backend_->Advance(dt);
}

AudioEngine* Audio() {
    return Runtime::current().service<AudioEngine>();
}

AudioEngine& InstallAudio(Runtime& runtime, const AudioOptions& options) {
    std::string error;
    std::unique_ptr<AudioBackend> backend;
    if (options.output == AudioOutput::Device)
        backend = OpenOpenAlDevice(options.voices, error);
    else if (options.output == AudioOutput::Loopback)
        backend = OpenOpenAlLoopback(options.voices, options.sampleRate, error);
    // Reached without a backend either because opening failed or because silence was asked for;
    // only the first is worth a warning.
    if (!backend) {
        if (options.output != AudioOutput::Silent)
            Log::Warning(Format("Audio: {0}; the game runs silent", error));
        backend = std::make_unique<NullAudioBackend>(options.voices);
    }
    AudioEngine& engine = runtime.AddService<AudioEngine>(std::move(backend));
    runtime.AddSystem(engine, 200);
    return engine;
}

}  // namespace engine
