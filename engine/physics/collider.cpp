/*
 * Ties collider components to the physics world of their runtime: enabling adds the collider,
 * disabling or destroying removes it, and the setters store the new value before ShapeChanged asks
 * for a rebuild. The world is looked up on each call, and without one these steps do nothing.
 */
#include "engine/physics/collider.hpp"

#include "engine/physics/detail/bullet_world.hpp"

namespace engine {

Collider::~Collider() {
    // Normally OnDisable has left the world already; this covers a world that still holds us.
    if (impl_) {
        if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
            world->Remove(*this);
    }
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger)
        return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::setMaterial(std::shared_ptr<PhysicMaterial> material) {
    material_ = std::move(material);
    // Unlike setIsTrigger, this asks for a rebuild even when the same material is set again.
    ShapeChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // impl_->body is null for a collider that stands alone in the world.
    return impl_ && impl_->body ? impl_->body->owner : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Add(*this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Remove(*this);
}

void Collider::ShapeChanged() {
    // Not registered with a world, so there is no shape to rebuild and the setters just keep their
    // values.
    if (!impl_)
        return;
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Rebuild(*this);
}

void BoxCollider::setCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void BoxCollider::setSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

void MeshCollider::setMesh(std::shared_ptr<const TriangleMesh> mesh) {
    mesh_ = std::move(mesh);
    ShapeChanged();
}

}  // namespace engine
