/*
 * Turns simple solids into triangles appended to one mesh. Each shape computes its corner points
 * and passes them to Triangle together with a point inside the solid; Triangle alone decides the
 * winding and the normal, so the shapes needn't care which way round they list a face. Nothing
 * here recalculates the mesh's bounds: the caller does that after the last shape.
 */
#include "content/stages/prop_kit.hpp"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace content {
namespace {

using engine::Vector3;

// Positive yaw turns +z towards +x: at 90 degrees (0, 0, 1) becomes (1, 0, 0).
Vector3 Turn(const Vector3& v, float yaw) {
    const float a = yaw * engine::kDeg2Rad;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

}  // namespace

void PropKit::Triangle(Vector3 a, Vector3 b, Vector3 c, const Vector3& inside,
                       engine::Color color) {
    Vector3 normal = glm::cross(b - a, c - a);
    // A negative dot product means the normal points towards `inside`; swapping two corners
    // reverses the winding, and the normal is negated to match.
    if (glm::dot(normal, (a + b + c) / 3.0f - inside) < 0.0f) {
        std::swap(b, c);
        normal = -normal;
    }
    normal = engine::SafeNormalize(normal);
    // Read before the new vertices go in. Triangles share no vertices, which gives each face its
    // own normal and so the flat shading. The four vertex arrays must grow together, as the
    // indices address them all.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const Vector3& p : {a, b, c}) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(normal);
        mesh_.uv.emplace_back(0.5f, 0.5f);
        mesh_.colors.push_back(color);
    }
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void PropKit::Quad(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                   engine::Color color, const Vector3& normal) {
    // A quad has no inside, so a point behind its centre stands in for one. Only the side that
    // `normal` points to matters, not its exact direction.
    const Vector3 inside = (a + b + c + d) * 0.25f - normal;
    Triangle(a, b, c, inside, color);
    Triangle(a, c, d, inside, color);
}

void PropKit::Box(const Vector3& base, const Vector3& size, float yaw, engine::Color color) {
    const Vector3 half = size * 0.5f;
    std::array<Vector3, 8> p;
    // The bits of i choose the corner: 1 for +x, 2 for the top, 4 for +z. Corner 5 is thus +x,
    // bottom, +z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 local((i & 1 ? half.x : -half.x), (i & 2 ? size.y : 0.0f),
                            (i & 4 ? half.z : -half.z));
        p[static_cast<std::size_t>(i)] = base + Turn(local, yaw);
    }
    const Vector3 centre = base + Vector3(0.0f, half.y, 0.0f);
    // Faces by their corner indices; tops lighter than sides, as sun and sky light them.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 2, 6, 4},
                             {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}};
    for (const auto& f : faces) {
        const Vector3 inside = centre;
        Triangle(p[f[0]], p[f[1]], p[f[2]], inside, color);
        Triangle(p[f[0]], p[f[2]], p[f[3]], inside, color);
    }
}

void PropKit::Frustum(const Vector3& base, float radius, float topRadius, float height, int sides,
                      engine::Color color, float yaw) {
    const Vector3 top = base + Vector3(0.0f, height, 0.0f);
    // Below half height, where a cone still has width around the axis. No bottom face is made, so
    // the base should be hidden by the ground or by another shape.
    const Vector3 inside = base + Vector3(0.0f, height * 0.3f, 0.0f);
    std::vector<Vector3> low, high;
    for (int i = 0; i < sides; ++i) {
        const float a = (static_cast<float>(i) / static_cast<float>(sides)) * 360.0f + yaw;
        const Vector3 dir = Turn({0.0f, 0.0f, 1.0f}, a);
        low.push_back(base + dir * radius);
        high.push_back(top + dir * topRadius);
    }
    const engine::Color topColor = color * 1.08f;
    for (int i = 0; i < sides; ++i) {
        const auto j = static_cast<std::size_t>((i + 1) % sides);
        const auto k = static_cast<std::size_t>(i);
        // With a top radius of 0 the upper ring shrinks to one point, so one triangle per side is
        // enough and there is no lid.
        if (topRadius > 0.0f) {
            Triangle(low[k], low[j], high[j], inside, color);
            Triangle(low[k], high[j], high[k], inside, color);
            Triangle(top, high[k], high[j], inside, topColor);
        } else {
            Triangle(low[k], low[j], top, inside, color);
        }
    }
}

