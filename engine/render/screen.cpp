/*
 * Answers the size queries from the renderer of the given or the current runtime, falling back to
 * 1280 x 720, the sizes Renderer itself starts with, when either is absent.
 */
#include "engine/render/screen.hpp"

#include "engine/core/runtime.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

int Screen::width() {
    return Runtime::exists() ? width(Runtime::current()) : 1280;
}

int Screen::height() {
    return Runtime::exists() ? height(Runtime::current()) : 720;
}

int Screen::width(const Runtime& runtime) {
    const Renderer* renderer = Renderer::Of(runtime);
    return renderer ? renderer->screenWidth() : 1280;
}

int Screen::height(const Runtime& runtime) {
    const Renderer* renderer = Renderer::Of(runtime);
    return renderer ? renderer->screenHeight() : 720;
}

}  // namespace engine
