#pragma once

#include <SDL.h>

#include <optional>

#include "engine/input/input.hpp"

namespace engine::sdl {

/// What a keyboard key or controller button does in the game.
struct Binding {
    enum class Action : std::uint8_t {
        Key,               ///< reports `key`
        ToggleFullscreen,  ///< switches the window (and reports `key`)
    };
    Action action = Action::Key;
    std::optional<Key> key;
};

/// The binding of a keyboard key; none when the game ignores it.
[[nodiscard]] std::optional<Binding> BindingForKey(SDL_Keycode key);
/// The binding of a game-controller button; none when the game ignores it.
[[nodiscard]] std::optional<Binding> BindingForButton(SDL_GameControllerButton button);

/// The left stick as the d-pad's arrow keys: a direction goes down once the stick leans past
/// kPressAt along its axis and up again below kReleaseAt, so a stick resting near a threshold
/// does not chatter. Axis values as SDL reports them (-32768 to 32767, y down).
class StickArrows {
  public:
    static constexpr int kPressAt = 16000;
    static constexpr int kReleaseAt = 8000;

    /// A change of one arrow key.
    struct Change {
        Key key;
        bool pressed;
    };
    /// The arrow change that a new value of `axis` makes (at most one: the axis's two
    /// directions exclude each other, and a flick from one side to the other releases first
    /// and presses on the next report). None for other axes and for no change.
    [[nodiscard]] std::optional<Change> Move(SDL_GameControllerAxis axis, int value);

  private:
    std::optional<Key> horizontal_, vertical_;  // the arrow each axis holds down
};

}  // namespace engine::sdl
