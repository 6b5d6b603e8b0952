/*
 * Builds and combines triangle geometry and keeps its bounding box and revision number in step.
 * Callers edit the public arrays directly, so nothing here notices a change until MarkChanged
 * refreshes the box and raises the revision. Append merges another mesh in and finishes with that
 * call itself, while RecalculateNormals leaves it to the caller.
 */
#include "engine/render/mesh.hpp"

#include <algorithm>
#include <limits>

namespace engine {

Bounds Bounds::FromMinMax(const Vector3& min, const Vector3& max) {
    return {(min + max) * 0.5f, (max - min) * 0.5f};
}

void Bounds::Encapsulate(const Bounds& other) {
    *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::Transformed(const Matrix4& transform) const {
    // The extents of a box after a linear map are the absolute matrix times the extents.
    const Vector3 center4 = Vector3(transform * Vector4(center, 1.0f));
    Vector3 extent{0.0f};
    // Absolute values keep negative matrix entries from cancelling extents. A box with extents (1,
    // 2, 1) turned 90 degrees about z gets (2, 1, 1).
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Vector3(transform[axis]);
        extent += glm::abs(column) * extents[axis];
    }
    return {center4, extent};
}

int Mesh::subMeshCount() const {
    return submeshes.empty() ? 1 : static_cast<int>(submeshes.size());
}

SubMesh Mesh::GetSubMesh(int index) const {
    if (submeshes.empty())
        return index == 0 ? SubMesh{0, static_cast<std::uint32_t>(indices.size())} : SubMesh{};
    // An index outside the list yields an empty range rather than an error.
    if (index < 0 || index >= static_cast<int>(submeshes.size()))
        return {};
    return submeshes[static_cast<std::size_t>(index)];
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), Vector3(0.0f));
    // One or two leftover indices at the end form no triangle and are ignored, as are triangles
    // that point past the positions.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
            continue;
        // The cross product's length is twice the triangle's area: bigger faces weigh more.
        const Vector3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& n : normals)
        n = SafeNormalize(n);
}

void Mesh::RecalculateBounds() {
    // Without this exit the extreme start values below would become the box.
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    Vector3 lo(std::numeric_limits<float>::max());
    Vector3 hi(std::numeric_limits<float>::lowest());
    for (const Vector3& p : positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

namespace {

// Keeps a per-vertex array either empty or as long as the positions. If only one side has the
// attribute, the other side's vertices get the fallback; a source array of the wrong length is
// replaced by it too.
template <class T>
void AppendAttribute(std::vector<T>& into, const std::vector<T>& from, std::size_t oldCount,
                     std::size_t addCount, const T& fallback) {
    if (into.empty() && from.empty())
        return;
    into.resize(oldCount, fallback);
    if (from.size() == addCount)
        into.insert(into.end(), from.begin(), from.end());
    else
        into.resize(oldCount + addCount, fallback);
}

}  // namespace

void Mesh::Append(const Mesh& other, const Matrix4& transform, bool mergeSubmesh) {
    const std::size_t oldCount = positions.size();
    const std::size_t addCount = other.positions.size();
    // An empty list stands for one submesh over everything. That range must be written down before
    // another is added, or the old triangles would belong to no submesh.
    if (submeshes.empty() && !indices.empty())
        submeshes.push_back({0, static_cast<std::uint32_t>(indices.size())});

    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (const Vector3& p : other.positions)
        positions.push_back(Vector3(transform * Vector4(p, 1.0f)));
    std::vector<Vector3> movedNormals;
    movedNormals.reserve(other.normals.size());
    for (const Vector3& n : other.normals)
        movedNormals.push_back(SafeNormalize(normalMatrix * n));
    AppendAttribute(normals, movedNormals, oldCount, addCount, kUp);
    AppendAttribute(uv, other.uv, oldCount, addCount, Vector2(0.0f));
    AppendAttribute(uv2, other.uv2, oldCount, addCount, Vector2(0.0f));
    AppendAttribute(colors, other.colors, oldCount, addCount, Color::white);

    // Indices shift by the old vertex count: after a mesh of 4 vertices, the triangle 0, 1, 2
    // becomes 4, 5, 6.
    const auto start = static_cast<std::uint32_t>(indices.size());
    for (const std::uint32_t i : other.indices)
        indices.push_back(i + static_cast<std::uint32_t>(oldCount));
    const auto count = static_cast<std::uint32_t>(other.indices.size());
    // Growing the last range is right only while it ends where the new indices begin.
    if (mergeSubmesh && !submeshes.empty())
        submeshes.back().indexCount += count;
    else
        submeshes.push_back({start, count});
    MarkChanged();
}

void Mesh::MarkChanged() {
    RecalculateBounds();
    ++revision_;
}

}  // namespace engine
