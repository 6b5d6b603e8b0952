/*
 * Casts rays against a triangle mesh, using a grid over the x-z plane to narrow down the
 * candidates. The constructor scales the corners, drops triangles without area and files the rest
 * by their x-z bounds. Raycast visits the cells under the segment and keeps the nearest front-side
 * hit.
 */
#include "engine/physics/detail/triangle_grid.hpp"

#include "engine/physics/collider.hpp"

namespace engine::detail {

TriangleGrid::TriangleGrid(const TriangleMesh& mesh, const Vector3& scale) {
    const std::size_t count = mesh.indices.size() / 3;
    triangles_.reserve(count);
    std::vector<PlaneBox> bounds;
    bounds.reserve(count);
    for (std::size_t t = 0; t < count; ++t) {
        Triangle triangle;
        for (std::size_t i = 0; i < 3; ++i)
            triangle.corner[i] = mesh.vertices[mesh.indices[t * 3 + i]] * scale;
        const Vector3* c = triangle.corner;
        // Left at full length (twice the area). The corner order decides which side is the front.
        triangle.normal = glm::cross(c[1] - c[0], c[2] - c[0]);
        if (glm::dot(triangle.normal, triangle.normal) == 0.0f)
            continue;  // no area: no ray can hit it
        const Vector2 a(c[0].x, c[0].z), b(c[1].x, c[1].z), d(c[2].x, c[2].z);
        triangle.bounds = {glm::min(glm::min(a, b), d), glm::max(glm::max(a, b), d)};
        triangles_.push_back(triangle);
        // Pushed in step with triangles_, because the grid hands back indices into this list that
        // Raycast uses on triangles_.
        bounds.push_back(triangle.bounds);
    }
    cells_ = PlaneGrid(bounds);
}

bool TriangleGrid::Raycast(const Vector3& from, const Vector3& to, Hit& hit) const {
    const PlaneBox box{glm::min(Vector2(from.x, from.z), Vector2(to.x, to.z)),
                       glm::max(Vector2(from.x, from.z), Vector2(to.x, to.z))};
    bool found = false;
    cells_.ForEach(box, [&](std::uint32_t index) {
        const Triangle& triangle = triangles_[index];
        // Cells are coarser than triangles' bounds, so this cheap test comes before the plane
        // test.
        if (triangle.bounds.hi.x < box.lo.x || triangle.bounds.lo.x > box.hi.x ||
            triangle.bounds.hi.y < box.lo.y || triangle.bounds.lo.y > box.hi.y)
            return;
        const Vector3* c = triangle.corner;
        const Vector3& normal = triangle.normal;
        // From the front side to the back side, nearer than the best so far.
        const float above = glm::dot(from - c[0], normal);
        const float below = glm::dot(to - c[0], normal);
        if (!(above > 0.0f && below < 0.0f))
            return;
        // The normal's length cancels out: above = 3 and below = -1 put the hit at 3 / 4 of the
        // segment.
        const float fraction = above / (above - below);
        // hit.fraction is also an input: the caller's starting value limits the range, and each
        // hit found tightens it.
        if (fraction >= hit.fraction)
            return;
        // Inside all three edges, with a little slack so a ray down a shared edge cannot slip
        // between its two triangles.
        const Vector3 at = from + (to - from) * fraction;
        // Scaled by the squared normal because the edge products grow the same way, which makes
        // the slack relative to the triangle's size.
        const float slack = -1e-4f * glm::dot(normal, normal);
        if (glm::dot(glm::cross(c[1] - c[0], at - c[0]), normal) < slack ||
            glm::dot(glm::cross(c[2] - c[1], at - c[1]), normal) < slack ||
            glm::dot(glm::cross(c[0] - c[2], at - c[2]), normal) < slack)
            return;
        hit.fraction = fraction;
        hit.normal = glm::normalize(normal);
        found = true;
    });
    return found;
}

}  // namespace engine::detail
