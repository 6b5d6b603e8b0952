#pragma once

#include <SDL.h>

namespace engine {

/// An SDL virtual game controller (SDL 2.24 or later), plugged in on construction and pulled
/// out by Unplug or at the end; the backend opens it when it reads SDL's "device added".
class VirtualPad {
  public:
    VirtualPad() {
        // SDL drops controller input while no window has focus, and a hidden one never has.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        index_ = SDL_JoystickAttachVirtualEx(&desc);
    }
    ~VirtualPad() { Unplug(); }
    [[nodiscard]] bool plugged() const { return index_ >= 0; }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(Joystick(), button, down ? 1 : 0);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(Joystick(), axis, value);
    }
    void Unplug() {
        if (index_ >= 0)
            SDL_JoystickDetachVirtual(index_);
        index_ = -1;
    }

  private:
    // The backend opened it when SDL reported it; this is the same device.
    [[nodiscard]] SDL_Joystick* Joystick() const {
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index_));
    }
    int index_ = -1;
};

}  // namespace engine
