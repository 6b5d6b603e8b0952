#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.hpp"
#include "engine/render/batch2d.hpp"
#include "engine/render/render_backend.hpp"
#include "engine/render/render_frame.hpp"

namespace engine {

class Runtime;

class MeshRenderer;
class ParticleSystem;
class TrailRenderer;

/// The render module: a Runtime service and the system that draws each frame at EndFrame.
/// It keeps the enabled cameras, renderers, lights, particle systems and trails (they register
/// themselves when enabled, so install the renderer before building scenes), culls and sorts
/// them per camera into a ViewFrame, and hands the frames, then the interface layer, to its
/// backend.
class Renderer final : public System {
  public:
    Renderer(Runtime& runtime, std::unique_ptr<RenderBackend> backend);
    ~Renderer() override;

    /// The current runtime's renderer, or null when none is installed.
    [[nodiscard]] static Renderer* Current();
    [[nodiscard]] static Renderer* Of(const Runtime& runtime);

    /// EndFrame draws the frame; off for a run that shows no picture (headless play), where
    /// culling and sorting every camera's view would be wasted. Render still draws on request.
    bool drawEachFrame = true;
    /// Set by a window that idles: while on, a frame whose 3D views come out the same as the
    /// last one's (ViewSignature) shows the picture the backend kept of them, and only the
    /// interface is drawn anew over it.
    bool reuseStillPicture = false;
    /// While reusing: whether the last frame drawn looked different from the one before it (its
    /// 3D views or its interface), so a window can tell a still screen from a moving one
    /// whatever moves it. Always true while not reusing.
    [[nodiscard]] bool pictureChanged() const { return pictureChanged_; }

    void EndFrame() override;
    /// Draws a frame now (EndFrame does this every frame unless `drawEachFrame` is off).
    void Render();

    /// The interface layer drawn over the 3D frame; the UI toolkit refills it every frame
    /// before the renderer's EndFrame.
    [[nodiscard]] Batch2D& batch2D() { return batch2D_; }
    void SetScreenSize(int width, int height);
    [[nodiscard]] int screenWidth() const { return screenWidth_; }
    [[nodiscard]] int screenHeight() const { return screenHeight_; }
    [[nodiscard]] RenderBackend& backend() { return *backend_; }
    /// Draws with `backend` from the next frame on (null: the null backend).
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    /// Counts of the last frame drawn.
    [[nodiscard]] const RenderStats& stats() const { return backend_->stats(); }

    /// Reads back the last frame (or a render target) as an RGBA texture; null when the backend
    /// cannot read pixels.
    [[nodiscard]] std::shared_ptr<Texture> ReadScreen();
    [[nodiscard]] std::shared_ptr<Texture> ReadTexture(const Texture& renderTarget);
    /// Writes the last frame drawn to a PNG file; false (with a logged reason) when it cannot.
    bool SaveScreenshot(const std::string& path);

    // Registration by the components themselves.
    void Add(Camera& camera);
    void Remove(Camera& camera);
    void Add(MeshRenderer& renderer);
    void Remove(MeshRenderer& renderer);
    void Add(Light& light);
    void Remove(Light& light);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);
    [[nodiscard]] const std::vector<Camera*>& cameras() const { return cameras_; }
    [[nodiscard]] const std::vector<Light*>& lights() const { return lights_; }

  private:
    struct Impl;

    Runtime& runtime_;
    std::unique_ptr<RenderBackend> backend_;
    std::unique_ptr<Impl> impl_;
    Batch2D batch2D_;
    int screenWidth_ = 1280;
    int screenHeight_ = 720;
    bool pictureChanged_ = true;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<TrailRenderer*> trails_;
};

/// Adds the renderer to the runtime (service and system at order 300). Without a backend it
/// draws with the null backend (headless). When the runtime has a renderer already, that one
/// stays (with everything registered to it) and draws with `backend` from now on, if given.
Renderer& InstallRenderer(Runtime& runtime, std::unique_ptr<RenderBackend> backend = {});

}  // namespace engine
