/*
 * Counts the work of a frame without drawing it. BeginFrame clears the statistics, then DrawView
 * and DrawOverlay add to them, so the totals cover everything since the last BeginFrame.
 */
#include "engine/render/render_backend.hpp"

namespace engine {
namespace {

int TrianglesOf(const DrawCommand& draw) {
    // A command without a mesh carries its own index count. With a mesh, the submesh triangles are
    // multiplied by the instances: 36 indices drawn 10 times give 120.
    if (!draw.mesh)
        return static_cast<int>(draw.indexCount / 3);
    return static_cast<int>(draw.mesh->GetSubMesh(draw.submesh).indexCount / 3 *
                            draw.instanceCount);
}

}  // namespace

void NullRenderBackend::BeginFrame(int, int) {
    stats_ = {};
}

void NullRenderBackend::DrawView(const ViewFrame& view) {
    ++stats_.views;
    // The same calls the GL backend makes: the sky, every command, the motion-blur pass.
    if (view.clearFlags == CameraClearFlags::Skybox && view.skybox)
        ++stats_.drawCalls;
    for (const auto* list : {&view.opaque, &view.transparent}) {
        for (const DrawCommand& draw : *list) {
            ++stats_.drawCalls;
            stats_.triangles += TrianglesOf(draw);
            stats_.instances += static_cast<int>(draw.instanceCount);
        }
    }
    if (view.motionBlur)
        ++stats_.drawCalls;
}

void NullRenderBackend::DrawOverlay(const Batch2D& batch, int, int) {
    // Overlay batches add calls and triangles but leave views and instances alone.
    for (const DrawBatch2D& draw : batch.batches()) {
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(draw.indices.size() / 3);
    }
}

}  // namespace engine
