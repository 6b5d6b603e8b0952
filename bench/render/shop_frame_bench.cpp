// One frame of the car shop at 1280x720, in the same run as the race frames: the garage with the
// chosen car on its turntable, the list's turning cars each drawn into its own picture, the
// header, footer and list interface. Compare its draw calls and time with StageRace_Gl's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "content/cars/show_car.hpp"
#include "content/scenes/scenes.hpp"
#include "content/sprites/game_atlas.hpp"
#include "engine/core/clock.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/platform/sdl_backend.hpp"
#include "engine/render/renderer.hpp"
#include "engine/store/database.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/font_library.hpp"
#include "ui/footer_ui.hpp"
#include "ui/popup_base.hpp"
#include "ui/ui_manager.hpp"

namespace engine::bench {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

void ShopFrame_Gl(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Runtime runtime(7);
    runtime.SetClock(std::make_unique<FakeClock>(*DateTime::FromCivil(2026, 12, 25, 10, 0)));
    auto& database = runtime.AddService<Database>();
    runtime.AddService<KeyValueStore>(database);
    SdlWindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.frameCap = FrameCap::Uncapped;
    std::string error;
    SdlBackend* sdl = InstallSdlBackend(runtime, options, error);
    if (!sdl) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    content::InstallCars(runtime);
    InstallPhysics(runtime);
    content::InstallGameInterface(runtime, ui::FindDataDirectory());
    content::RegisterScenes(runtime);
    runtime.scenes().LoadSceneNow("Ingame");
    runtime.RunFrames(6, kFrameSeconds);
    if (PopupBase* popup = UIManager::instance()->currentPopup.get())
        popup->OnClickClose();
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
