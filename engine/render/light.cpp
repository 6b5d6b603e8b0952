#include "engine/render/light.hpp"

#include "engine/render/renderer.hpp"

namespace engine {

void Light::OnEnable() {
    if (Renderer* renderer = Renderer::Current())
        renderer->Add(*this);
}

void Light::OnDisable() {
    if (Renderer* renderer = Renderer::Current())
        renderer->Remove(*this);
}

}  // namespace engine
