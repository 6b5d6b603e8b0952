/*
 * Treats two separate states, effects and music, as one sound setting for the popups. Show only
 * draws and SetSoundOn only writes, so a click handler has to call both.
 */
#include "ui/sound_switch.hpp"

#include "engine/core/node.hpp"
#include "services/sound_manager.hpp"
#include "vehicle/custom_car_audio.hpp"

void SoundSwitch::Show(bool on) const {
    if (engine::Node* node = soundOn.get())
        node->SetActive(on);
    if (engine::Node* node = soundOff.get())
        node->SetActive(!on);
}

bool SoundIsOn() {
    SoundManager* sound = SoundManager::Instance();
    return sound->SfxOn() || sound->BgmOn();
}

void SetSoundOn(bool on) {
    SoundManager* sound = SoundManager::Instance();
    sound->SetSfxOn(on);
    sound->SetBgmOn(on);
    // Instance is asked for only when one exists. Turning the sound on restarts no car sound here.
    if (!on && CustomCarAudio::HasInstance())
        CustomCarAudio::Instance()->StopSound();
}
