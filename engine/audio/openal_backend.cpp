/*
 * Plays voices through OpenAL, on a real device or on a loopback device that renders into memory.
 * Both open functions end in Finish, which makes the context and hands it with the device to a
 * backend whose destructor releases them. Start binds a clip's cached buffer to a free source;
 * Update, Seek and SetPaused then reach that source by its index until Stop frees it. Advance
 * matters only for loopback, where it pulls the mix into rendered_ for TakeRendered to hand out.
 */
#include "engine/audio/openal_backend.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// Loopback output kept for TakeRendered: the newest 10 s at most, so a run nobody listens to
// does not grow without bound.
constexpr double kMaxRenderedSeconds = 10.0;

// Our axes are left-handed (z forward); OpenAL's are right-handed with -z forward.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Owns the device and context it is given. A voice index is a position in voices_, which is filled
// once by CreateVoices and not resized afterwards, so an index stays valid.
class OpenAlBackend final : public AudioBackend {
  public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render,
                  int sampleRate)
        : device_(device), context_(context), render_(render), rate_(sampleRate) {}
    ~OpenAlBackend() override;

    /// Creates up to `voices` sources; false when not even one could be made.
    bool CreateVoices(int voices);

    [[nodiscard]] int voiceCapacity() const override { return static_cast<int>(voices_.size()); }
    int Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
              const VoiceState& state) override;
    void Update(int voice, const VoiceState& state) override;
    void SetPaused(int voice, bool paused) override;
    void Stop(int voice) override;
    [[nodiscard]] bool IsFinished(int voice) const override;
    [[nodiscard]] double Offset(int voice) const override;
    void Seek(int voice, double seconds) override;
    void SetListener(const ListenerState& listener) override;
    void Advance(double seconds) override;
    [[nodiscard]] int renderRate() const override { return render_ ? rate_ : 0; }
    // Moving leaves rendered_ empty, so each sample is handed out once.
    [[nodiscard]] std::vector<float> TakeRendered() override { return std::move(rendered_); }

  private:
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;  // null: the voice is free
    };
    // The weak pointer lets a clip die while its buffer is cached, and later shows whether the
    // entry still belongs to the clip at that address.
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    // Several runtimes (tests) may each hold a context; every call works on its own.
    void MakeCurrent() const {
        if (alcGetCurrentContext() != context_)
            alcMakeContextCurrent(context_);
    }
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip);
    void DropBuffersOfDeadClips();

    ALCdevice* device_;
    ALCcontext* context_;
    LPALCRENDERSAMPLESSOFT render_;
    int rate_;
    std::vector<Voice> voices_;
    std::unordered_map<const AudioClip*, Buffer> buffers_;
    // Part of a frame left over by the rounding in Advance, from -0.5 to 0.5.
    double pendingFrames_ = 0.0;
    std::vector<float> rendered_;
};

OpenAlBackend::~OpenAlBackend() {
    // Sources must let go of their buffers before those are deleted, since OpenAL refuses to
    // delete a buffer in use. The context is released before it is destroyed, and the device
    // closes last.
    MakeCurrent();
    for (Voice& voice : voices_) {
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        alDeleteSources(1, &voice.source);
    }
    for (auto& [clip, buffer] : buffers_)
        alDeleteBuffers(1, &buffer.buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

bool OpenAlBackend::CreateVoices(int voices) {
    MakeCurrent();
    // Clears any older error, so the check in the loop sees only what alGenSources did.
    alGetError();
    for (int i = 0; i < voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        // Running short is not a failure: asking for 32 when the device gives 20 leaves 20 voices.
        if (alGetError() != AL_NO_ERROR)
            break;
        voices_.push_back({source, nullptr});
    }
    // Doppler is worked out per source by the engine (each has its own level), so OpenAL's is off.
    alDopplerFactor(0.0f);
    // Gain falls as reference distance over distance, and stays put outside the two limits: with a
    // minimum of 1, a sound 4 away is heard at 0.25.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    return !voices_.empty();
}

ALuint OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = buffers_.find(clip.get());
    // The address alone is not enough: a new clip may sit where a dead one was. The dead clip's
    // lock() gives null, so the match fails.
    if (found != buffers_.end() && found->second.clip.lock() == clip)
        return found->second.buffer;
    // Also removes a stale entry under this same address, so its buffer is deleted rather than
    // lost when the entry is overwritten.
    DropBuffersOfDeadClips();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& data = clip->data();
    alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data.data(),
                 static_cast<ALsizei>(data.size() * sizeof(data[0])), clip->frequency());
    buffers_[clip.get()] = Buffer{clip, buffer};
    return buffer;
}

