// One frame of the car shop at 1280x720, in the same run as the race frames: the garage with the
// chosen car on its turntable, the list's turning cars each drawn into its own picture, the
// header, footer and list interface. Compare its draw calls and time with StageRace_Gl's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "content/cars/show_car.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/offscreen_game.hpp"
#include "ui/footer_ui.hpp"
#include "ui/ui_manager.hpp"

namespace engine::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void ShopFrame_Gl(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<Runtime> game = OpenOffscreenRuntime(error);
    if (!game) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    Runtime& runtime = *game;
    SdlBackend* sdl = runtime.service<SdlBackend>();
    content::InstallCars(runtime);
    InstallPhysics(runtime);
    content::LoadIngameScene(runtime);
    runtime.RunFrames(6, kFrameSeconds);
    content::CloseOpenPopup();
    UIManager::instance()->footerUI->OnClickShop();
    Renderer& renderer = *Renderer::Current();
    const auto frame = [&] {
        runtime.Frame(kFrameSeconds);
        sdl->Present(runtime);
        renderer.backend().WaitIdle();  // count the raster work too
    };
    for (int i = 0; i < 60; ++i)
        frame();
    if (const char* shot = std::getenv("APEX_BENCH_SHOT"))
        renderer.SaveScreenshot(std::string(shot) + "_shop.png");
    for (auto _ : state)
        frame();
    state.counters["drawCalls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["objects"] = renderer.stats().instances;
}
BENCHMARK(ShopFrame_Gl)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace engine::bench
