#pragma once

#include <memory>

#include "engine/render/texture.hpp"
#include "engine/render/texture_cache.hpp"

namespace content {

/// The painted surfaces of the stages, tiling, mipmapped, 256 pixels a side. They are
/// detail textures: their brightness is around 1 so the vertex colours keep their hue.
enum class Surface { Tarmac, Sand, Grass, Water, Concrete };

/// The surface's texture, painted once per process (or read from `cache`).
[[nodiscard]] std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface);
/// Paints through `cache` instead of the process-wide one (tests).
[[nodiscard]] std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface,
                                                              engine::TextureCache& cache);

/// The process-wide cache of generated art, in the user's cache folder.
[[nodiscard]] engine::TextureCache& ArtCache();

}  // namespace content
