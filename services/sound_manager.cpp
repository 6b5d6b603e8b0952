/*
 * Plays music and one-shot effects, with the switches and the volume kept in SavedStore(). Music
 * runs on two looping channels: PlayBGM loads the new clip into bgmTransitionTarget, BgmTransition
 * fades it in against bgmAudioSource, and at the end the two references swap, so bgmAudioSource
 * again names the track that stays. The requested name is kept apart from the channels, so
 * switching music back on or resuming can find what to play. Effects go from a name through the
 * clip cache to one shared channel. Until OnAwakeSingleton has created the channels, play calls
 * make no sound.
 */
#include "services/sound_manager.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/saved_state.hpp"

namespace {

constexpr std::string_view kBgmEnableKey = "bgmEnable";
constexpr std::string_view kSoundEffectEnableKey = "soundEffectEnable";
constexpr std::string_view kSoundVolumeKey = "Sound";
constexpr int kChannelPriority = 50;

// A saved switch: missing or empty is on, otherwise "True" or "False" in any case. Text that is
// neither (a damaged value) also counts as on, rather than stopping the game.
bool ReadSwitch(std::string_view key) {
    std::string text = SavedStore().GetString(key);
    // Spaces go and case is folded before the comparison, so " FALSE" reads as off while "" and
    // "0" read as on. The lambdas take unsigned char because the cctype functions are undefined
    // for negative char values.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text != "false";
}

void SaveSwitch(std::string_view key, bool on) {
    engine::KeyValueStore& store = SavedStore();
    store.SetString(key, on ? "True" : "False");
    store.Flush();
}

// Each channel gets a child node of its own, so a finished fade can deactivate one music channel
// without touching the other or the effects.
engine::AudioSource& NewChannel(engine::Node& parent, std::string name, bool loop) {
    auto& source = parent.AddChild(std::move(name)).AddComponent<engine::AudioSource>();
    source.priority = kChannelPriority;
    source.setPitch(1.0f);
    source.loop = loop;
    source.playOnAwake = false;
    return source;
}

}  // namespace

void SoundManager::OnAwakeSingleton() {
    InitializeAudioSource();
    SetListener();
    engine::DontDestroyOnLoad(node());
}

void SoundManager::InitializeAudioSource() {
    _bgmOn = ReadSwitch(kBgmEnableKey);
    _sfxOn = ReadSwitch(kSoundEffectEnableKey);
    // Only missing channels are created, so a repeated call adds no duplicates.
    if (!bgmAudioSource)
        bgmAudioSource = NewChannel(node(), "BgmAudioSource", true);
    if (!bgmTransitionTarget)
        bgmTransitionTarget = NewChannel(node(), "BgmTransitionTarget", true);
    if (!sfxAudioSource)
        sfxAudioSource = NewChannel(node(), "SfxAudioSource", false);
    currentBgmClipName.clear();
}

void SoundManager::SetListener() {
    if (listener)
        return;
    // Reached on first use and again if the listener has gone, which is why the play methods call
    // this each time.
    listener = node().GetComponent<engine::AudioListener>();
    if (!listener)
        listener = node().AddComponent<engine::AudioListener>();
}

void SoundManager::SetBgmOn(bool on) {
    if (_bgmOn == on)
        return;
    // The switch must change before PlayBGM runs, because PlayBGM starts a fade only while _bgmOn
    // is true.
    _bgmOn = on;
    SaveSwitch(kBgmEnableKey, on);
    if (on) {
        PlayBGM(currentBgmClipName);
    } else {
        PauseBGM();
    }
}

void SoundManager::SetSfxOn(bool on) {
    if (_sfxOn == on)
        return;
    _sfxOn = on;
    SaveSwitch(kSoundEffectEnableKey, on);
}

float SoundManager::soundVolume() const {
    // The store is read once; later calls answer from the cached value, hence the mutable fields
    // in a const method.
    if (!configLoaded) {
        globalVolume = SavedStore().GetFloat(kSoundVolumeKey, 1.0f);
        configLoaded = true;
    }
    return globalVolume;
}

void SoundManager::setSoundVolume(float volume) {
    // Comparing through soundVolume() loads the saved value first. With no saved value it is 1, so
    // setting 1 writes nothing.
    if (soundVolume() == volume)
        return;
    globalVolume = volume;
    SavedStore().SetFloat(kSoundVolumeKey, volume);
}

std::shared_ptr<engine::AudioClip> SoundManager::LoadFromResources(std::string_view clipname) {
    auto clip = runtime().resources().Load<engine::AudioClip>("Sound/" + std::string(clipname));
    if (!clip)
        engine::Log::Warning("No Clip in Resources : " + std::string(clipname));
    return clip;
}

std::shared_ptr<engine::AudioClip> SoundManager::GetClipByName(std::string_view filename) {
    if (filename.empty())
        return nullptr;
    // A failed load is cached as null, and the next request for that name tries again and replaces
    // the entry.
    auto found = clipPool.find(filename);
    if (found == clipPool.end())
        found = clipPool.emplace(std::string(filename), LoadFromResources(filename)).first;
    else if (!found->second)
        found->second = LoadFromResources(filename);
    return found->second;
}

