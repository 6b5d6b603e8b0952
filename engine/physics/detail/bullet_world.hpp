#pragma once

// Internal to engine/physics: the Bullet objects behind the physics components. No header outside
// this folder includes it.

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/detail/collision_tree.hpp"
#include "engine/physics/detail/gridded_mesh_shape.hpp"
#include "engine/physics/detail/ground_triangles.hpp"
#include "engine/physics/detail/mesh_shape_files.hpp"
#include "engine/physics/detail/plane_grid.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine::detail {

[[nodiscard]] inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
[[nodiscard]] inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
[[nodiscard]] inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
[[nodiscard]] inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}

struct BodyImpl;

/// What a Bullet collision object stands for (its user index).
enum ObjectKind : int { kStandaloneCollider = 1, kBody = 2 };

/// A triangle mesh's Bullet shape: its arrays, its tree and its edge data. Building the tree is
/// costly and its result depends only on the triangles and the scale, so every collider of one
/// mesh at one scale shares one, and a reloaded scene finds the one built before.
struct MeshShape {
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btTriangleInfoMap> edgeInfo;
    std::unique_ptr<CollisionTree> tree;  // the shape's, built or read from a file
    std::unique_ptr<GriddedMeshShape> shape;
    bool read = false;  // from a file
};

/// Bullet's view of a mesh's triangles, which must outlive it.
[[nodiscard]] std::unique_ptr<btTriangleIndexVertexArray> MeshArrays(const TriangleMesh& mesh);
/// The shape of `mesh` at `scale`: read from `files`, else built (tree, grid, edge data) and
/// filed there.
[[nodiscard]] std::shared_ptr<MeshShape> BuildMeshShape(
    const std::shared_ptr<const TriangleMesh>& mesh, const Vector3& scale,
    const MeshShapeFiles& files);

struct CachedMeshShape {
    std::weak_ptr<const TriangleMesh> mesh;  // the colliders keep the triangles alive, not this
    Vector3 scale{1.0f};
    std::shared_ptr<MeshShape> shape;
};

struct ColliderImpl {
    Collider* owner = nullptr;
    std::shared_ptr<const TriangleMesh> mesh;  // kept alive while Bullet reads it
    std::shared_ptr<btCollisionShape> shape;   // a mesh's is shared (MeshShape)
    Vector3 boxCenter{0.0f};                   // node-space offset, scaled, of a box shape
    Vector3 halfExtents{0.0f};                 // of a box shape (zero for a mesh)
    Vector3 builtScale{1.0f};
    // Standalone (static colliders, triggers, meshes): its own object, following its node.
    std::unique_ptr<btCollisionObject> object;
    Matrix4 lastPose{1.0f};                  // the node's matrix the object was last placed from
    std::uint32_t lastTransformVersion = 0;  // the node's count when lastPose was compared
    // In a body's compound shape.
    BodyImpl* body = nullptr;
    int childIndex = -1;
    bool dirty = true;  // the shape must be (re)built
};

struct WheelContact;  // where a wheel's ray met the ground (physics_wheels.cpp)

struct WheelImpl {
    WheelCollider* owner = nullptr;
    BodyImpl* body = nullptr;
    // Geometry in the body's centre-of-mass frame, refreshed each fixed step.
    Vector3 mountLocal{0.0f};
    Vector3 upLocal{0.0f, 1.0f, 0.0f};
    Vector3 forwardLocal{0.0f, 0.0f, 1.0f};
    // State.
    float spin = 0.0f;         // radians/second
    float spinAngle = 0.0f;    // degrees, for the visible wheel
    float compression = 0.0f;  // metres, clamped to the travel
    bool grounded = false;
    WheelHit hit;
    std::uint32_t groundTriangle = GroundTriangles::kNoTriangle;  // the last it stood on
};

struct BodyImpl {
    Rigidbody* owner = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderImpl*> colliders;  // child i of the compound
    std::vector<WheelImpl*> wheels;
    Vector3 com{0.0f};  // centre of mass the body was built with, node space
    Vector3 builtScale{1.0f};
    btVector3 unitInertia{1.0f / 6.0f, 1.0f / 6.0f, 1.0f / 6.0f};  // per kilogram
    Matrix4 lastPose{1.0f};  // the node's matrix after the last write or teleport
    Vector3 force{0.0f};     // newtons, applied over the coming fixed step
    Vector3 torque{0.0f};    // newton-metres, the same
    bool inWorld = false;
    bool kinematicInWorld = false;
    bool dirty = true;  // compound, mass or flags must be rebuilt
    // Whether its bounds reach a static mesh's triangles, as of sub-step `nearGroundSubstep`.
    bool nearGround = false;
    int nearGroundSubstep = -1;
};

/// The components' private fields, for the world only.
class WorldAccess {
  public:
    static ColliderImpl*& Impl(Collider& c) { return c.impl_; }
    static BodyImpl*& Impl(Rigidbody& b) { return b.impl_; }
    static WheelImpl*& Impl(WheelCollider& w) { return w.impl_; }
    static Vector3& StoredVelocity(Rigidbody& b) { return b.velocity_; }
    static Vector3& StoredAngularVelocity(Rigidbody& b) { return b.angularVelocity_; }
};

