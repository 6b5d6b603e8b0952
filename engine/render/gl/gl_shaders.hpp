#pragma once

namespace engine::gl {

// GLSL sources of the built-in programs. They use only what OpenGL ES 3.0 also has; the backend
// puts the version line (and ES precision) in front.

/// Shared by the lit and unlit mesh programs: vertex layout, instancing, fog.
extern const char* const kMeshVertex;
extern const char* const kStandardFragment;
extern const char* const kUnlitFragment;
/// Particles and trails: world-space vertices with a colour, camera-facing or flat.
extern const char* const kDynamicVertex;
extern const char* const kDynamicFragment;
/// A full-screen triangle whose rays look into the sky.
extern const char* const kFullscreenVertex;
extern const char* const kSkyFragment;
extern const char* const kMotionBlurFragment;
/// The interface layer in screen pixels with soft clip rectangles.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace engine::gl
