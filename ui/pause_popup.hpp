#pragma once

#include <functional>

#include "ui/popup_base.hpp"
#include "ui/sound_switch.hpp"

/// "PausePopup": the race's pause. The race view stops the game time and sets `onClose` to start
/// it again, so every way out (close, back key, main, restart) resumes the time first.
class PausePopup final : public PopupBase {
  public:
    SoundSwitch soundSwitch;
    /// Asked before main or restart leave the race; false keeps the popup and the race (the
    /// race may not be left now). Unset: the race is always left.
    std::function<bool()> leaveAction;

    /// Shows the sound switch as the sound really is, whatever it showed when it last closed.
    void Initialize() override;
    void OnClickSoundOff();
    void OnClickSoundOn();
    /// Back to the lobby: the race is abandoned.
    void OnClickMain();
    /// Back to the lobby, which starts the same race again at once.
    void OnClickRestart();

  private:
    void LeaveRace(const char* event, bool restart);
};
