/*
 * Turns queued raw events into a stable per-frame picture of touches, mouse buttons and keys.
 * BeginFrame lets the sources add events, ends the previous frame's edges, applies the queue and
 * then rebuilds the touch list. An event that would hide a change already made in this frame is
 * deferred to the front of the next frame's queue, and later events on the same target wait behind
 * it. The static Input functions read the result from the current runtime and fall back to false,
 * zero or empty values when there is no input service.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

using Type = InputEvent::Type;

bool IsTouch(Type type) {
    return type == Type::TouchDown || type == Type::TouchMove || type == Type::TouchUp ||
           type == Type::TouchCancel;
}
bool IsMouse(Type type) {
    return type == Type::MouseDown || type == Type::MouseUp || type == Type::MouseMove;
}

/// Whether two events act on the same finger, button or key (so their order must hold).
bool SameTarget(const InputEvent& a, const InputEvent& b) {
    if (IsTouch(a.type) && IsTouch(b.type))
        return a.id == b.id;
    // A move matches any mouse event because button events set the pointer position too. In the
    // sequence press, release, move, the release is deferred, and the move must wait so that the
    // older release position does not overwrite it later.
    if (IsMouse(a.type) && IsMouse(b.type))
        return a.id == b.id || a.type == Type::MouseMove || b.type == Type::MouseMove;
    if (!IsTouch(a.type) && !IsMouse(a.type) && !IsTouch(b.type) && !IsMouse(b.type))
        return a.key == b.key;
    return false;
}

InputState* Current() {
    return Runtime::exists() ? Runtime::current().service<InputState>() : nullptr;
}

int KeyIndex(Key key) {
    return static_cast<int>(key);
}

}  // namespace

void InputState::RemoveSource(InputSource& source) {
    // Sources are held as plain pointers and called each frame, so a source must be removed before
    // it is destroyed. A source added twice is removed completely.
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

// The result points into fingers_ and is invalid once that vector grows. Apply adds a finger only
// when this returned null.
InputState::Finger* InputState::FindFinger(int id) {
    for (Finger& finger : fingers_) {
        if (finger.id == id)
            return &finger;
    }
    return nullptr;
}

void InputState::ApplyButton(ButtonState& button, bool pressed, const InputEvent& event,
                             std::vector<InputEvent>& deferred) {
    // Each button shows at most one edge per frame. If press, release and press arrive together,
    // frame N shows down, N+1 shows up and N+2 shows down again. A repeated press while the button
    // is held changes nothing, so key repeat makes no new down edge.
    if (pressed) {
        if (button.up)
            deferred.push_back(event);  // released and pressed again within one frame
        else if (!button.held)
            button.held = button.down = true;
    } else {
        if (button.down)
            deferred.push_back(event);  // pressed and released within one frame
        else if (button.held) {
            button.held = false;
            button.up = true;
        }
    }
}

void InputState::Apply(const InputEvent& event, std::vector<InputEvent>& deferred) {
    // Once one event for a target is deferred, the later ones must follow it, or a second press
    // could be applied before the release that precedes it.
    for (const InputEvent& waiting : deferred) {
        if (SameTarget(waiting, event)) {
            deferred.push_back(event);
            return;
        }
    }
    Finger* finger = IsTouch(event.type) ? FindFinger(event.id) : nullptr;
    switch (event.type) {
        case Type::TouchDown:
            // The id is in use again before its lifted finger has been reported, so the new touch
            // waits until BeginFrame has removed the old one. A repeated down for a finger still
            // on the screen only moves it.
            if (finger && (finger->up || finger->canceled))
                deferred.push_back(event);
            else if (finger)
                finger->position = event.position;
            else
                fingers_.push_back({event.id, event.position, event.position, true, false, false});
            break;
        case Type::TouchMove:
            if (finger && !finger->up && !finger->canceled)
                finger->position = event.position;
            break;
        case Type::TouchUp:
        case Type::TouchCancel:
            if (!finger || finger->up || finger->canceled)
                break;
            // The finger must be reported as Began for one frame first. Its end, lifted or
            // canceled, is applied in the next.
            if (finger->beganThisFrame) {
                deferred.push_back(event);
                break;
            }
            if (event.type == Type::TouchUp) {
                finger->position = event.position;
                finger->up = true;
            } else {
                finger->canceled = true;
            }
            break;
        case Type::MouseDown:
        case Type::MouseUp:
            // An unknown button is dropped before it can index past mouse_, and its position is
            // ignored as well.
            if (event.id < 0 || event.id >= kMouseButtons)
                break;
            mousePosition_ = event.position;
            ApplyButton(mouse_[event.id], event.type == Type::MouseDown, event, deferred);
            break;
        case Type::MouseMove:
            mousePosition_ = event.position;
            break;
        case Type::KeyDown:
        case Type::KeyUp:
            if (KeyIndex(event.key) < KeyIndex(Key::Count))
                ApplyButton(keys_[KeyIndex(event.key)], event.type == Type::KeyDown, event,
                            deferred);
            break;
    }
}

void InputState::BeginFrame() {
    // Sources feed first, so their events are applied in this same frame.
    for (InputSource* source : sources_)
        source->Feed(*this);
    // Fingers lifted last frame are gone; one-frame edges end.
    std::erase_if(fingers_, [](const Finger& f) { return f.up || f.canceled; });
    for (Finger& finger : fingers_) {
        finger.beganThisFrame = false;
        finger.lastPosition = finger.position;
    }
    for (ButtonState& button : mouse_)
        button.down = button.up = false;
    for (ButtonState& key : keys_)
        key.down = key.up = false;
    // Moves the notice into this frame and clears the pending flag, so one unplugging is visible
    // for exactly one frame.
    controllerRemoved_ = std::exchange(controllerRemovedPending_, false);

    std::vector<InputEvent> events;
    events.swap(pending_);
    std::vector<InputEvent> deferred;
    for (const InputEvent& event : events)
        Apply(event, deferred);
    // What must wait for the next frame goes before anything that arrives meanwhile.
    pending_.insert(pending_.begin(), deferred.begin(), deferred.end());

    touches_.clear();
    for (const Finger& finger : fingers_) {
        Touch touch;
        touch.fingerId = finger.id;
        touch.position = finger.position;
        // Moves within a frame add up: a finger going from x 10 to 14 to 20 reports a delta of 10.
        // Began, Canceled and Ended take precedence over Moved, so a touch in those phases can
        // still carry a nonzero delta.
        touch.deltaPosition = finger.position - finger.lastPosition;
        if (finger.beganThisFrame)
            touch.phase = TouchPhase::Began;
        else if (finger.canceled)
            touch.phase = TouchPhase::Canceled;
        else if (finger.up)
            touch.phase = TouchPhase::Ended;
        else if (touch.deltaPosition != Vector2(0.0f))
            touch.phase = TouchPhase::Moved;
        else
            touch.phase = TouchPhase::Stationary;
        touches_.push_back(touch);
    }
}

void InputState::ReleaseAll() {
    // Releases go through the queue, so the state changes at the next BeginFrame and game code
    // sees normal up edges and canceled touches.
    for (const Finger& finger : fingers_)
        Push({Type::TouchCancel, finger.id, Key::Escape, finger.position});
    for (int button = 0; button < kMouseButtons; ++button) {
        // The current pointer position is sent along because applying a button event overwrites
        // mousePosition_.
        if (mouse_[button].held || mouse_[button].down)
            Push({Type::MouseUp, button, Key::Escape, mousePosition_});
    }
    for (int key = 0; key < KeyIndex(Key::Count); ++key) {
        if (keys_[key].held || keys_[key].down)
            Push({Type::KeyUp, 0, static_cast<Key>(key), {}});
    }
}

bool InputState::MouseButton(int button) const {
    return button >= 0 && button < kMouseButtons && mouse_[button].held;
}
bool InputState::MouseButtonDown(int button) const {
    return button >= 0 && button < kMouseButtons && mouse_[button].down;
}
bool InputState::MouseButtonUp(int button) const {
    return button >= 0 && button < kMouseButtons && mouse_[button].up;
}
bool InputState::KeyHeld(Key key) const {
    // Key::Count is one past the last slot of keys_, so it reads as not held. No lower check is
    // needed because the enum is unsigned.
    return KeyIndex(key) < KeyIndex(Key::Count) && keys_[KeyIndex(key)].held;
}
bool InputState::KeyDown(Key key) const {
    return KeyIndex(key) < KeyIndex(Key::Count) && keys_[KeyIndex(key)].down;
}
bool InputState::KeyUp(Key key) const {
    return KeyIndex(key) < KeyIndex(Key::Count) && keys_[KeyIndex(key)].up;
}

int Input::touchCount() {
    const InputState* state = Current();
    return state ? static_cast<int>(state->touches().size()) : 0;
}
Touch Input::GetTouch(int index) {
    const InputState* state = Current();
    // An index out of range yields a default Touch, whose phase is Began. Callers must check
    // touchCount() to tell it from a real touch.
    if (!state || index < 0 || index >= static_cast<int>(state->touches().size()))
        return {};
    return state->touches()[static_cast<std::size_t>(index)];
}
Vector2 Input::mousePosition() {
    const InputState* state = Current();
    return state ? state->mousePosition() : Vector2(0.0f);
}
bool Input::GetMouseButton(int button) {
    const InputState* state = Current();
    return state && state->MouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    const InputState* state = Current();
    return state && state->MouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    const InputState* state = Current();
    return state && state->MouseButtonUp(button);
}
bool Input::GetKey(Key key) {
    const InputState* state = Current();
    return state && state->KeyHeld(key);
}
bool Input::GetKeyDown(Key key) {
    const InputState* state = Current();
    return state && state->KeyDown(key);
}
bool Input::GetKeyUp(Key key) {
    const InputState* state = Current();
    return state && state->KeyUp(key);
}
bool Input::ControllerRemoved() {
    const InputState* state = Current();
    return state && state->controllerRemoved();
}

InputState& InstallInput(Runtime& runtime) {
    // Repeated calls return the same service without registering it again. A second BeginFrame in
    // one frame would clear the down and up edges before the game could read them.
    if (InputState* existing = runtime.service<InputState>())
        return *existing;
    InputState& state = runtime.AddService<InputState>();
    runtime.AddSystem(state, 0);
    return state;
}

}  // namespace engine
