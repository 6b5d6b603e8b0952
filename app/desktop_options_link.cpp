/*
 * Ties the settings popup's option object to the stored desktop settings, the music, the window
 * and the frame-rate display. Stored values are copied in once; after that two callbacks carry the
 * traffic, one reading the window's state back and one saving a choice before putting it into
 * effect. The callbacks hold on to the store and the display, so both must outlive them.
 */
#include "app/desktop_options_link.hpp"

#include "app/desktop_settings.hpp"
#include "app/frame_rate_counter.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "services/sound_manager.hpp"
#include "ui/desktop_options.hpp"

namespace apex {
namespace {

// The level the music fades to is its own level times the player's volume; a track that plays
// follows at once.
void SetMusicLevel(float level) {
    SoundManager& sound = *SoundManager::Instance();
    sound.bgmMaxVolume = level;
    if (engine::AudioSource* music = sound.BgmAudioSource(); music && music->isPlaying())
        music->setVolume(level);
}

// The counter is created only when first wanted; once it exists it is switched on and off, not
// removed.
void ShowFrameRate(bool show) {
    if (auto* counter = engine::FindObjectOfType<FrameRateCounter>(true))
        counter->node().SetActive(show);
    else if (show)
        InstallFrameRateCounter();
}

}  // namespace

void ConnectDesktopOptions(engine::Runtime& runtime, engine::KeyValueStore& store,
                           engine::WindowBackend* display) {
    const DesktopSettings saved = DesktopSettings::Load(store);
    DesktopOptions& options = DesktopOptions::Of(runtime);
    options.musicVolume = saved.musicVolume;
    options.fullscreen = saved.fullscreen;
    options.frameCap = saved.frameCap;
    options.vsync = saved.vsync;
    options.showFps = saved.showFps;
    // Read before the first scaling and captured by apply, so every change multiplies the music's
    // own level and not the previous result: from 0.8, choosing 0.5 gives 0.4, and choosing 1.0
    // afterwards gives 0.8 again.
    const float musicLevel = SoundManager::Instance()->bgmMaxVolume;
    SetMusicLevel(musicLevel * saved.musicVolume);

    options.refresh = [display](DesktopOptions& shown) {
        if (display)
            shown.fullscreen = display->fullscreen();  // F11 may have switched it
    };
    options.apply = [&store, display, musicLevel](const DesktopOptions& chosen) {
        // Starts from the stored settings because Save writes every field: the window size, which
        // is not among the popup's options, would otherwise fall back to its default.
        DesktopSettings settings = DesktopSettings::Load(store);
        settings.musicVolume = chosen.musicVolume;
        settings.fullscreen = chosen.fullscreen;
        settings.frameCap = chosen.frameCap;
        settings.vsync = chosen.vsync;
        settings.showFps = chosen.showFps;
        settings.Save(store);
        store.Flush();
        SetMusicLevel(musicLevel * chosen.musicVolume);
        ShowFrameRate(chosen.showFps);
        if (!display)
            return;
        if (display->fullscreen() != chosen.fullscreen)
            display->SetFullscreen(chosen.fullscreen);
        display->SetFrameCap(chosen.frameCap);
        display->SetVsync(chosen.vsync);
    };
}

}  // namespace apex
