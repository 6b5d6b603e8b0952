/*
 * Gathers textured triangles into batches for drawing, joining each addition to the last batch
 * while texture and clip rectangle stay the same.
 */
#include "engine/render/batch2d.hpp"

namespace engine {
namespace {

bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.softness == b.softness;
}

}  // namespace

// Looks only at the last batch, since joining an earlier one would break the back-to-front order.
// The reference holds until batches_ grows or is cleared.
DrawBatch2D& Batch2D::BatchFor(const std::shared_ptr<Texture>& texture, const ClipRect& clip) {
    if (batches_.empty() || batches_.back().texture != texture ||
        !SameClip(batches_.back().clip, clip)) {
        batches_.push_back({texture, clip, {}, {}});
    }
    return batches_.back();
}

void Batch2D::AddQuad(const std::shared_ptr<Texture>& texture, const ClipRect& clip,
                      const Vertex2D (&corners)[4]) {
    DrawBatch2D& batch = BatchFor(texture, clip);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), corners, corners + 4);
    // Splits the quad along its 0-2 diagonal. In a batch that already holds 8 vertices, base is 8
    // and the indices are 8, 9, 10, 8, 10, 11.
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        batch.indices.push_back(base + i);
}

void Batch2D::AddTriangles(const std::shared_ptr<Texture>& texture, const ClipRect& clip,
                           const std::vector<Vertex2D>& vertices,
                           const std::vector<std::uint32_t>& indices) {
    DrawBatch2D& batch = BatchFor(texture, clip);
    const auto base = static_cast<std::uint32_t>(batch.vertices.size());
    batch.vertices.insert(batch.vertices.end(), vertices.begin(), vertices.end());
    for (const std::uint32_t i : indices)
        batch.indices.push_back(base + i);
}

}  // namespace engine
