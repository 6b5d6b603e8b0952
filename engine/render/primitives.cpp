/*
 * Builds box, plane, cylinder and sphere meshes by appending matching positions, normals, uv and
 * uv2 for each vertex, then indices that refer to them. Each builder fills a new mesh and calls
 * MarkChanged once its arrays are complete. Triangles share one winding throughout: for indices p,
 * q, r the cross product (q - p) x (r - p) points out of the surface, so new geometry must keep
 * that order to face the same way. Counts that are too small are raised to the least that still
 * gives a surface.
 */
#include "engine/render/primitives.hpp"

#include <cmath>

namespace engine::primitives {
namespace {

constexpr float kTau = 6.28318530718f;

/// Adds a quad a-b-c-d, listed counter-clockwise seen from the front, with one normal.
void AddQuad(Mesh& mesh, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
             const Vector3& normal) {
    // Taken before the insert, so it is the index of a. For the second face of a box it is 4, and
    // the indices become 4, 6, 5 and 4, 7, 6.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.normals.insert(mesh.normals.end(), 4, normal);
    // v is 1 along the a-b edge and 0 along d-c, so v runs downwards on the side faces of a box.
    const Vector2 uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    mesh.uv.insert(mesh.uv.end(), uvs, uvs + 4);
    mesh.uv2.insert(mesh.uv2.end(), uvs, uvs + 4);
    // The corners arrive counter-clockwise, and this order reverses them into the winding the
    // other shapes use.
    for (const std::uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u})
        mesh.indices.push_back(base + i);
}

}  // namespace

