#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/math/math.hpp"

namespace engine {

/// Where a finger is in its life during the current frame.
enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger on the screen this frame. Positions are pixels of the drawable area, origin
/// top-left, y down (the same as Batch2D and Camera::ScreenPointToRay).
struct Touch {
    int fingerId = 0;  ///< stable while the finger stays down; reused afterwards
    Vector2 position{0.0f};
    Vector2 deltaPosition{0.0f};  ///< movement since the last frame, pixels
    TouchPhase phase = TouchPhase::Began;
};

/// The keys the game reads. Escape is also the phone's back key and a gamepad's B, Back and Start.
enum class Key : std::uint8_t {
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    F11,
    B,       ///< debug builds' boost key
    R,       ///< debug builds' reset key
    Submit,  ///< presses the focused menu button (Enter, gamepad A); in a race, the one touch
    Count,   ///< not a key: the number of keys
};

/// A raw input event, as a platform backend or a scripted source reports it.
struct InputEvent {
    enum class Type : std::uint8_t {
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,
        MouseDown,
        MouseUp,
        MouseMove,
        KeyDown,
        KeyUp
    };
    Type type = Type::MouseMove;
    int id = 0;  ///< finger id, mouse button (0 primary, 1 secondary, 2 middle)
    Key key = Key::Escape;
    Vector2 position{0.0f};
};

/// Feeds events into the input state at the start of each frame (scripted input in tests).
class InputSource {
  public:
    virtual ~InputSource() = default;
    /// Called once per frame, before the frame's events are applied.
    virtual void Feed(class InputState& state) = 0;
};

/// The input service: collects the events that arrived since the last frame and, at the start
/// of each frame (input system, order 0), turns them into this frame's touches, buttons and
/// keys. A press and release that arrive within one frame are seen as down in that frame and
/// up in the next, so no short tap is lost.
class InputState final : public System {
  public:
    static constexpr int kMouseButtons = 3;

    void BeginFrame() override;
    /// Queues an event for the next frame.
    void Push(const InputEvent& event) { pending_.push_back(event); }
    void AddSource(InputSource& source) { sources_.push_back(&source); }
    void RemoveSource(InputSource& source);

    [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
    [[nodiscard]] Vector2 mousePosition() const { return mousePosition_; }
    [[nodiscard]] bool MouseButton(int button) const;
    [[nodiscard]] bool MouseButtonDown(int button) const;
    [[nodiscard]] bool MouseButtonUp(int button) const;
    [[nodiscard]] bool KeyHeld(Key key) const;
    [[nodiscard]] bool KeyDown(Key key) const;
    [[nodiscard]] bool KeyUp(Key key) const;
    /// Forgets every finger, button and key (the window lost focus).
    void ReleaseAll();
    /// A game controller in use was unplugged; seen in the next frame (`controllerRemoved`).
    void NoteControllerRemoved() { controllerRemovedPending_ = true; }
    /// A game controller was unplugged just before this frame.
    [[nodiscard]] bool controllerRemoved() const { return controllerRemoved_; }

  private:
    struct Finger {
        int id = 0;
        Vector2 position{0.0f};
        Vector2 lastPosition{0.0f};
        bool beganThisFrame = false;
        bool up = false;
        bool canceled = false;
    };
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    void Apply(const InputEvent& event, std::vector<InputEvent>& deferred);
    static void ApplyButton(ButtonState& button, bool pressed, const InputEvent& event,
                            std::vector<InputEvent>& deferred);
    Finger* FindFinger(int id);

    std::vector<InputSource*> sources_;
    std::vector<InputEvent> pending_;
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_;
    Vector2 mousePosition_{0.0f};
    ButtonState mouse_[kMouseButtons];
    ButtonState keys_[static_cast<int>(Key::Count)];
    bool controllerRemovedPending_ = false;
    bool controllerRemoved_ = false;
};

/// The game's front door to the current runtime's input (all false or empty when no input is
/// installed).
class Input {
  public:
    [[nodiscard]] static int touchCount();
    /// Touch `index` of this frame, 0 <= index < touchCount().
    [[nodiscard]] static Touch GetTouch(int index);
    [[nodiscard]] static Vector2 mousePosition();
    /// The mouse button is held (0 primary, 1 secondary, 2 middle).
    [[nodiscard]] static bool GetMouseButton(int button);
    /// The button went down this frame.
    [[nodiscard]] static bool GetMouseButtonDown(int button);
    /// The button went up this frame.
    [[nodiscard]] static bool GetMouseButtonUp(int button);
    [[nodiscard]] static bool GetKey(Key key);
    [[nodiscard]] static bool GetKeyDown(Key key);
    [[nodiscard]] static bool GetKeyUp(Key key);
    /// A game controller in use was unplugged just before this frame.
    [[nodiscard]] static bool ControllerRemoved();
};

/// Adds the input service and system (order 0) to the runtime.
InputState& InstallInput(Runtime& runtime);

}  // namespace engine
