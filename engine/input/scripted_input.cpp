/*
 * Turns scripted touches, mouse presses and key presses into input events at set frames. The
 * action methods go through At, which stamps each event with an absolute frame counted from
 * frame_; Feed then pushes the due events into the InputState, removes them from the queue and
 * advances frame_. One call of Feed is therefore one frame, and an action queued with delay 0 goes
 * out in the next call.
 */
#include "engine/input/scripted_input.hpp"

#include <algorithm>

namespace engine {

using Type = InputEvent::Type;

ScriptedInput& ScriptedInput::Install(Runtime& runtime) {
    InputState& state = InstallInput(runtime);
    // A repeated call finds the existing service, so the source is registered with the input just
    // once.
    ScriptedInput* script = runtime.service<ScriptedInput>();
    if (!script) {
        script = &runtime.AddService<ScriptedInput>();
        state.AddSource(*script);
    }
    return *script;
}

void ScriptedInput::At(int delay, const InputEvent& event) {
    // A negative delay counts as 0.
    queue_.push_back({frame_ + std::max(0, delay), event});
}

void ScriptedInput::Feed(InputState& state) {
    // Stable: events due in the same frame reach the game in the order they were scripted.
    std::stable_sort(queue_.begin(), queue_.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.frame < b.frame; });
    // The queue is sorted by frame, so the first event that is not yet due ends the loop.
    std::size_t due = 0;
    while (due < queue_.size() && queue_[due].frame <= frame_) {
        InputEvent& event = queue_[due++].event;
        // A finger lifts where it was last moved to.
        if (event.type == Type::TouchDown || event.type == Type::TouchMove)
            fingerPositions_[event.id] = event.position;
        // Press queues its lift with the starting position, which is stale after a Move: pressed
        // at (10, 10) and moved to (50, 10), the finger lifts at (50, 10).
        if (event.type == Type::TouchUp)
            event.position = fingerPositions_[event.id];
        state.Push(event);
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(due));
    ++frame_;
}

void ScriptedInput::Press(Vector2 position, int frames, int fingerId, int delay) {
    At(delay, {Type::TouchDown, fingerId, Key::Escape, position});
    // Lifting at least one frame later keeps down and up in separate Feed calls: delay 3 with
    // frames 0 gives down at 3 and up at 4.
    At(delay + std::max(1, frames), {Type::TouchUp, fingerId, Key::Escape, position});
}

void ScriptedInput::PressFingers(const std::vector<Vector2>& positions, int frames, int delay) {
    for (std::size_t i = 0; i < positions.size(); ++i)
        Press(positions[i], frames, static_cast<int>(i), delay);
}

void ScriptedInput::Move(Vector2 position, int fingerId, int delay) {
    At(delay, {Type::TouchMove, fingerId, Key::Escape, position});
}

void ScriptedInput::Cancel(int fingerId, int delay) {
    At(delay, {Type::TouchCancel, fingerId, Key::Escape, {}});
}

void ScriptedInput::MousePress(Vector2 position, int frames, int button, int delay) {
    // Queued before the button event, so the pointer is already at the position when the button
    // goes down.
    At(delay, {Type::MouseMove, button, Key::Escape, position});
    At(delay, {Type::MouseDown, button, Key::Escape, position});
    At(delay + std::max(1, frames), {Type::MouseUp, button, Key::Escape, position});
}

void ScriptedInput::KeyPress(Key key, int frames, int delay) {
    At(delay, {Type::KeyDown, 0, key, {}});
    At(delay + std::max(1, frames), {Type::KeyUp, 0, key, {}});
}

}  // namespace engine