std::shared_ptr<Mesh> Box(const Vector3& size) {
    auto mesh = std::make_shared<Mesh>("Box");
    // Corners lie at plus and minus half the size, which centres the box. Faces share no vertices,
    // because each corner needs a different normal on each of its three faces.
    const Vector3 h = size * 0.5f;
    // Each face seen from outside: lower-left, lower-right, upper-right, upper-left.
    AddQuad(*mesh, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
            {0, 0, -1});
    AddQuad(*mesh, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z},
            {0, 0, 1});
    AddQuad(*mesh, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z},
            {1, 0, 0});
    AddQuad(*mesh, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z},
            {-1, 0, 0});
    AddQuad(*mesh, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z},
            {0, 1, 0});
    AddQuad(*mesh, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, -h.y, -h.z}, {-h.x, -h.y, -h.z},
            {0, -1, 0});
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Plane(float width, float depth, int divisions) {
    auto mesh = std::make_shared<Mesh>("Plane");
    // At least one division, since n divides the grid coordinates below. With n = 2 there are 3 x
    // 3 shared vertices and 8 triangles.
    const int n = std::max(1, divisions);
    for (int z = 0; z <= n; ++z) {
        for (int x = 0; x <= n; ++x) {
            const Vector2 t{static_cast<float>(x) / n, static_cast<float>(z) / n};
            mesh->positions.push_back({(t.x - 0.5f) * width, 0.0f, (t.y - 0.5f) * depth});
            mesh->normals.push_back(kUp);
            mesh->uv.push_back(t);
            mesh->uv2.push_back(t);
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(n); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(n); ++x) {
            // Corners of one cell: b is one step along x, d one step along z, c both. With n = 2,
            // row is 3, and the cell at z = 1, x = 0 gets a = 3, b = 4, c = 7, d = 6.
            const std::uint32_t a = z * row + x, b = a + 1, c = a + row + 1, d = a + row;
            mesh->indices.insert(mesh->indices.end(), {a, d, c, a, c, b});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

// Each segment adds its own 10 vertices, four for the tread and three for each cap, and 4
// triangles; the default 16 segments give 160 vertices and 64 triangles. The caps cannot reuse
// tread vertices because their normals point along x.
std::shared_ptr<Mesh> Cylinder(float radius, float width, int segments) {
    auto mesh = std::make_shared<Mesh>("Cylinder");
    const int n = std::max(3, segments);
    const float hx = width * 0.5f;
    for (int i = 0; i < n; ++i) {
        const float a0 = kTau * static_cast<float>(i) / n;
        const float a1 = kTau * static_cast<float>(i + 1) / n;
        const Vector3 r0{0.0f, std::cos(a0), std::sin(a0)};
        const Vector3 r1{0.0f, std::cos(a1), std::sin(a1)};
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        // Tread: smooth normals pointing out.
        mesh->positions.insert(mesh->positions.end(),
                               {Vector3(-hx, 0, 0) + r0 * radius, Vector3(hx, 0, 0) + r0 * radius,
                                Vector3(hx, 0, 0) + r1 * radius, Vector3(-hx, 0, 0) + r1 * radius});
        // Neighbouring segments compute the same radial normal at their common edge, so the tread
        // shades smoothly although its vertices are duplicated.
        mesh->normals.insert(mesh->normals.end(), {r0, r0, r1, r1});
        const float u0 = static_cast<float>(i) / n, u1 = static_cast<float>(i + 1) / n;
        for (const Vector2 t : {Vector2(u0, 0), Vector2(u0, 1), Vector2(u1, 1), Vector2(u1, 0)}) {
            mesh->uv.push_back(t);
            mesh->uv2.push_back(t);
        }
        mesh->indices.insert(mesh->indices.end(),
                             {base, base + 2, base + 1, base, base + 3, base + 2});
        // Caps: a fan slice on each side.
        for (const float side : {-1.0f, 1.0f}) {
            const auto cap = static_cast<std::uint32_t>(mesh->positions.size());
            const Vector3 centre{side * hx, 0.0f, 0.0f};
            mesh->positions.insert(mesh->positions.end(),
                                   {centre, centre + r0 * radius, centre + r1 * radius});
            mesh->normals.insert(mesh->normals.end(), 3, Vector3(side, 0.0f, 0.0f));
            for (const Vector3& r : {Vector3(0.0f), r0, r1}) {
                // Maps the unit circle into the 0..1 square whatever the radius: the centre gets
                // (0.5, 0.5), and the rim point at y = 1, z = 0 gets (0.5, 1).
                const Vector2 t{0.5f + r.z * 0.5f, 0.5f + r.y * 0.5f};
                mesh->uv.push_back(t);
                mesh->uv2.push_back(t);
            }
            // The two caps face opposite ways, so the -x one swaps its rim vertices to keep its
            // front outside.
            if (side > 0.0f)
                mesh->indices.insert(mesh->indices.end(), {cap, cap + 1, cap + 2});
            else
                mesh->indices.insert(mesh->indices.end(), {cap, cap + 2, cap + 1});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>("Sphere");
    // One ring would join the two poles directly and enclose nothing, hence the minimum of 2.
    const int n = std::max(3, segments), m = std::max(2, rings);
    for (int r = 0; r <= m; ++r) {
        const float v = static_cast<float>(r) / m;
        const float polar = v * kTau * 0.5f;
        // Runs to n inclusive: the last column repeats the first one's positions with u = 1, so
        // the texture does not run backwards across the seam. The defaults give 17 x 9 = 153
        // vertices.
        for (int s = 0; s <= n; ++s) {
            const float u = static_cast<float>(s) / n;
            const float azimuth = u * kTau;
            const Vector3 normal{std::sin(polar) * std::sin(azimuth), std::cos(polar),
                                 std::sin(polar) * std::cos(azimuth)};
            mesh->positions.push_back(normal * radius);
            mesh->normals.push_back(normal);
            mesh->uv.push_back({u, v});
            mesh->uv2.push_back({u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(m); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(n); ++s) {
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row + 1, d = a + row;
            // At the +y pole a and b coincide, and at the -y pole c and d do, so one triangle of
            // each cell there collapses to no area and the other closes the cap.
            mesh->indices.insert(mesh->indices.end(), {a, c, b, a, d, c});
        }
    }
    mesh->MarkChanged();
    return mesh;
}

}  // namespace engine::primitives
