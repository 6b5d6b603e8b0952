#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/batch2d.hpp"
#include "engine/render/render_frame.hpp"

namespace engine {

/// A graphics API behind the renderer. The renderer culls, sorts and batches; the backend only
/// uploads and draws. Calls come in this order each frame: BeginFrame, DrawView for each camera
/// (render targets first), DrawOverlay, EndFrame.
class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    /// `width` x `height` is the screen's drawable size in pixels.
    virtual void BeginFrame(int width, int height) = 0;
    virtual void DrawView(const ViewFrame& view) = 0;
    /// The interface layer on top of everything, in screen pixels.
    virtual void DrawOverlay(const Batch2D& batch, int width, int height) = 0;
    virtual void EndFrame() = 0;
    /// Reads back the screen (`target` null) or a render target as RGBA, top row first.
    /// False when this backend cannot read pixels.
    virtual bool ReadPixels(const Texture* target, std::vector<std::uint8_t>& rgba, int& width,
                            int& height) = 0;
    /// Returns once everything submitted so far has been drawn (frame timing, benchmarks).
    virtual void WaitIdle() {}
    /// While on, the screen's views are drawn into a picture the backend keeps (and then onto
    /// the screen), so that ShowKeptPicture can show them again. Off by default.
    virtual void SetKeepPicture(bool /*keep*/) {}
    /// Puts the picture kept from an earlier frame's views on the screen instead of drawing
    /// them (call after BeginFrame); false when there is none of the screen's size.
    virtual bool ShowKeptPicture() { return false; }
    [[nodiscard]] const RenderStats& stats() const { return stats_; }

  protected:
    RenderStats stats_;
};

/// Draws nothing but counts what it was given the way a real backend draws it: the headless
/// game and tests of the renderer's sorting and batching.
class NullRenderBackend final : public RenderBackend {
  public:
    void BeginFrame(int width, int height) override;
    void DrawView(const ViewFrame& view) override;
    void DrawOverlay(const Batch2D& batch, int width, int height) override;
    void EndFrame() override {}
    bool ReadPixels(const Texture*, std::vector<std::uint8_t>&, int&, int&) override {
        return false;
    }
};

}  // namespace engine
