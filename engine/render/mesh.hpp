#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/color.hpp"

namespace engine {

/// An axis-aligned box: centre and half sizes, in the space of whatever it bounds.
struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};

    [[nodiscard]] Vector3 min() const { return center - extents; }
    [[nodiscard]] Vector3 max() const { return center + extents; }
    [[nodiscard]] static Bounds FromMinMax(const Vector3& min, const Vector3& max);
    /// Grows the box to hold `other`.
    void Encapsulate(const Bounds& other);
    /// The box around this one after `transform` (still axis-aligned).
    [[nodiscard]] Bounds Transformed(const Matrix4& transform) const;
};

/// A range of `Mesh::indices` drawn with one material.
struct SubMesh {
    std::uint32_t indexStart = 0;
    std::uint32_t indexCount = 0;
};

/// Triangle geometry in the mesh's local space, in metres. Each vertex has a position and
/// optionally a normal, a texture coordinate (`uv`), a second texture coordinate for the baked
/// light (`uv2`, 0..1 over the lightmap) and a colour; every per-vertex array is either empty or
/// as long as `positions`. Triangles are three `indices` each; the front of triangle a, b, c is
/// the side cross(b - a, c - a) points to (clockwise seen from the front, in the engine's
/// left-handed axes); back faces are not drawn unless the material is double-sided. `submeshes`
/// split the indices by material (`MeshRenderer::materials[i]` draws submesh i); empty means one
/// submesh over all indices.
///
/// Meshes are shared through std::shared_ptr; a graphics backend uploads a mesh the first time
/// it is drawn and again after MarkChanged().
class Mesh {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) : name(std::move(name)) {}

    std::string name;
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<Vector2> uv2;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    std::vector<SubMesh> submeshes;

    [[nodiscard]] int vertexCount() const { return static_cast<int>(positions.size()); }
    [[nodiscard]] int subMeshCount() const;
    /// Submesh i; the whole index range when `submeshes` is empty and i is 0.
    [[nodiscard]] SubMesh GetSubMesh(int index) const;

    /// Smooth normals from the triangles (area weighted).
    void RecalculateNormals();
    /// Recomputes `bounds()` from the positions; call after editing them.
    void RecalculateBounds();
    [[nodiscard]] const Bounds& bounds() const { return bounds_; }

    /// Adds `other`'s vertices moved by `transform` and its indices as a new submesh (or onto
    /// the last submesh when `mergeSubmesh`); missing attributes are filled with defaults.
    /// Static scenery combined this way draws in one call per material.
    void Append(const Mesh& other, const Matrix4& transform, bool mergeSubmesh = false);

    /// Tells the backend the vertex data changed (also recomputes the bounds).
    void MarkChanged();
    [[nodiscard]] std::uint64_t revision() const { return revision_; }

  private:
    Bounds bounds_;
    std::uint64_t revision_ = 1;
};

}  // namespace engine
