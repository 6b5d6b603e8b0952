#include "engine/physics/detail/ground_triangles.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

// How far outside an edge a ray may pass and still count as inside, metres: seams between
// neighbouring triangles then overlap a little instead of leaving a gap a wheel could drop
// through (a float's step at two kilometres is 0.1 mm).
constexpr float kEdgeTolerance = 5e-4f;

// A cell's width in typical triangles' widths: a short ray reads a cell or two, each holding
// a few triangles of each mesh under it.
constexpr float kTrianglesPerCell = 0.5f;

PlaneBox FlatBounds(const btVector3& lo, const btVector3& hi) {
    return {Vector2(lo.x(), lo.z()), Vector2(hi.x(), hi.z())};
}

}  // namespace

void GroundTriangles::Update(std::vector<GroundMesh> meshes) {
    const bool same = SameAsFiled(meshes);
    meshes_ = std::move(meshes);
    if (!same)
        File(meshes_);
}

bool GroundTriangles::SameAsFiled(const std::vector<GroundMesh>& meshes) const {
    if (meshes.size() != meshes_.size())
        return false;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const GroundMesh& now = meshes[i];
        const GroundMesh& filed = meshes_[i];
        // A filed mesh still alive cannot share its address with another.
        if (filed.mesh.expired() || now.mesh.lock() != filed.mesh.lock() ||
            !(now.pose == filed.pose) || now.scale != filed.scale)
            return false;
    }
    return true;
}

void GroundTriangles::File(const std::vector<GroundMesh>& meshes) {
    // The old filing goes before the new is made, and the lists are sized once: a stage's
    // ground is some 64,000 triangles (5 MB), and this is the run's peak of memory.
    triangles_ = {};
    grid_ = {};
    std::size_t count = 0;
    for (const GroundMesh& filed : meshes) {
        if (const auto mesh = filed.mesh.lock())
            count += mesh->indices.size() / 3;
    }
    triangles_.reserve(count);
    std::vector<PlaneBox> bounds;
    bounds.reserve(count);
    for (std::size_t m = 0; m < meshes.size(); ++m) {
        const std::shared_ptr<const TriangleMesh> mesh = meshes[m].mesh.lock();
        if (!mesh)
            continue;
        const btTransform& pose = meshes[m].pose;
        const btVector3& scale = meshes[m].scale;
        for (std::size_t first = 0; first + 2 < mesh->indices.size(); first += 3) {
            btVector3 corner[3];
            for (std::size_t j = 0; j < 3; ++j) {
                const Vector3& v = mesh->vertices[mesh->indices[first + j]];
                corner[j] = pose * (btVector3(v.x, v.y, v.z) * scale);
            }
            const btVector3 front = (corner[1] - corner[0]).cross(corner[2] - corner[0]);
            if (front.length2() < 1e-12f)
                continue;  // no area: no ray meets it
            const btVector3 n = front.normalized();
            Triangle triangle{};
            triangle.face = {n.x(), n.y(), n.z(), n.dot(corner[0])};
            for (int e = 0; e < 3; ++e) {
                const btVector3& start = corner[e];
                const btVector3 inward = n.cross(corner[(e + 1) % 3] - start).normalized();
                triangle.edges[e] = {inward.x(), inward.y(), inward.z(), inward.dot(start)};
            }
            btVector3 lo = corner[0], hi = corner[0];
            for (const btVector3& c : corner) {
                lo.setMin(c);
                hi.setMax(c);
            }
            triangle.lowest = lo.y();
            triangle.highest = hi.y();
            triangle.mesh = static_cast<std::uint32_t>(m);
            triangles_.push_back(triangle);
            bounds.push_back(FlatBounds(lo, hi));
        }
    }
    grid_ = PlaneGrid(bounds, kTrianglesPerCell);
}

void GroundTriangles::Test(std::uint32_t index, const btVector3& from, const btVector3& to,
                           std::uint32_t layerMask, GroundHit& best) const {
    const Triangle& triangle = triangles_[index];
    // From the front to behind, as the world's ray test counts a hit: back faces let it through.
    const float above = triangle.face.Distance(from);
    const float below = triangle.face.Distance(to);
    if (!(above > 0.0f && below < 0.0f))
        return;
    const float fraction = above / (above - below);
    if (fraction >= best.fraction)
        return;
    const btVector3 at = from.lerp(to, fraction);
    for (const Plane& edge : triangle.edges) {
        if (edge.Distance(at) < -kEdgeTolerance)
            return;
    }
    const GroundMesh& mesh = meshes_[triangle.mesh];
    if (!((layerMask >> (mesh.layer & 31)) & 1u))
        return;
    best.fraction = fraction;
    best.normal = btVector3(triangle.face.x, triangle.face.y, triangle.face.z);
    best.collider = mesh.collider;
    best.triangle = index;
}

bool GroundTriangles::Cast(const btVector3& from, const btVector3& to, std::uint32_t layerMask,
                           std::uint32_t& hint, GroundHit& hit) const {
    // The triangle hit last is likely hit again; finding it first lets the others stop at the
    // distance to their plane.
    hit.triangle = kNoTriangle;
    if (hint < triangles_.size())
        Test(hint, from, to, layerMask, hit);
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    grid_.ForEach(FlatBounds(lo, hi),
                  [&](std::uint32_t index) { Test(index, from, to, layerMask, hit); });
    if (hit.triangle == kNoTriangle)
        return false;
    hint = hit.triangle;
    return true;
}

bool GroundTriangles::Near(const btVector3& lo, const btVector3& hi) const {
    const btVector3 centre = (lo + hi) * 0.5f;
    const btVector3 half = (hi - lo) * 0.5f;
    bool near = false;
    grid_.ForEach(FlatBounds(lo, hi), [&](std::uint32_t index) {
        const Triangle& triangle = triangles_[index];
        if (near || triangle.highest < lo.y() || triangle.lowest > hi.y())
            return;
        // A box wholly in front of the triangle's plane cannot reach it (a car above a slope).
        const Plane& face = triangle.face;
        const float reach = std::fabs(face.x) * half.x() + std::fabs(face.y) * half.y() +
                            std::fabs(face.z) * half.z();
        near = face.Distance(centre) <= reach;
    });
    return near;
}

}  // namespace engine::detail
