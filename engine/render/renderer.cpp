/*
 * Keeps lists of the cameras, meshes, lights, particle systems and trails to draw, and turns them
 * into backend calls. Render sorts the cameras, has the ViewBuilder fill one ViewFrame for each,
 * and submits those views and then the interface between BeginFrame and EndFrame. When still
 * pictures may be reused, signatures of the views and interface decide whether the views need
 * drawing again. The lists hold plain pointers, so a component must be removed before it is
 * destroyed.
 */
#include "engine/render/renderer.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/log.hpp"
#include "engine/core/node.hpp"
#include "engine/render/png.hpp"
#include "engine/render/view_builder.hpp"
#include "engine/render/view_signature.hpp"

namespace engine {

// State carried between frames. The views keep their buffers for reuse, and the vector does not
// shrink when cameras go, so entries past the current camera count are stale and must not be read.
struct Renderer::Impl {
    ViewBuilder builder;
    std::vector<ViewFrame> views;
    std::vector<Camera*> order;
    std::unordered_map<std::int64_t, Matrix4> previousViewProjection;  // by camera instance id
    std::uint64_t lastSignature = 0;  // of the views last drawn or shown
    std::uint64_t lastOverlay = 0;    // of the interface last drawn
};

namespace {

// Adding an item twice has no effect, so it is not drawn twice and a single Remove is enough.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end())
        list.push_back(&item);
}

// Fills the gap with the last item instead of shifting the rest: removing B from A, B, C, D leaves
// A, D, C. List order is therefore not registration order. An absent item is ignored.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    const auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) {
        *it = list.back();
        list.pop_back();
    }
}

}  // namespace

Renderer::Renderer(Runtime& runtime, std::unique_ptr<RenderBackend> backend)
    : runtime_(runtime),
      backend_(backend ? std::move(backend) : std::make_unique<NullRenderBackend>()),
      impl_(std::make_unique<Impl>()) {}

// Defaulted here because Impl must be a complete type where impl_ is destroyed.
Renderer::~Renderer() = default;

Renderer* Renderer::Current() {
    return Of(Runtime::current());
}

// Null when the runtime has no renderer installed.
Renderer* Renderer::Of(const Runtime& runtime) {
    return runtime.service<Renderer>();
}

// With drawEachFrame off, nothing is drawn until Render is called directly.
void Renderer::EndFrame() {
    if (drawEachFrame)
        Render();
}

void Renderer::Render() {
    backend_->BeginFrame(screenWidth_, screenHeight_);
    // Render targets first (the interface shows them this frame), then by depth.
    auto& order = impl_->order;
    order.clear();
    for (Camera* camera : cameras_) {
        if (!camera->destroyPending())
            order.push_back(camera);
    }
    // A target camera at depth 5 and screen cameras at 0 and -1 draw as 5, -1, 0. Equal depths
    // keep their order in cameras_.
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
        const bool aTarget = a->targetTexture != nullptr, bTarget = b->targetTexture != nullptr;
        if (aTarget != bTarget)
            return aTarget;
        return a->depth < b->depth;
    });
    if (impl_->views.size() < order.size())
        impl_->views.resize(order.size());
    const SceneLists scene{&renderers_, &lights_, &particleSystems_, &trails_,
                           &RenderSettings::Of(runtime_)};
    for (std::size_t i = 0; i < order.size(); ++i) {
        Camera& camera = *order[i];
        ViewFrame& view = impl_->views[i];
        impl_->builder.Build(camera, scene, view);
        const Matrix4 viewProjection = view.projection * view.view;
        // try_emplace stores the matrix only for a camera not seen before, whose previous and
        // current matrices are then equal, so its first frame shows no camera motion. The old
        // value must be copied into the view before it is overwritten.
        const auto [previous, fresh] =
            impl_->previousViewProjection.try_emplace(camera.instanceId(), viewProjection);
        view.previousViewProjection = previous->second;
        previous->second = viewProjection;
    }
    // Set before any view is drawn, so that the backend can keep this frame's picture for a later
    // one.
    backend_->SetKeepPicture(reuseStillPicture);
    bool shown = false;
    pictureChanged_ = true;
    if (reuseStillPicture) {
        const std::uint64_t signature =
            ViewSignature(impl_->views, order.size(), screenWidth_, screenHeight_);
        const std::uint64_t overlay = OverlaySignature(batch2D_);
        // The kept picture is requested only if the views match the last ones; if the backend has
        // none, shown stays false and the views are drawn. This comparison must precede the update
        // of lastSignature.
        shown = signature == impl_->lastSignature && backend_->ShowKeptPicture();
        pictureChanged_ = signature != impl_->lastSignature || overlay != impl_->lastOverlay;
        impl_->lastSignature = signature;
        impl_->lastOverlay = overlay;
    }
    // A reused picture skips all views, render targets included. The interface is still drawn
    // every time, so a change in it alone leaves the views reusable but sets pictureChanged_.
    for (std::size_t i = 0; i < order.size() && !shown; ++i)
        backend_->DrawView(impl_->views[i]);
    backend_->DrawOverlay(batch2D_, screenWidth_, screenHeight_);
    backend_->EndFrame();
}

