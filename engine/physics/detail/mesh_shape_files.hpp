#pragma once

// Internal to engine/physics: a triangle mesh's built tree and edge data kept in a file, so that a
// stage's collision shapes are built on its first load only.

#include <filesystem>
#include <memory>

#include "engine/physics/collider.hpp"

namespace engine::detail {

struct MeshShape;

/// The built shapes of meshes, one file each in `folder`, named by a key over the triangles,
/// the scale and the layout of Bullet's data. A file that is damaged, cut short or of another
/// key is built again and replaced. An empty folder keeps nothing.
class MeshShapeFiles {
  public:
    explicit MeshShapeFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}

    /// The shape of `mesh` at `scale` from its file; null when there is none sound. Safe to call
    /// from several threads for different meshes.
    [[nodiscard]] std::shared_ptr<MeshShape> Load(const std::shared_ptr<const TriangleMesh>& mesh,
                                                  const Vector3& scale) const;
    /// Writes `shape`'s file; a disk that refuses it only means building again next time.
    void Store(const TriangleMesh& mesh, const Vector3& scale, const MeshShape& shape) const;

    [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

  private:
    [[nodiscard]] std::filesystem::path PathOf(std::uint64_t key) const;

    std::filesystem::path folder_;
};

}  // namespace engine::detail
