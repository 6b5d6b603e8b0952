// A whole headless race as the game runs it: the race view with its display and controls, the
// trigger components, ranking, rubber band, eight cars and the automatic player touching through
// the input layer, from the countdown to the hand-off (no rendering). Reported: simulated race
// seconds per wall-clock second and wall time per race frame, against the same scene with the
// cars standing on the grid (frame loop, interface and parked bodies only).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/input/input.hpp"
#include "race/auto_player.hpp"
#include "race/ingame_view.hpp"
#include "tests/race/race_fixture.hpp"

namespace {

constexpr double kFrame = race_test::RaceFixture::kFrameSeconds;

template <class Run>
void TimeRaces(benchmark::State& state, Run run) {
    double frames = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto race = std::make_unique<race_test::RaceFixture>();
        auto& player = race->runtime().AddService<AutoPlayer>();
        engine::InstallInput(race->runtime()).AddSource(player);
        state.ResumeTiming();
        frames += run(*race);
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["race_seconds_per_second"] =
        benchmark::Counter(frames * kFrame, benchmark::Counter::kIsRate);
    state.counters["us_per_frame"] =
        benchmark::Counter(frames, benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                           benchmark::Counter::kIs1000);
}

void WholeRace(benchmark::State& state) {
    TimeRaces(state, [](race_test::RaceFixture& race) {
        IngameView& view = race.Start();
        int frames = 0;
        while (!view.resultShown() && frames < 60 * 150) {
            race.Run(1);
            ++frames;
        }
        return static_cast<double>(frames);
    });
}
BENCHMARK(WholeRace)->Unit(benchmark::kMillisecond)->UseRealTime();

void Baseline_GridStanding(benchmark::State& state) {
    TimeRaces(state, [](race_test::RaceFixture& race) {
        race.Run(60 * 30);
        return 60.0 * 30.0;
    });
}
BENCHMARK(Baseline_GridStanding)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