// Clamped to 1 x 1, so a window reporting 0 x 0 still gives a valid size. It takes effect at the
// next Render.
void Renderer::SetScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// Null when the backend cannot read pixels, which SaveScreenshot reports as a failure.
std::shared_ptr<Texture> Renderer::ReadScreen() {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (!backend_->ReadPixels(nullptr, pixels, width, height))
        return nullptr;
    auto texture = std::make_shared<Texture>(width, height, "screen");
    texture->pixels() = std::move(pixels);
    return texture;
}

std::shared_ptr<Texture> Renderer::ReadTexture(const Texture& renderTarget) {
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
    if (!backend_->ReadPixels(&renderTarget, pixels, width, height))
        return nullptr;
    auto texture = std::make_shared<Texture>(width, height, renderTarget.name());
    texture->pixels() = std::move(pixels);
    return texture;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    const std::shared_ptr<Texture> screen = ReadScreen();
    if (!screen) {
        Log::Error("screenshot: this renderer draws no pixels (headless); nothing written to " +
                   path);
        return false;
    }
    return WritePng(*screen, path);
}

void Renderer::Add(Camera& camera) {
    AddOnce(cameras_, camera);
}
void Renderer::Remove(Camera& camera) {
    RemoveFrom(cameras_, camera);
    // Forgets the old matrix, so a camera added again later does not blur from where it was when
    // removed.
    impl_->previousViewProjection.erase(camera.instanceId());
}
void Renderer::Add(MeshRenderer& renderer) {
    AddOnce(renderers_, renderer);
}
void Renderer::Remove(MeshRenderer& renderer) {
    RemoveFrom(renderers_, renderer);
}
void Renderer::Add(Light& light) {
    AddOnce(lights_, light);
}
void Renderer::Remove(Light& light) {
    RemoveFrom(lights_, light);
}
void Renderer::Add(ParticleSystem& system) {
    AddOnce(particleSystems_, system);
}
void Renderer::Remove(ParticleSystem& system) {
    RemoveFrom(particleSystems_, system);
}
void Renderer::Add(TrailRenderer& trail) {
    AddOnce(trails_, trail);
}
void Renderer::Remove(TrailRenderer& trail) {
    RemoveFrom(trails_, trail);
}

// Null selects the backend that draws nothing. The registered components stay listed, so the new
// backend receives them at the next Render.
void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

// Calling this again keeps the existing renderer and its lists. A null backend then leaves the
// current one in place, whereas SetBackend would replace it with the null backend.
Renderer& InstallRenderer(Runtime& runtime, std::unique_ptr<RenderBackend> backend) {
    if (Renderer* existing = runtime.service<Renderer>()) {
        if (backend)
            existing->SetBackend(std::move(backend));
        return *existing;
    }
    Renderer& renderer = runtime.AddService<Renderer>(runtime, std::move(backend));
    runtime.AddSystem(renderer, 300);
    return renderer;
}

}  // namespace engine
