#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/physics/physic_material.hpp"

namespace engine {

class Rigidbody;
namespace detail {
struct ColliderImpl;
class WorldAccess;
}  // namespace detail

/// A physical shape on a node. A collider belongs to the nearest enabled Rigidbody on its node
/// or above it and moves with that body; without one it is static (the road, the walls).
/// A trigger collider has no physical response: it reports OnTriggerEnter / OnTriggerExit to the
/// components of its own node and of the other collider's node (or body node) when another
/// collider starts and stops overlapping it. Disabling or destroying either collider of an
/// overlapping pair reports the exit at once. The node's layer filters collisions and ray casts.
/// Node scale is taken when the collider is added to the world (enable, or a shape change).
class Collider : public Component {
  public:
    ~Collider() override;

    [[nodiscard]] bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool trigger);
    /// Null means the default material (friction 0.6, no bounce).
    [[nodiscard]] const std::shared_ptr<PhysicMaterial>& material() const { return material_; }
    void setMaterial(std::shared_ptr<PhysicMaterial> material);
    /// The body this collider moves with, or null for a static collider or one not in a world.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

  protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
    /// Asks the world to rebuild this collider's shape before the next step.
    void ShapeChanged();

  private:
    friend class detail::WorldAccess;
    detail::ColliderImpl* impl_ = nullptr;  // owned by the physics world while registered
    std::shared_ptr<PhysicMaterial> material_;
    bool isTrigger_ = false;
};

/// A box, `size` metres along the node's local axes, centred at `center` in node space.
class BoxCollider final : public Collider {
  public:
    [[nodiscard]] const Vector3& center() const { return center_; }
    void setCenter(const Vector3& center);
    [[nodiscard]] const Vector3& size() const { return size_; }
    void setSize(const Vector3& size);

  private:
    Vector3 center_{0.0f};
    Vector3 size_{1.0f};
};

/// Triangles in a node's local space. Each triangle (a, b, c) faces the side that (b - a) x (c - a)
/// points to; ray casts hit the front faces only.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> indices;  ///< three per triangle
};

/// A static triangle mesh (roads, terrain). Seams between neighbouring triangles are smoothed so
/// that bodies sliding over them do not bump. Only static (no Rigidbody) mesh colliders collide.
class MeshCollider final : public Collider {
  public:
    [[nodiscard]] const std::shared_ptr<const TriangleMesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const TriangleMesh> mesh);

  private:
    std::shared_ptr<const TriangleMesh> mesh_;
};

}  // namespace engine
