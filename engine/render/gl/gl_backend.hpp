#pragma once

#include <memory>
#include <string>

#include "engine/render/render_backend.hpp"

namespace engine {

/// How the screen's views are smoothed.
enum class ScreenMultisampling {
    Own,      ///< drawn into the backend's own multisampled target and resolved into the screen
    ByScreen  ///< drawn straight into the screen, which the platform smooths or not (a browser
              ///< canvas, which WebGL cannot resolve into)
};

/// The OpenGL 3.3 core backend. Needs a current GL context (the platform layer makes one);
/// returns null with the reason in `error` when the context is too old or a shader fails.
[[nodiscard]] std::unique_ptr<RenderBackend> CreateGlBackend(
    std::string* error = nullptr, ScreenMultisampling multisampling = ScreenMultisampling::Own);

}  // namespace engine