void PropKit::Log(const Vector3& center, float radius, float length, int sides, float yaw,
                  engine::Color color) {
    std::vector<Vector3> a, b;
    const Vector3 along = Turn({0.0f, 0.0f, length * 0.5f}, yaw);
    for (int i = 0; i < sides; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(sides) * 6.2831853f;
        const Vector3 ring = Turn({std::cos(t) * radius, std::sin(t) * radius, 0.0f}, yaw);
        a.push_back(center - along + ring);
        b.push_back(center + along + ring);
    }
    for (int i = 0; i < sides; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const auto j = static_cast<std::size_t>((i + 1) % sides);
        Triangle(a[k], a[j], b[j], center, color);
        Triangle(a[k], b[j], b[k], center, color);
        // The end caps are fans from point 0. The first and last steps are skipped because their
        // triangles would use point 0 twice; 8 sides give 6 triangles per cap.
        if (i > 0 && i + 1 < sides) {
            Triangle(a[0], a[k], a[j], center, color * 1.15f);
            Triangle(b[0], b[k], b[j], center, color * 1.15f);
        }
    }
}

void PropKit::Roof(const Vector3& base, const Vector3& size, float yaw, engine::Color color) {
    const Vector3 h = size * 0.5f;
    // Points 0 to 3 are the eaves and 4 and 5 the ends of the ridge, which runs along local z. The
    // underside stays open.
    const Vector3 p[6] = {
        base + Turn({-h.x, 0.0f, -h.z}, yaw),   base + Turn({h.x, 0.0f, -h.z}, yaw),
        base + Turn({h.x, 0.0f, h.z}, yaw),     base + Turn({-h.x, 0.0f, h.z}, yaw),
        base + Turn({0.0f, size.y, -h.z}, yaw), base + Turn({0.0f, size.y, h.z}, yaw)};
    const Vector3 inside = base + Vector3(0.0f, size.y * 0.3f, 0.0f);
    Triangle(p[0], p[3], p[5], inside, color);
    Triangle(p[0], p[5], p[4], inside, color);
    Triangle(p[1], p[4], p[5], inside, color);
    Triangle(p[1], p[5], p[2], inside, color);
    Triangle(p[0], p[4], p[1], inside, color * 0.85f);
    Triangle(p[3], p[2], p[5], inside, color * 0.85f);
}

void PropKit::Rock(const Vector3& center, const Vector3& radii, std::uint32_t seed,
                   engine::Color color) {
    Dice dice(seed);
    constexpr int kAround = 7, kRings = 4;
    std::vector<Vector3> points;
    for (int r = 0; r <= kRings; ++r) {
        const float v = static_cast<float>(r) / kRings * 3.14159265f;
        for (int s = 0; s < kAround; ++s) {
            const float u = static_cast<float>(s) / kAround * 6.2831853f;
            // All points of the first and last ring meet at a pole, so they keep a factor of 1;
            // separate bumps would tear the pole open.
            const float bump = r == 0 || r == kRings ? 1.0f : dice.Range(0.8f, 1.15f);
            points.push_back(center + Vector3(std::sin(v) * std::sin(u) * radii.x,
                                              std::cos(v) * radii.y,
                                              std::sin(v) * std::cos(u) * radii.z) *
                                          bump);
        }
    }
    const auto at = [&](int r, int s) {
        // The modulo joins the last column to the first.
        return points[static_cast<std::size_t>(r * kAround + (s % kAround))];
    };
    for (int r = 0; r < kRings; ++r) {
        const engine::Color shade = color * (1.1f - 0.08f * static_cast<float>(r));
        for (int s = 0; s < kAround; ++s) {
            // Next to a pole one of the two triangles has no area and is left out, which makes 42
            // triangles for a rock.
            if (r > 0)
                Triangle(at(r, s), at(r, s + 1), at(r + 1, s + 1), center, shade);
            if (r + 1 < kRings)
                Triangle(at(r, s), at(r + 1, s + 1), at(r + 1, s), center, shade);
        }
    }
}

}  // namespace content
