/*
 * Sends one fixed sound name through the game's event hook, keeping callers free of it.
 */
#include "ui/button_sound.hpp"

#include "game/game_event_hooks.hpp"

void PlayButtonSound() {
    GameEvents::PlaySound("se_normal_btn");
}
