/*
 * Forwards each control sound name unchanged to the shared sound manager.
 */
#include "race/controls/control_sound.hpp"

#include "services/sound_manager.hpp"

void PlayControlSound(std::string_view name) {
    SoundManager::Instance()->PlaySound(name);
}
