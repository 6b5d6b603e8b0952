#pragma once

#include "ui/popup_base.hpp"
#include "ui/sound_switch.hpp"

/// "PausePopup": the race's pause. The race view stops the game time and sets `onClose` to start
/// it again, so every way out (close, back key, main, restart) resumes the time first.
class PausePopup final : public PopupBase {
  public:
    SoundSwitch soundSwitch;

    /// Shows the sound switch as the sound really is, whatever it showed when it last closed.
    void Initialize() override;
    void OnClickSoundOff();
    void OnClickSoundOn();
    /// Back to the lobby: the race is abandoned.
    void OnClickMain();
    /// Back to the lobby, which starts the same race again at once.
    void OnClickRestart();

  private:
    void LeaveRace(const char* event);
};
