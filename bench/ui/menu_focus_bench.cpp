// What the keyboard and gamepad focus costs, on the headless lobby ("Ingame") at 1280x720,
// against a baseline measured in the same run:
//   LobbyFrame        the baseline: a whole headless frame of the lobby with no key down;
//   LobbyFrameFocus   the same frame with the focus ring shown (the ring follows its button);
//   LobbyFocusStep    a frame in which an arrow key steps the focus: the lobby's buttons are
//                     gathered, each checked by a hit test at its centre, and the nearest taken.
// Counter: buttons, the pressable buttons the step chose from.

#include <benchmark/benchmark.h>

#include "engine/input/scripted_input.hpp"
#include "engine/ui/button.hpp"
#include "tests/support/headless_lobby.hpp"

namespace {

struct Lobby {
    Lobby() : input(&content::OpenHeadlessLobby(runtime)) { runtime.RunFrames(3, 1.0 / 60.0); }
    void Frame() { runtime.Frame(1.0 / 60.0); }
    /// The first arrow key: the ring comes up on the start button.
    void ShowRing() {
        input->KeyPress(engine::Key::Down);
        runtime.RunFrames(3, 1.0 / 60.0);
    }
    engine::Runtime runtime;
    engine::ScriptedInput* input;
};

void LobbyFrame(benchmark::State& state) {
    Lobby lobby;
    for (auto _ : state)
        lobby.Frame();
}
BENCHMARK(LobbyFrame);

void LobbyFrameFocus(benchmark::State& state) {
    Lobby lobby;
    lobby.ShowRing();
    for (auto _ : state)
        lobby.Frame();
}
BENCHMARK(LobbyFrameFocus);

void LobbyFocusStep(benchmark::State& state) {
    Lobby lobby;
    lobby.ShowRing();
    bool down = true;
    for (auto _ : state) {
        // Down to the footer and up to the start again, one step a frame.
        lobby.input->KeyPress(down ? engine::Key::Down : engine::Key::Up);
        down = !down;
        lobby.Frame();
        state.PauseTiming();
        lobby.Frame();  // the key comes up
        state.ResumeTiming();
    }
    int buttons = 0;
    for (auto* button : lobby.runtime.scenes()
                            .activeScene()
                            ->Find("UI Root")
                            ->GetComponentsInChildren<engine::ui::Button>())
        buttons += button->isEnabled() ? 1 : 0;
    state.counters["buttons"] = buttons;
}
BENCHMARK(LobbyFocusStep);

}  // namespace
