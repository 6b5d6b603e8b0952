// One race frame at 1280x720: a stage, eight cars with tyre smoke and skid marks, and the follow
// camera, measured in the same run:
//   StageRace_Gl    the test stage and the heaviest event stage with their eight computer-driven
//                   cars racing, by day and by night (the real content; physics and drivers
//                   included in the frame, drawing counted apart);
//   StageBuild      making a stage from its track file, as the lobby's first load does;
//   StageTextures   painting the surface textures against reading them from the disk cache;
//   RaceFrame_Gl    a ring-road stand-in with smoke and skid marks on every car, drawn by the
//                   OpenGL backend (on Mesa llvmpipe the raster work runs on the CPU as well, so
//                   this is an upper bound of a real GPU's cost);
//   RaceFrame_Null  the renderer's own CPU work (culling, sorting, instancing, particle and
//                   ribbon geometry) with the null backend, the headless game's path;
//   EmptyFrame_Gl   the baseline: clearing and presenting an empty 1280x720 frame.
// Counters per frame: draw calls, triangles, objects drawn.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/render/race_scene.hpp"
#include "content/demo/demo_show.hpp"
#include "content/stages/ground_textures.hpp"
#include "content/stages/stages.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/hidden_window.hpp"
#include "tests/support/memory_save.hpp"

namespace engine::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

SdlBackend* OpenWindow(Runtime& runtime, benchmark::State& state) {
    std::string error;
    SdlBackend* sdl = OpenHiddenWindow(runtime, 1280, 720, error);
    if (!sdl)
        state.SkipWithError(("no GL context: " + error).c_str());
    return sdl;
}

void Report(benchmark::State& state, const Renderer& renderer) {
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["objects"] = renderer.stats().instances;
}

/// The zone is the argument: a day race (sun only) and a night race (sixteen headlights).
void RaceFrame_Gl(benchmark::State& state) {
    Runtime runtime;
    SdlBackend* sdl = OpenWindow(runtime, state);
    if (!sdl)
        return;
    const auto zone = static_cast<LightTimeZone>(state.range(0));
    RaceScene scene(runtime, zone);
    const auto frame = [&] {
        runtime.Frame(kFrameSeconds);
        sdl->Present(runtime);
        Renderer::Current()->backend().WaitIdle();  // count the raster work too
    };
    for (int i = 0; i < 60; ++i)  // smoke and skid marks build up
        frame();
    // APEX_BENCH_SHOT=prefix saves the measured picture as prefix_<zone>.png.
    if (const char* shot = std::getenv("APEX_BENCH_SHOT"))
        Renderer::Current()->SaveScreenshot(std::string(shot) + "_" +
                                            std::string(MemberName(zone)) + ".png");
    for (auto _ : state)
        frame();
    Report(state, *Renderer::Current());
}
BENCHMARK(RaceFrame_Gl)
    ->Arg(static_cast<int>(LightTimeZone::DESERT_DAY))
    ->Arg(static_cast<int>(LightTimeZone::DESERT_NIGHT))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// The stages a race frame is measured on: the test stage beside the heaviest event stage (the
/// grassland meadows: the most scenery and the longest laps).
const char* const kStages[] = {"TestStage", "Stage09"};

