#include "engine/render/render_frame.hpp"

namespace engine {

void ViewFrame::Clear() {
    // Keeps the capacity: a view is refilled every frame.
    lights.clear();
    instances.clear();
    dynamicVertices.clear();
    dynamicIndices.clear();
    opaque.clear();
    transparent.clear();
    target.reset();
    skybox = nullptr;
    settings = nullptr;
    hasSun = false;
    motionBlur = false;
}

}  // namespace engine