// No voice holds a dead clip (voices keep theirs alive), so its buffer is attached nowhere.
void OpenAlBackend::DropBuffersOfDeadClips() {
    std::erase_if(buffers_, [](auto& entry) {
        if (!entry.second.clip.expired())
            return false;
        alDeleteBuffers(1, &entry.second.buffer);
        return true;
    });
}

int OpenAlBackend::Start(const std::shared_ptr<const AudioClip>& clip, double offsetSeconds,
                         const VoiceState& state) {
    auto free = std::find_if(voices_.begin(), voices_.end(),
                             [](const Voice& voice) { return !voice.clip; });
    if (free == voices_.end())
        return -1;
    MakeCurrent();
    const int index = static_cast<int>(free - voices_.begin());
    // Marks the voice as taken and keeps the clip alive, so its buffer is not dropped while
    // attached.
    free->clip = clip;
    alSourcei(free->source, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    // Comes before alSourcePlay, so the first samples already have the right gain, pitch and
    // place.
    Update(index, state);
    // An offset set on a source that is not playing takes effect when it starts.
    alSourcef(free->source, AL_SEC_OFFSET,
              static_cast<ALfloat>(std::clamp(offsetSeconds, 0.0, double{clip->length()})));
    alSourcePlay(free->source);
    return index;
}

void OpenAlBackend::Update(int voice, const VoiceState& state) {
    MakeCurrent();
    const ALuint source = voices_[voice].source;
    alSourcef(source, AL_GAIN, std::max(0.0f, state.gain));
    alSourcef(source, AL_PITCH, std::max(0.0f, state.pitch));
    alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
    // A plain voice sits at the listener's own position, relative to it and without rolloff, so it
    // sounds the same wherever the listener goes.
    ALfloat position[3] = {0.0f, 0.0f, 0.0f};
    if (state.spatial)
        ToAl(state.position, position);
    alSourcei(source, AL_SOURCE_RELATIVE, state.spatial ? AL_FALSE : AL_TRUE);
    alSourcefv(source, AL_POSITION, position);
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.0f, state.minDistance));
    // Never below minDistance: a minimum of 5 with a maximum of 2 gives 5, which keeps the
    // clamping range in order.
    alSourcef(source, AL_MAX_DISTANCE, std::max(state.minDistance, state.maxDistance));
    alSourcef(source, AL_ROLLOFF_FACTOR, state.spatial ? 1.0f : 0.0f);
}

void OpenAlBackend::SetPaused(int voice, bool paused) {
    MakeCurrent();
    // The state decides, because alSourcePlay would restart a playing source from the beginning
    // and revive a stopped one. Only a paused source goes on from where it was.
    ALint current = 0;
    alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &current);
    if (paused && current == AL_PLAYING)
        alSourcePause(voices_[voice].source);
    else if (!paused && current == AL_PAUSED)
        alSourcePlay(voices_[voice].source);
}

void OpenAlBackend::Stop(int voice) {
    MakeCurrent();
    alSourceStop(voices_[voice].source);
    // A source gives up its buffer only when it is not playing, so the stop comes first.
    alSourcei(voices_[voice].source, AL_BUFFER, 0);
    voices_[voice].clip.reset();
}

bool OpenAlBackend::IsFinished(int voice) const {
    MakeCurrent();
    ALint state = 0;
    alGetSourcei(voices_[voice].source, AL_SOURCE_STATE, &state);
    // Paused and not yet started are separate states in OpenAL, so a paused voice does not count
    // as finished.
    return state == AL_STOPPED;
}

