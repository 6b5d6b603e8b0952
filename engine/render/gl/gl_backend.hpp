#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/render_backend.hpp"

namespace engine {

/// How the screen's views are smoothed.
enum class ScreenMultisampling {
    Own,  ///< drawn into the backend's own multisampled target and resolved into the screen
    /// Resolved into the backend's own single-sampled picture, which is then copied into the
    /// screen: for a browser canvas, which WebGL cannot resolve into (their formats differ).
    ThroughPicture
};

/// The OpenGL 3.3 core backend. Needs a current GL context (the platform layer makes one);
/// returns null with the reason in `error` when the context is too old or a shader fails.
/// `device` names the GPU where GL_RENDERER hides it (a browser's reads "WebKit WebGL"); empty:
/// GL_RENDERER's name. It chooses the sample count (see ScreenSampleCount).
[[nodiscard]] std::unique_ptr<RenderBackend> CreateGlBackend(
    std::string* error = nullptr, ScreenMultisampling multisampling = ScreenMultisampling::Own,
    std::string_view device = {});

}  // namespace engine