void SoundManager::PlayBGM(std::string filename, bool saveHistory) {
    const bool channels = MusicChannelsExist();
    if (channels && filename == currentBgmClipName && bgmAudioSource->isPlaying() &&
        !bgmTransitionTarget->isPlaying())
        return;
    if (_bgmOn && channels) {
        if (auto clip = GetClipByName(filename)) {
            SetListener();
            bgmTransitionTarget->setClip(std::move(clip));
            // A fade still running is stopped first; two at once would both move the volumes and
            // both swap the channels.
            StopSequence(bgmTransition_);
            bgmTransition_ = StartSequence(BgmTransition());
        }
    }
    // Outside the block above, so a request made while music is off still counts. The old name
    // goes into the history before it is overwritten; asking for the same name again, as ResumeBGM
    // does, adds nothing.
    if (filename != currentBgmClipName) {
        if (saveHistory)
            SaveBgmHistory(currentBgmClipName);
        currentBgmClipName = std::move(filename);
    }
}

engine::Sequence SoundManager::BgmTransition() {
    // The idle channel was left inactive by the previous fade, so it is activated before it plays.
    bgmTransitionTarget->node().SetActive(true);
    bgmTransitionTarget->setVolume(0.0f);
    bgmTransitionTarget->Play();
    float remaining = bgmTransitionTime;
    while (remaining > 0.0f) {
        if (!MusicChannelsExist())
            co_return;
        const float frame = engine::Time::deltaTime();
        // The share of the fade this frame covers, scaled to the full volume: with 1 second and a
        // maximum of 0.5, a frame of 0.1 s moves each channel by 0.05, so ten frames complete the
        // fade.
        const float step = frame / bgmTransitionTime * bgmMaxVolume;
        bgmAudioSource->setVolume(bgmAudioSource->volume() - step);
        if (bgmTransitionTarget->volume() < bgmMaxVolume)
            bgmTransitionTarget->setVolume(bgmTransitionTarget->volume() + step);
        remaining -= frame;
        co_await engine::NextFrame();
    }
    // The sequence was suspended between frames and the channels may have been destroyed
    // meanwhile, so they are checked again before use.
    if (!MusicChannelsExist())
        co_return;
    // The old channel is silenced and emptied before the swap; afterwards bgmAudioSource would
    // mean the new track.
    bgmAudioSource->node().SetActive(false);
    bgmAudioSource->setClip(nullptr);
    std::swap(bgmAudioSource, bgmTransitionTarget);
}

void SoundManager::SaveBgmHistory(std::string clipname) {
    // Six entries are cut to the newest three before the new one makes four, so the list never
    // holds more than six.
    if (bgmHistory.size() > 5)
        bgmHistory.erase(bgmHistory.begin(), bgmHistory.begin() + 3);
    bgmHistory.push_back(std::move(clipname));
}

std::string SoundManager::PopBgmHistory() {
    if (bgmHistory.empty())
        return {};
    std::string newest = std::move(bgmHistory.back());
    bgmHistory.pop_back();
    return newest;
}

void SoundManager::PlayBgmBefore() {
    // Going back is not recorded. With a and b in the history and c playing, two calls give b and
    // then a; recording would lead back to c.
    PlayBGM(PopBgmHistory(), false);
}

void SoundManager::StopBGM() {
    if (!MusicChannelsExist())
        return;
    bgmAudioSource->Stop();
    bgmTransitionTarget->Stop();
}

void SoundManager::PauseBGM() {
    if (!MusicChannelsExist())
        return;
    if (bgmTransitionTarget->isPlaying())
        bgmTransitionTarget->Stop();
    bgmAudioSource->Pause();
}

void SoundManager::ResumeBGM() {
    PlayBGM(currentBgmClipName);
}

engine::AudioSource* SoundManager::PlaySound(std::string_view filename, float volume, float pitch) {
    if (!_sfxOn)
        return nullptr;
    auto clip = GetClipByName(filename);
    if (!clip)
        return nullptr;
    return PlaySoundClip(clip, volume, pitch);
}

engine::AudioSource* SoundManager::PlaySoundClip(const std::shared_ptr<engine::AudioClip>& clip,
                                                 float volume, float pitch) {
    const float effective = soundVolume() * volume;
    // Written as a negated comparison so that a NaN volume is refused too.
    if (!(effective > 0.01f) || !clip)
        return nullptr;
    SetListener();
    if (!listener || !listener->enabled() || !listener->node().activeInHierarchy() ||
        !sfxAudioSource)
        return nullptr;
    sfxAudioSource->priority = kChannelPriority;
    sfxAudioSource->setPitch(pitch);
    sfxAudioSource->PlayOneShot(clip, effective);
    return sfxAudioSource.get();
}

void SoundManager::DelayedPlaySound(std::string filename, float delay) {
    StartSequence(DelayedSound(std::move(filename), delay));
}

// The name is taken by value because the sequence outlives the call that started it. PlaySound
// checks the effects switch after the wait.
engine::Sequence SoundManager::DelayedSound(std::string filename, float delay) {
    co_await engine::Wait(delay);
    PlaySound(filename, 1.0f, 1.0f);
}
