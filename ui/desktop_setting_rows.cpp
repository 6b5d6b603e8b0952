/*
 * Connects the settings popup's desktop rows to the shared DesktopOptions and to the sound
 * manager. Each press changes the stored value first and then calls Apply, which hands the options
 * to the program's hook, redraws the rows and plays the click. The rows keep no copy of the
 * values, so Refresh can redraw them at any time.
 */
#include "ui/desktop_setting_rows.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/runtime.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "services/sound_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/desktop_options.hpp"

namespace {

// Volumes move in whole tenths, so ten presses always reach the end exactly.
float Stepped(float volume, float step) {
    // Rounding to tenths removes float drift and snaps odd values to the grid: 0.34 + 0.1 becomes
    // 4.4, then 4, then 0.4. The clamp holds a press at either end in place.
    return std::clamp(std::round((volume + step) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

void ShowVolume(engine::ui::Sprite* bar, engine::ui::Label* value, float volume) {
    if (bar)
        bar->setFillAmount(volume);
    // Rounded, not cut off, so a product such as 69.999 shows as 70%.
    if (value)
        value->setText(std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%");
}

void ShowToggle(engine::ui::Sprite* toggle, bool on) {
    if (toggle)
        toggle->setSpriteName(on ? "toggle_on" : "toggle_off");
}

const char* FrameCapText(engine::FrameCap cap) {
    switch (cap) {
        case engine::FrameCap::Fps30:
            return "30 FPS";
        case engine::FrameCap::Fps60:
            return "60 FPS";
        case engine::FrameCap::Uncapped:
            // Leaves the switch for the return below, which also gives any value outside the enum
            // a text.
            break;
    }
    return "UNLIMITED";
}

}  // namespace

void DesktopSettingRows::OnEnable() {
    DesktopOptions& options = DesktopOptions::Of(runtime());
    // Reads outside changes back before drawing, or the rows would open with stale values. The
    // hook is optional.
    if (options.refresh)
        options.refresh(options);
    Refresh();
}

void DesktopSettingRows::Refresh() {
    const DesktopOptions& options = DesktopOptions::Of(runtime());
    ShowVolume(musicBar.get(), musicValue.get(), options.musicVolume);
    // The effects level lives in the sound manager, not in the options.
    ShowVolume(effectsBar.get(), effectsValue.get(), SoundManager::Instance()->soundVolume());
    ShowToggle(fullscreenToggle.get(), options.fullscreen);
    if (engine::ui::Label* label = frameCapLabel.get())
        label->setText(FrameCapText(options.frameCap));
    ShowToggle(vsyncToggle.get(), options.vsync);
    ShowToggle(fpsToggle.get(), options.showFps);
}

void DesktopSettingRows::Apply() {
    const DesktopOptions& options = DesktopOptions::Of(runtime());
    // Without a hook the change stays in the options, and the redraw below still shows it.
    if (options.apply)
        options.apply(options);
    Refresh();
    // Played last, when a new effects volume is already set.
    PlayButtonSound();
}

void DesktopSettingRows::ChangeMusic(float step) {
    DesktopOptions& options = DesktopOptions::Of(runtime());
    // Written to the service before Apply, which fetches the options itself and takes no argument.
    options.musicVolume = Stepped(options.musicVolume, step);
    Apply();
}

void DesktopSettingRows::ChangeEffects(float step) {
    SoundManager& sound = *SoundManager::Instance();
    sound.setSoundVolume(Stepped(sound.soundVolume(), step));
    Apply();  // the press sounds at the new level
}

void DesktopSettingRows::OnClickFullscreen() {
    DesktopOptions& options = DesktopOptions::Of(runtime());
    options.fullscreen = !options.fullscreen;
    Apply();
}

void DesktopSettingRows::OnClickFrameCap() {
    DesktopOptions& options = DesktopOptions::Of(runtime());
    // Cycles 30, 60, unlimited and back to 30, so one button reaches each setting.
    switch (options.frameCap) {
        case engine::FrameCap::Fps30:
            options.frameCap = engine::FrameCap::Fps60;
            break;
        case engine::FrameCap::Fps60:
            options.frameCap = engine::FrameCap::Uncapped;
            break;
        case engine::FrameCap::Uncapped:
            options.frameCap = engine::FrameCap::Fps30;
            break;
    }
    Apply();
}

void DesktopSettingRows::OnClickVsync() {
    DesktopOptions& options = DesktopOptions::Of(runtime());
    // Only the stored flag flips here; making it take effect is left to the apply hook.
    options.vsync = !options.vsync;
    Apply();
}

void DesktopSettingRows::OnClickShowFps() {
    DesktopOptions& options = DesktopOptions::Of(runtime());
    // With no hook installed, the toggle's sprite is all that changes on screen.
    options.showFps = !options.showFps;
    Apply();
}
