#include "engine/platform/sdl_bindings.hpp"

#include <array>
#include <cstdlib>

namespace engine::sdl {
namespace {

using Action = Binding::Action;

struct KeyRow {
    SDL_Keycode key;
    Binding binding;
};
struct ButtonRow {
    SDL_GameControllerButton button;
    Binding binding;
};

// Every binding of the desktop build: Escape is the phone's back key (gamepad B, Back and
// Start: the pause in a race); arrows move the menu focus and Enter presses it; Space is the
// race's one touch (Enter and gamepad A too, when no popup is open). Nothing stands for the
// phone's Return key: Enter presses the focused button instead.
const std::array kKeys = {
    KeyRow{SDLK_ESCAPE, {Action::Key, Key::Escape}},
    KeyRow{SDLK_AC_BACK, {Action::Key, Key::Escape}},
    KeyRow{SDLK_SPACE, {Action::Key, Key::Space}},
    KeyRow{SDLK_RETURN, {Action::Key, Key::Submit}},
    KeyRow{SDLK_KP_ENTER, {Action::Key, Key::Submit}},
    KeyRow{SDLK_BACKSPACE, {Action::Key, Key::Backspace}},
    KeyRow{SDLK_TAB, {Action::Key, Key::Tab}},
    KeyRow{SDLK_LEFT, {Action::Key, Key::Left}},
    KeyRow{SDLK_RIGHT, {Action::Key, Key::Right}},
    KeyRow{SDLK_UP, {Action::Key, Key::Up}},
    KeyRow{SDLK_DOWN, {Action::Key, Key::Down}},
    KeyRow{SDLK_F1, {Action::Key, Key::F1}},
    KeyRow{SDLK_b, {Action::Key, Key::B}},
    KeyRow{SDLK_r, {Action::Key, Key::R}},
    KeyRow{SDLK_F11, {Action::ToggleFullscreen, Key::F11}},
};

const std::array kButtons = {
    ButtonRow{SDL_CONTROLLER_BUTTON_A, {Action::Key, Key::Submit}},
    ButtonRow{SDL_CONTROLLER_BUTTON_B, {Action::Key, Key::Escape}},
    ButtonRow{SDL_CONTROLLER_BUTTON_BACK, {Action::Key, Key::Escape}},
    ButtonRow{SDL_CONTROLLER_BUTTON_START, {Action::Key, Key::Escape}},
    ButtonRow{SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Action::Key, Key::Left}},
    ButtonRow{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Action::Key, Key::Right}},
    ButtonRow{SDL_CONTROLLER_BUTTON_DPAD_UP, {Action::Key, Key::Up}},
    ButtonRow{SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Action::Key, Key::Down}},
};

}  // namespace

std::optional<Binding> BindingForKey(SDL_Keycode key) {
    for (const KeyRow& row : kKeys) {
        if (row.key == key)
            return row.binding;
    }
    return std::nullopt;
}

std::optional<Binding> BindingForButton(SDL_GameControllerButton button) {
    for (const ButtonRow& row : kButtons) {
        if (row.button == button)
            return row.binding;
    }
    return std::nullopt;
}

std::optional<StickArrows::Change> StickArrows::Move(SDL_GameControllerAxis axis, int value) {
    std::optional<Key>* held = nullptr;
    Key negative = Key::Left, positive = Key::Right;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
        held = &horizontal_;
    } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
        held = &vertical_;
        negative = Key::Up;
        positive = Key::Down;
    } else {
        return std::nullopt;
    }
    const Key leaning = value < 0 ? negative : positive;
    if (*held) {
        if (*held == leaning && std::abs(value) >= kReleaseAt)
            return std::nullopt;
        const Key released = **held;
        held->reset();
        return Change{released, false};
    }
    if (std::abs(value) < kPressAt)
        return std::nullopt;
    *held = leaning;
    return Change{leaning, true};
}

}  // namespace engine::sdl