double OpenAlBackend::Offset(int voice) const {
    MakeCurrent();
    ALfloat seconds = 0.0f;
    alGetSourcef(voices_[voice].source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlBackend::Seek(int voice, double seconds) {
    MakeCurrent();
    // A free voice has no length, so its seek is clamped to 0.
    const double length = voices_[voice].clip ? voices_[voice].clip->length() : 0.0;
    alSourcef(voices_[voice].source, AL_SEC_OFFSET,
              static_cast<ALfloat>(std::clamp(seconds, 0.0, length)));
}

void OpenAlBackend::SetListener(const ListenerState& listener) {
    MakeCurrent();
    ALfloat position[3];
    ToAl(listener.position, position);
    // OpenAL takes both directions in one array: forward first, then up.
    ALfloat orientation[6];
    ToAl(listener.forward, orientation);
    ToAl(listener.up, orientation + 3);
    alListenerf(AL_GAIN, std::max(0.0f, listener.gain));
    alListenerfv(AL_POSITION, position);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlBackend::Advance(double seconds) {
    // A real device plays on its own clock, so only loopback has work here.
    if (!render_ || seconds <= 0.0)
        return;
    MakeCurrent();
    pendingFrames_ += seconds * rate_;
    // Rounded, so frame times given in float add up to whole frames.
    const auto frames = static_cast<std::size_t>(std::max(0LL, std::llround(pendingFrames_)));
    // Carries the remainder on, which may be negative: at 48000 Hz, 0.01667 s is 800.16 frames, so
    // 800 are rendered and 0.16 waits for the next call.
    pendingFrames_ -= static_cast<double>(frames);
    const std::size_t start = rendered_.size();
    rendered_.resize(start + frames * 2);
    render_(device_, rendered_.data() + start, static_cast<ALCsizei>(frames));
    // Counted in floats, two a frame: at 48000 Hz the limit is 960000. Both sizes are even, so
    // cutting the oldest samples never splits a left and right pair.
    const auto limit = static_cast<std::size_t>(kMaxRenderedSeconds * rate_) * 2;
    if (rendered_.size() > limit)
        rendered_.erase(rendered_.begin(),
                        rendered_.begin() + static_cast<std::ptrdiff_t>(rendered_.size() - limit));
}

// Takes over the device: on failure it is closed, on success the returned backend owns it.
std::unique_ptr<AudioBackend> Finish(ALCdevice* device, const ALCint* attributes, int voices,
                                     LPALCRENDERSAMPLESSOFT render, int sampleRate,
                                     std::string& error) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        error = "the sound device refused a context";
        alcCloseDevice(device);
        return nullptr;
    }
    auto backend = std::make_unique<OpenAlBackend>(device, context, render, sampleRate);
    if (!backend->CreateVoices(voices)) {
        error = "the sound device has no voices";
        // Destroying the backend on the way out already closes the device, so it must not be
        // closed here as well.
        return nullptr;
    }
    return backend;
}

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAlDevice(int voices, std::string& error) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "no sound device could be opened";
        return nullptr;
    }
    return Finish(device, nullptr, voices, nullptr, 0, error);
}

std::unique_ptr<AudioBackend> OpenOpenAlLoopback(int voices, int sampleRate, std::string& error) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        error = "OpenAL has no loopback device";
        return nullptr;
    }
    // Extension functions are looked up at run time, and each lookup may give null.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    ALCdevice* device = open ? open(nullptr) : nullptr;
    if (!device || !supported || !render) {
        error = "the OpenAL loopback device could not be opened";
        // The device may have opened although one of the other functions is missing.
        if (device)
            alcCloseDevice(device);
        return nullptr;
    }
    if (!supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        error = "the OpenAL loopback device cannot render stereo floats at that rate";
        alcCloseDevice(device);
        return nullptr;
    }
    // No head-related filtering and no limiter, so what a test hears is the plain mix.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    return Finish(device, attributes, voices, render, sampleRate, error);
}

}  // namespace engine
