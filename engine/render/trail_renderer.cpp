#include "engine/render/trail_renderer.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

void TrailRenderer::Advance() {
    const float now = Time::time();
    std::size_t expired = 0;
    while (expired < points_.size() && now - points_[expired].laidAt >= time)
        ++expired;
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(expired));
    if (!emitting)
        return;
    const Vector3 here = node().position();
    const float minDistance2 = minVertexDistance * minVertexDistance;
    if (points_.empty() ||
        glm::dot(here - points_.back().position, here - points_.back().position) >= minDistance2) {
        points_.push_back({here, node().up(), now});
    }
}

void TrailRenderer::LateUpdate() {
    // A trail is only ever looked at: a renderer that draws no frames leaves it as it is.
    if (renderer_ && !renderer_->drawEachFrame)
        return;
    Advance();
}

void TrailRenderer::OnEnable() {
    renderer_ = runtime().service<Renderer>();
    if (renderer_)
        renderer_->Add(*this);
}

void TrailRenderer::OnDisable() {
    // Looked up again: at shutdown the renderer may already be gone.
    renderer_ = nullptr;
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Remove(*this);
}

}  // namespace engine
