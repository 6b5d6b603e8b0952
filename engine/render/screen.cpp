#include "engine/render/screen.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

int Screen::width() {
    const Renderer* renderer = Runtime::exists() ? Renderer::Current() : nullptr;
    return renderer ? renderer->screenWidth() : 1280;
}

int Screen::height() {
    const Renderer* renderer = Runtime::exists() ? Renderer::Current() : nullptr;
    return renderer ? renderer->screenHeight() : 720;
}

}  // namespace engine
