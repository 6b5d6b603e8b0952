// How fast a headless race runs: simulated race seconds per wall-clock second for eight
// computer-driven cars lapping the test stage, against the same stage and cars standing on the
// grid (the frame loop, the parked bodies and the trigger volumes, without any driving).
#include <benchmark/benchmark.h>

#include <memory>

#include "tests/content/race_harness.hpp"

namespace {

/// Times `run` on a fresh race each iteration; building and tearing down are not timed.
template <class Run>
void TimeRaces(benchmark::State& state, bool start, Run run) {
    double simulated = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto race = std::make_unique<race_test::RaceHarness>(50);
        race->watch = false;
        if (start)
            race->Start();
        state.ResumeTiming();
        simulated += run(*race);
        state.PauseTiming();
        race.reset();
        state.ResumeTiming();
    }
    state.counters["race_seconds_per_second"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}

void EightCarLap(benchmark::State& state) {
    TimeRaces(state, true, [](race_test::RaceHarness& race) {
        race.RunLap(120.0f);
        return static_cast<double>(race.raceSeconds());
    });
}
BENCHMARK(EightCarLap)->Unit(benchmark::kMillisecond)->UseRealTime();

void Baseline_EightCarsParked(benchmark::State& state) {
    TimeRaces(state, false, [](race_test::RaceHarness& race) {
        race.Run(30.0f);
        return 30.0;
    });
}
BENCHMARK(Baseline_EightCarsParked)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
