// The interface's CPU cost per frame, on the gallery screen (every widget kind, about a hundred
// widgets) at 1280x720, measured against baselines in the same run:
//   GalleryBatch          gathering, sorting and transforming the widgets into the 2D batch, with
//                         each widget's geometry cached (the usual frame);
//   GalleryBatchRebuilt   the same with every widget's geometry made again (a frame in which all
//                         of them changed);
//   RawBatch              the baseline: copying the same vertices into the batch with no
//                         toolkit work, the least any interface can cost;
//   GalleryFrame          a whole headless engine frame with the gallery: tweens, buttons,
//                         scroll view, layout and the batch;
//   PaintAtlas/1 and /2   painting every sprite of the game into the atlas at 1 and 2 pixels a
//                         unit (start-up).
// Counters per frame: drawCalls (batches handed to the renderer), widgets, vertices.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "content/sprites/game_atlas.hpp"
#include "content/sprites/ui_gallery.hpp"
#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/font.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"

namespace {

struct Gallery {
    Gallery() : ui(content::InstallGameInterface(runtime, engine::ui::FindDataDirectory())) {
        gallery = content::BuildUiGallery();
        runtime.RunFrames(3, 1.0 / 60.0);  // starts, first layout, glyphs made
    }
    engine::Runtime runtime;
    engine::ui::UiSystem& ui;
    content::UiGallery gallery;
};

void Report(benchmark::State& state, const engine::ui::UiSystem& ui) {
    state.counters["drawCalls"] = ui.stats().drawCalls;
    state.counters["widgets"] = ui.stats().widgets;
    state.counters["vertices"] = ui.stats().vertices;
}

void GalleryBatch(benchmark::State& state) {
    Gallery g;
    for (auto _ : state) {
        g.ui.Draw();
        benchmark::DoNotOptimize(g.ui.batch().batches().data());
    }
    Report(state, g.ui);
}
BENCHMARK(GalleryBatch);

void GalleryBatchRebuilt(benchmark::State& state) {
    Gallery g;
    const std::vector<engine::ui::Widget*> widgets =
        g.gallery.root->GetComponentsInChildren<engine::ui::Widget>();
    for (auto _ : state) {
        for (engine::ui::Widget* widget : widgets)
            widget->MarkChanged();
        g.ui.Draw();
        benchmark::DoNotOptimize(g.ui.batch().batches().data());
    }
    Report(state, g.ui);
}
BENCHMARK(GalleryBatchRebuilt);

void RawBatch(benchmark::State& state) {
    Gallery g;
    g.ui.Draw();
    const std::vector<engine::DrawBatch2D> frame = g.ui.batch().batches();
    engine::Batch2D batch;
    for (auto _ : state) {
        batch.Clear();
        for (const engine::DrawBatch2D& draw : frame)
            batch.AddTriangles(draw.texture, draw.clip, draw.vertices, draw.indices);
        benchmark::DoNotOptimize(batch.batches().data());
    }
    state.counters["drawCalls"] = static_cast<double>(batch.batches().size());
}
BENCHMARK(RawBatch);

void GalleryFrame(benchmark::State& state) {
    Gallery g;
    for (auto _ : state)
        g.runtime.Frame(1.0 / 60.0);
    Report(state, g.ui);
}
BENCHMARK(GalleryFrame);

void PaintAtlas(benchmark::State& state) {
    const auto ppu = static_cast<float>(state.range(0));
    for (auto _ : state) {
        auto atlas = std::make_shared<engine::ui::Atlas>(ppu > 1.5f ? 2048 : 1024, ppu);
        const engine::ui::InterfaceFonts fonts =
            engine::ui::LoadInterfaceFonts(engine::ui::FindDataDirectory(), atlas);
        content::PaintGameSprites(*atlas, fonts.bold.get());
        state.counters["atlasUsed"] = atlas->usage();
    }
}
BENCHMARK(PaintAtlas)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