/// The real content: a stage's race (first argument: index in kStages) in a zone (second),
/// frame by frame, and its drawing alone. Night zones light every object with only the lamps
/// that reach it, so they cost about what day zones do.
void StageRace_Gl(benchmark::State& state) {
    Runtime runtime;
    SdlBackend* sdl = OpenWindow(runtime, state);
    if (!sdl)
        return;
    InstallPhysics(runtime);
    InstallMemorySave(runtime);
    const auto race = content::ShowDemoRace(runtime, static_cast<LightTimeZone>(state.range(1)),
                                            kStages[state.range(0)]);
    if (!race) {
        state.SkipWithError("the stage could not be made");
        return;
    }
    Renderer& renderer = *Renderer::Current();
    const auto frame = [&] {
        runtime.Frame(kFrameSeconds);
        sdl->Present(runtime);
        renderer.backend().WaitIdle();
    };
    // Warm up the way the timed frames run, presents included: the first present (and every
    // upload) is paid here, not by the first timed frame.
    for (int i = 0; i < 60; ++i)
        frame();
    double drawSeconds = 0.0;
    for (auto _ : state) {
        frame();
        // Drawing once more on its own measures the renderer's share of the frame.
        const auto start = std::chrono::steady_clock::now();
        renderer.Render();
        renderer.backend().WaitIdle();
        drawSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetLabel(kStages[state.range(0)]);
    state.counters["drawMs"] =
        benchmark::Counter(drawSeconds * 1000.0, benchmark::Counter::kAvgIterations);
    Report(state, renderer);
}
BENCHMARK(StageRace_Gl)
    ->Args({0, static_cast<int>(LightTimeZone::DESERT_DAY)})
    ->Args({0, static_cast<int>(LightTimeZone::DESERT_NIGHT)})
    ->Args({1, static_cast<int>(LightTimeZone::GRASSLAND_DAY)})
    ->Args({1, static_cast<int>(LightTimeZone::GRASSLAND_NIGHT)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// Building a stage's meshes, ground and scenery from its track file and instantiating it, as
/// the lobby's first load does (the surface textures come from the disk cache after the first
/// run).
void StageBuild(benchmark::State& state) {
    for (auto _ : state) {
        Runtime runtime;
        content::RegisterStages(runtime.resources(), {});
        benchmark::DoNotOptimize(Instantiate(std::string("Stage/") + kStages[state.range(0)]));
    }
    state.SetLabel(kStages[state.range(0)]);
}
BENCHMARK(StageBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

/// The stages' five surface textures: painted (a first start, argument 0) or read back from the
/// disk cache (every later start, argument 1).
void StageTextures(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "apex-bench-texture-cache";
    std::filesystem::remove_all(folder);
    if (state.range(0) == 1) {
        TextureCache warm(folder);
        for (int s = 0; s <= static_cast<int>(content::Surface::Concrete); ++s)
            (void)content::SurfaceTexture(static_cast<content::Surface>(s), warm);
    }
    for (auto _ : state) {
        TextureCache cache(state.range(0) == 1 ? folder : std::filesystem::path());
        for (int s = 0; s <= static_cast<int>(content::Surface::Concrete); ++s)
            benchmark::DoNotOptimize(
                content::SurfaceTexture(static_cast<content::Surface>(s), cache));
    }
    std::filesystem::remove_all(folder);
    state.SetLabel(state.range(0) == 1 ? "read from the cache" : "painted");
}
BENCHMARK(StageTextures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void RaceFrame_Null(benchmark::State& state) {
    Runtime runtime;
    Renderer& renderer = InstallRenderer(runtime);
    renderer.SetScreenSize(1280, 720);
    RaceScene scene(runtime, LightTimeZone::DESERT_NIGHT);
    runtime.RunFrames(60, kFrameSeconds);
    for (auto _ : state)
        runtime.Frame(kFrameSeconds);
    Report(state, renderer);
}
BENCHMARK(RaceFrame_Null)->Unit(benchmark::kMillisecond);

void EmptyFrame_Gl(benchmark::State& state) {
    Runtime runtime;
    SdlBackend* sdl = OpenWindow(runtime, state);
    if (!sdl)
        return;
    Node::Create("Camera").AddComponent<Camera>().clearFlags = CameraClearFlags::SolidColor;
    for (auto _ : state) {
        runtime.Frame(kFrameSeconds);
        sdl->Present(runtime);
        Renderer::Current()->backend().WaitIdle();  // count the raster work too
    }
    Report(state, *Renderer::Current());
}
BENCHMARK(EmptyFrame_Gl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine::bench
