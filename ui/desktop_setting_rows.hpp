#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui

/// The settings popup's desktop rows: music and effects volume in tenths, fullscreen, the frame
/// cap (30, 60, unlimited), vsync and the frame-rate display. Each press changes the setting at
/// once (DesktopOptions; the effects volume is the game's own "Sound" level) and plays
/// "se_normal_btn"; the rows show the settings as they stand each time the popup opens.
class DesktopSettingRows final : public engine::Component {
  public:
    static constexpr float kVolumeStep = 0.1f;

    engine::Ref<engine::ui::Sprite> musicBar;    ///< filled by the music volume
    engine::Ref<engine::ui::Label> musicValue;   ///< "70%"
    engine::Ref<engine::ui::Sprite> effectsBar;  ///< filled by the effects volume
    engine::Ref<engine::ui::Label> effectsValue;
    engine::Ref<engine::ui::Sprite> fullscreenToggle;  ///< "toggle_on" or "toggle_off"
    engine::Ref<engine::ui::Label> frameCapLabel;      ///< "30 FPS", "60 FPS" or "UNLIMITED"
    engine::Ref<engine::ui::Sprite> vsyncToggle;
    engine::Ref<engine::ui::Sprite> fpsToggle;

    void OnClickMusicDown() { ChangeMusic(-kVolumeStep); }
    void OnClickMusicUp() { ChangeMusic(kVolumeStep); }
    void OnClickEffectsDown() { ChangeEffects(-kVolumeStep); }
    void OnClickEffectsUp() { ChangeEffects(kVolumeStep); }
    void OnClickFullscreen();
    /// 30, 60, unlimited, and round again.
    void OnClickFrameCap();
    void OnClickVsync();
    void OnClickShowFps();

    /// Shows the settings as they stand.
    void Refresh();

  protected:
    void OnEnable() override;

  private:
    void ChangeMusic(float step);
    void ChangeEffects(float step);
    void Apply();
};
