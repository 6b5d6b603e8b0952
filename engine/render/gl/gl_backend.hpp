#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.hpp"

namespace engine {

/// The OpenGL 3.3 core backend. Needs a current GL context (the platform layer makes one);
/// returns null with the reason in `error` when the context is too old or a shader fails.
[[nodiscard]] std::unique_ptr<RenderBackend> CreateGlBackend(std::string* error = nullptr);

}  // namespace engine
