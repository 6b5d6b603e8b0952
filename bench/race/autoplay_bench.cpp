// The game as `--headless --autoplay --races N` plays it: start-up, the intro, the lobby loading
// the round's stage and cars, the race with the automatic player, the mission popup, the result
// screen and the lobby again, every button pressed through the input layer. Reported: game
// seconds per wall-clock second and wall time per whole run, against the same start-up that
// stops at the first lobby (the start-up and the scene loads without a race). Three races show
// what the later races cost, their stage already made.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/command_line.hpp"
#include "app/game_host.hpp"
#include "engine/core/date_time.hpp"
#include "tests/support/temp_directory.hpp"

namespace {

void PlayRaces(benchmark::State& state, int races) {
    double gameSeconds = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto save = std::make_unique<engine::TempDirectory>();
        apex::Options options;
        options.headless = true;
        options.autoplay = true;
        options.races = races;
        options.dataDir = save->path().string();
        options.clock = engine::DateTime::Parse("2026-12-25 10:00");
        state.ResumeTiming();
        apex::GameHost host(options);
        if (!host.ready() || !host.Run(-1))
            state.SkipWithError("the game did not run");
        gameSeconds += static_cast<double>(host.runtime().timeState().realtimeMicros) / 1e6;
        state.PauseTiming();
        save.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}

void AutoplayOneRace(benchmark::State& state) {
    PlayRaces(state, 1);
}
BENCHMARK(AutoplayOneRace)->Unit(benchmark::kMillisecond)->UseRealTime();

// Races two and three reload the lobby and the race on the stage the first one made: the
// difference from one race is what a race costs once the game runs.
void AutoplayThreeRaces(benchmark::State& state) {
    PlayRaces(state, 3);
}
BENCHMARK(AutoplayThreeRaces)->Unit(benchmark::kMillisecond)->UseRealTime();

void Baseline_StartUpToTheLobby(benchmark::State& state) {
    PlayRaces(state, 0);
}
BENCHMARK(Baseline_StartUpToTheLobby)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
