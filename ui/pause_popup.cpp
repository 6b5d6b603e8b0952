/*
 * Button handlers of the race's pause. The sound pair sets the sound state and then redraws the
 * switch, since neither step triggers the other; main and restart share LeaveRace and differ in
 * the logged event and the restart flag.
 */
#include "ui/pause_popup.hpp"

#include "game/game_event_hooks.hpp"
#include "game/game_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/ui_manager.hpp"

void PausePopup::Initialize() {
    soundSwitch.Show(SoundIsOn());
}

void PausePopup::OnClickSoundOff() {
    SetSoundOn(false);
    soundSwitch.Show(false);
}

void PausePopup::OnClickSoundOn() {
    SetSoundOn(true);
    soundSwitch.Show(true);
    PlayButtonSound();
}

void PausePopup::OnClickMain() {
    LeaveRace("pause_main_click");
}

void PausePopup::OnClickRestart() {
    // Set before LeaveRace, so the flag is already up when "Ingame" loads.
    GameManager::instance()->autoRestart = true;
    LeaveRace("pause_restart_click");
}

void PausePopup::LeaveRace(const char* event) {
    PlayButtonSound();
    if (std::function<void()> callback = onClose)
        callback();
    GameEvents::LogEvent(event);
    UIManager::instance()->LoadSceneWithTransition("Ingame");
}
