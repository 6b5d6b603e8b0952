#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/input.hpp"

namespace engine::sdl {

/// What a keyboard key or controller button does in the game.
struct Binding {
    enum class Action : std::uint8_t {
        Key,               ///< reports `key`
        CentreTouch,       ///< the single touch at the screen centre (and `key`, if any)
        ToggleFullscreen,  ///< switches the window
    };
    Action action = Action::Key;
    std::optional<Key> key;
};

/// The binding of a keyboard key; none when the game ignores it.
[[nodiscard]] std::optional<Binding> BindingForKey(SDL_Keycode key);
/// The binding of a game-controller button; none when the game ignores it.
[[nodiscard]] std::optional<Binding> BindingForButton(SDL_GameControllerButton button);

}  // namespace engine::sdl
