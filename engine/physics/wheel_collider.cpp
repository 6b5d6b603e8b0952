/*
 * Reports the state of a wheel that the physics world simulates. The world fills impl_ while the
 * wheel is registered, and the getters read spin, compression and contact from it. Without impl_
 * the wheel counts as airborne, unspun and fully extended.
 */
#include "engine/physics/wheel_collider.hpp"

#include "engine/physics/detail/bullet_world.hpp"

namespace engine {

WheelCollider::~WheelCollider() {
    if (impl_) {
        if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
            world->Remove(*this);
    }
}

float WheelCollider::rpm() const {
    // Radians per second to turns per minute: 6.283 rad/s is 60 rpm.
    return impl_ ? impl_->spin * 60.0f / (2.0f * 3.14159265f) : 0.0f;
}

bool WheelCollider::isGrounded() const {
    return impl_ && impl_->grounded;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Node& n = node();
    const float compression = impl_ ? impl_->compression : 0.0f;
    const float spinAngle = impl_ ? impl_->spinAngle : 0.0f;
    // Hangs by the unused travel: 0.3 m with 0.1 m compressed puts the centre 0.2 m down.
    position = n.TransformPoint(center) - n.up() * (suspensionDistance - compression);
    // Spin applies first, about the wheel's own axle, and steering then turns that axle.
    rotation = n.rotation() * AngleAxis(steerAngle, kUp) * AngleAxis(spinAngle, kRight);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!impl_ || !impl_->grounded) {
        hit = WheelHit{};
        return false;
    }
    hit = impl_->hit;
    return true;
}

Rigidbody* WheelCollider::attachedRigidbody() const {
    if (impl_ && impl_->body)
        return impl_->body->owner;
    return node().GetComponentInParent<Rigidbody>();
}

void WheelCollider::OnEnable() {
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Add(*this);
}

void WheelCollider::OnDisable() {
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Remove(*this);
}

}  // namespace engine
