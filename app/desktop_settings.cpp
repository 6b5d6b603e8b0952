/*
 * Moves the desktop settings between the key-value store, the options of a window about to open
 * and the state a window ended in. Loading checks what it reads, so a missing or out-of-range
 * value ends as a default; saving writes every field under the same keys. Noting the window
 * changes only this object, so a save has to follow for it to last.
 */
#include "app/desktop_settings.hpp"

#include "engine/store/key_value_store.hpp"

namespace apex {
namespace {

constexpr const char* kMusicVolume = "desktop_music_volume";
constexpr const char* kFullscreen = "desktop_fullscreen";
constexpr const char* kFrameCap = "desktop_frame_cap";  // 30, 60 or 0 (unlimited)
constexpr const char* kVsync = "desktop_vsync";
constexpr const char* kWindowWidth = "desktop_window_width";
constexpr const char* kWindowHeight = "desktop_window_height";
constexpr const char* kShowFps = "desktop_show_fps";

// An out-of-range value gives the fallback and is not clamped to the nearest bound. The fallback
// itself is not checked, which lets Load pass 0 to mark a side as unusable.
int InRange(const engine::KeyValueStore& store, const char* key, int min, int max, int fallback) {
    const int value = store.GetInt(key, fallback);
    return value >= min && value <= max ? value : fallback;
}

}  // namespace

DesktopSettings DesktopSettings::Load(const engine::KeyValueStore& store) {
    DesktopSettings settings;
    const float volume = store.GetFloat(kMusicVolume, settings.musicVolume);
    // A NaN fails both comparisons too, so it leaves the default in place.
    if (volume >= 0.0f && volume <= 1.0f)
        settings.musicVolume = volume;
    settings.fullscreen = store.GetInt(kFullscreen, 0) == 1;
    // Any other number, such as 45, keeps the struct's default of 60 frames.
    switch (store.GetInt(kFrameCap, 60)) {
        case 30:
            settings.frameCap = engine::FrameCap::Fps30;
            break;
        case 0:
            settings.frameCap = engine::FrameCap::Uncapped;
            break;
        default:
            break;
    }
    settings.vsync = store.GetInt(kVsync, 1) != 0;
    // A stored 1600 by 300 reads as 1600 and 0, because 300 is under the minimum height of 400;
    // the pair is then dropped and 1280 by 720 stays.
    const int width = InRange(store, kWindowWidth, kMinWidth, kMaxSide, 0);
    const int height = InRange(store, kWindowHeight, kMinHeight, kMaxSide, 0);
    if (width > 0 && height > 0) {  // one size, never half of a stored one
        settings.windowWidth = width;
        settings.windowHeight = height;
    }
    settings.showFps = store.GetInt(kShowFps, 0) == 1;
    return settings;
}

void DesktopSettings::Save(engine::KeyValueStore& store) const {
    store.SetFloat(kMusicVolume, musicVolume);
    store.SetInt(kFullscreen, fullscreen ? 1 : 0);
    // These numbers must match the cases in Load; a cap without its own branch here would be
    // stored as 60.
    store.SetInt(kFrameCap, frameCap == engine::FrameCap::Fps30      ? 30
                            : frameCap == engine::FrameCap::Uncapped ? 0
                                                                     : 60);
    store.SetInt(kVsync, vsync ? 1 : 0);
    store.SetInt(kWindowWidth, windowWidth);
    store.SetInt(kWindowHeight, windowHeight);
    store.SetInt(kShowFps, showFps ? 1 : 0);
}

void DesktopSettings::ApplyTo(engine::WindowOptions& window) const {
    window.width = windowWidth;
    window.height = windowHeight;
    window.fullscreen = fullscreen;
    window.vsync = vsync;
    window.frameCap = frameCap;
}

void DesktopSettings::NoteWindow(bool isFullscreen, int width, int height) {
    fullscreen = isFullscreen;
    // The fullscreen flag is already kept at this point. Returning here preserves the last good
    // windowed size, so a fullscreen session does not replace it with the size of the screen.
    if (isFullscreen || width < kMinWidth || height < kMinHeight || width > kMaxSide ||
        height > kMaxSide)
        return;
    windowWidth = width;
    windowHeight = height;
}

}  // namespace apex
