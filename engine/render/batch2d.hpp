#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"

namespace engine {

/// One corner of a 2D quad, in screen pixels (origin at the top-left, y down).
struct Vertex2D {
    Vector2 position;
    Vector2 uv;          ///< texture coordinates, (0,0) top-left of the texture
    std::uint32_t rgba;  ///< tint, multiplied with the texture; 0xRRGGBBAA
};

/// A clip rectangle in screen pixels with soft edges: alpha falls to 0 over `softness` pixels
/// inside each edge. A rectangle with width or height <= 0 means "no clipping".
struct ClipRect {
    float x = 0, y = 0, width = 0, height = 0;
    Vector2 softness{0.0f};
    [[nodiscard]] bool enabled() const { return width > 0 && height > 0; }
};

/// Triangles that share one texture and clip rectangle: one draw call.
struct DrawBatch2D {
    std::shared_ptr<Texture> texture;  ///< null draws untextured (white)
    ClipRect clip;
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;  ///< into `vertices`, three per triangle
};

/// The interface layer drawn on top of the 3D frame. The UI toolkit fills it each frame, in
/// back-to-front order; the renderer draws the batches in order with alpha blending. Consecutive
/// quads with the same texture and clip share a batch.
class Batch2D {
  public:
    void Clear() { batches_.clear(); }
    /// Adds a quad (corners clockwise from top-left) to the current batch, starting a new batch
    /// when texture or clip differ from the last one.
    void AddQuad(const std::shared_ptr<Texture>& texture, const ClipRect& clip,
                 const Vertex2D (&corners)[4]);
    /// Adds arbitrary triangles (radial fills, soft shapes).
    void AddTriangles(const std::shared_ptr<Texture>& texture, const ClipRect& clip,
                      const std::vector<Vertex2D>& vertices,
                      const std::vector<std::uint32_t>& indices);
    [[nodiscard]] const std::vector<DrawBatch2D>& batches() const { return batches_; }

  private:
    DrawBatch2D& BatchFor(const std::shared_ptr<Texture>& texture, const ClipRect& clip);
    std::vector<DrawBatch2D> batches_;
};

}  // namespace engine