/// A pair of colliders by instance id (smaller first), for deterministic ordering.
using PairKey = std::pair<std::int64_t, std::int64_t>;

struct PairState {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    std::vector<ContactPoint> contacts;  // on a, normals pushing a away from b
    Vector3 relativeVelocity{0.0f};      // b minus a
    int substep = -1;                    // the sub-step the contacts are from
};

class WorldImpl {
  public:
    explicit WorldImpl(const PhysicsSettings& settings);
    ~WorldImpl();

    void Step(float seconds);
    /// Brings Bullet in line with the components: new, changed and removed objects, and node
    /// poses moved by game code.
    void Sync();
    bool Raycast(const btVector3& from, const btVector3& to, RaycastHit& hit,
                 const RaycastQuery& query, const btCollisionObject* skip);
    /// The answer Raycast gives for a short ray that may only meet solid objects, found among
    /// those objects alone: the static meshes' triangles near the ray (`triangle`, the one
    /// the caller met last, tried first and set to the one met), the other static objects near
    /// it, then the bodies.
    bool GroundRaycast(const btVector3& from, const btVector3& to, RaycastHit& hit,
                       const RaycastQuery& query, const btCollisionObject* skip,
                       std::uint32_t& triangle);

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    void IgnoreLayerCollision(int a, int b, bool ignore);

    /// Applies a body's flags, damping and gravity after a property change.
    void ApplyBodyProperties(BodyImpl& body);
    /// The collider a Bullet object (and compound child) stands for.
    [[nodiscard]] Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
    [[nodiscard]] static Rigidbody* BodyOf(const btCollisionObject* object);
    [[nodiscard]] bool LayersCollide(int a, int b) const {
        return (layerMasks_[static_cast<std::size_t>(a & 31)] >> (b & 31)) & 1u;
    }
    /// False when `a` and `b` cannot touch this sub-step: a body whose bounds are clear of
    /// every static mesh's triangles, and a static mesh.
    [[nodiscard]] bool MayTouch(const btCollisionObject& a, const btCollisionObject& b);

    PhysicsSettings settings;
    bool topologyDirty = false;

  private:
    /// A new Bullet world (dispatcher, broadphase, solver) with the settings, empty.
    void MakeBullet();
    // physics_bodies.cpp
    void SyncTopology();
    void BuildShape(ColliderImpl& collider);
    // mesh_shapes.cpp
    /// The triangles a mesh collider stands for, or null when it has none to build a shape of.
    [[nodiscard]] static const std::shared_ptr<const TriangleMesh>* MeshOf(
        const ColliderImpl& collider);
    [[nodiscard]] std::shared_ptr<MeshShape> SharedMeshShape(
        const std::shared_ptr<const TriangleMesh>& mesh, const Vector3& scale);
    [[nodiscard]] std::shared_ptr<MeshShape> CachedShape(const TriangleMesh& mesh,
                                                         const Vector3& scale) const;
    /// Drops the shapes of meshes no collider in the world has.
    void ForgetUnusedMeshShapes();
    void PrebuildMeshShapes();
    void AttachStandalone(ColliderImpl& collider);
    void DetachCollider(ColliderImpl& collider);
    void RebuildBody(BodyImpl& body);
    void RemoveFromWorld(BodyImpl& body);
    [[nodiscard]] BodyImpl* OwnerBody(const ColliderImpl& collider) const;
    [[nodiscard]] BodyImpl* OwnerBody(const Node& node) const;
    void SyncPoses();
    void WriteBack();
    void AddObject(btCollisionObject& object, int layer);
    void RemoveObject(btCollisionObject& object);
    void ListGround();
    // physics_wheels.cpp
    void PrepareWheels();
    void StepWheels(BodyImpl& body, float dt);
    [[nodiscard]] WheelContact FindGround(WheelImpl& wheel, const btRigidBody& rigid);
    // physics_contacts.cpp
    void CollectContacts();
    void ReportContacts();
    void DropPairs(const Collider& collider);

    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> pairFilter_;

    std::vector<std::unique_ptr<ColliderImpl>> colliders_;
    std::vector<std::unique_ptr<BodyImpl>> bodies_;
    std::vector<std::unique_ptr<WheelImpl>> wheels_;
    std::array<std::uint32_t, 32> layerMasks_{};
    std::vector<CachedMeshShape> meshShapes_;
    MeshShapeFiles shapeFiles_;
    // What wheels may stand on, listed again after objects come, go or move: the triangles of
    // static meshes and the other objects that stay put by where they are, bodies one by one.
    GroundTriangles groundTriangles_;
    std::vector<btCollisionObject*> groundStatic_;
    PlaneGrid groundCells_;
    std::vector<btCollisionObject*> groundBodies_;
    bool groundDirty_ = true;

    std::map<PairKey, PairState> pairs_;      // touching after the last fixed step
    std::map<PairKey, PairState> stepPairs_;  // touching at any sub-step of this fixed step
    int substepCounter_ = 0;
    bool emptied_ = false;  // objects have left Bullet's world since it was made
};

}  // namespace engine::detail
