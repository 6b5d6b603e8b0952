#pragma once

#include <map>
#include <vector>

#include "engine/input/input.hpp"

namespace engine {

/// Input for tests and automatic play, counted in frames: every action is queued for a later
/// frame and reaches the game at the start of that frame. "Now" is the next frame to begin.
///
///     ScriptedInput& script = ScriptedInput::Install(runtime);
///     script.Press({640, 360}, 10);   // finger 0 down for 10 frames, then up
///     script.Tap({100, 200}, 1, 5);   // finger 1 taps 5 frames from now
class ScriptedInput final : public InputSource {
  public:
    /// Makes a scripted source and registers it with the runtime's input (installing the input
    /// module when absent); the runtime owns it.
    static ScriptedInput& Install(Runtime& runtime);

    void Feed(InputState& state) override;

    /// Puts finger `fingerId` down at `position` `delay` frames from now, holds it `frames`
    /// frames (at least 1) and lifts it.
    void Press(Vector2 position, int frames, int fingerId = 0, int delay = 0);
    /// A press of one frame.
    void Tap(Vector2 position, int fingerId = 0, int delay = 0) {
        Press(position, 1, fingerId, delay);
    }
    /// Several fingers down together for `frames` frames (fingers 0, 1, ...).
    void PressFingers(const std::vector<Vector2>& positions, int frames, int delay = 0);
    /// Moves a finger that is (or will be) down.
    void Move(Vector2 position, int fingerId = 0, int delay = 0);
    void Cancel(int fingerId = 0, int delay = 0);
    /// Holds the mouse button at `position` for `frames` frames.
    void MousePress(Vector2 position, int frames, int button = 0, int delay = 0);
    void MouseClick(Vector2 position, int button = 0, int delay = 0) {
        MousePress(position, 1, button, delay);
    }
    void KeyPress(Key key, int frames = 1, int delay = 0);
    [[nodiscard]] bool idle() const { return queue_.empty(); }

  private:
    struct Scheduled {
        int frame;
        InputEvent event;
    };
    void At(int delay, const InputEvent& event);

    std::vector<Scheduled> queue_;
    std::map<int, Vector2> fingerPositions_;
    int frame_ = 0;
};

}  // namespace engine
