/*
 * Keeps a light registered with the Renderer service while it is enabled, and does nothing when no
 * such service exists.
 */
#include "engine/render/light.hpp"

#include "engine/render/renderer.hpp"

namespace engine {

void Light::OnEnable() {
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Add(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = runtime().service<Renderer>())
        renderer->Remove(*this);
}

}  // namespace engine
