/*
 * Switches the sound and leaves the race from the pause; both exits share LeaveRace and load the
 * same scene, differing in the autoRestart flag and the logged event.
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
    LeaveRace("pause_main_click", false);
}

void PausePopup::OnClickRestart() {
    LeaveRace("pause_restart_click", true);
}

void PausePopup::LeaveRace(const char* event, bool restart) {
    PlayButtonSound();
    // A refusal returns before autoRestart, onClose and the scene load, so only the click sound
    // has happened.
    if (leaveAction && !leaveAction())
        return;
    GameManager::instance()->autoRestart = restart;
    if (std::function<void()> callback = onClose)
        callback();
    GameEvents::LogEvent(event);
    UIManager::instance()->LoadSceneWithTransition("Ingame");
}
