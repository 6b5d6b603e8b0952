#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/batch2d.hpp"
#include "engine/render/render_frame.hpp"

namespace engine {

/// A fingerprint of what a frame's views draw: cameras, draw lists and instances, lights, the
/// dynamic geometry, the materials' values and the meshes' and textures' revisions, and the
/// scene's fog and ambient light. Two frames with the same signature draw the same 3D picture,
/// so a renderer may show the last one again (Renderer::reuseStillPicture).
[[nodiscard]] std::uint64_t ViewSignature(const std::vector<ViewFrame>& views, std::size_t count,
                                          int screenWidth, int screenHeight);

/// A fingerprint of the interface layer: its batches' textures (and their revisions), clip
/// rectangles, vertices and indices.
[[nodiscard]] std::uint64_t OverlaySignature(const Batch2D& batch);

}  // namespace engine
