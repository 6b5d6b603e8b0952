/*
 * Keeps a body's settings in its own fields and has the physics world carry them over to Bullet.
 * Setters store first and then notify the world, which does nothing for a body that is not
 * registered. Velocities are read from the Bullet body while it is in the world and from the
 * stored fields otherwise. Lasting forces and torques add up in impl_ for the coming step, while
 * impulses and velocity changes act on the velocity at once.
 */
#include "engine/physics/rigidbody.hpp"

#include "engine/physics/detail/bullet_world.hpp"

namespace engine {
namespace {

// The Bullet body only if it exists and is in the world. Callers must handle null, which also
// occurs while impl_ is set.
btRigidBody* Live(detail::BodyImpl* impl) {
    return impl && impl->body && impl->inWorld ? impl->body.get() : nullptr;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // Still registered: the world must let go of this component before its memory goes away.
    if (impl_) {
        if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
            world->Remove(*this);
    }
}

void Rigidbody::PropertiesChanged() {
    if (!impl_)
        return;
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Refresh(*this);
}

// Heavier than PropertiesChanged: the world rebuilds the body instead of refreshing its
// properties.
void Rigidbody::ShapeChanged() {
    if (!impl_)
        return;
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Rebuild(*this);
}

void Rigidbody::setMass(float kilograms) {
    mass_ = kilograms;
    PropertiesChanged();
}
void Rigidbody::setDrag(float drag) {
    drag_ = drag;
    PropertiesChanged();
}
void Rigidbody::setAngularDrag(float drag) {
    angularDrag_ = drag;
    PropertiesChanged();
}
void Rigidbody::setUseGravity(bool use) {
    useGravity_ = use;
    PropertiesChanged();
}
void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic)
        return;
    isKinematic_ = kinematic;
    PropertiesChanged();
}
void Rigidbody::setConstraints(std::uint32_t constraints) {
    if (constraints_ == constraints)
        return;
    constraints_ = constraints;
    PropertiesChanged();
}
void Rigidbody::setCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    ShapeChanged();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Rotation and position only; the node's scale does not stretch the offset.
    return node().position() + node().rotation() * centerOfMass_;
}

Vector3 Rigidbody::velocity() const {
    const btRigidBody* body = Live(impl_);
    return body ? detail::FromBt(body->getLinearVelocity()) : velocity_;
}

void Rigidbody::setVelocity(const Vector3& velocity) {
    // Stored even when a live body exists, as velocity() falls back to this value once there is
    // none.
    velocity_ = velocity;
    if (btRigidBody* body = Live(impl_)) {
        body->setLinearVelocity(detail::ToBt(velocity));
        body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    const btRigidBody* body = Live(impl_);
    return body ? detail::FromBt(body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    if (btRigidBody* body = Live(impl_)) {
        body->setAngularVelocity(detail::ToBt(angularVelocity));
        body->activate(true);
    }
}

Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    // The spin adds cross(w, r): at 10 m/s along z, turning 1 rad/s about y, a point 2 m along +x
    // moves at 10 - 2 = 8 m/s.
    return velocity() + glm::cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_)
        return;
    btRigidBody* body = Live(impl_);
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            // Everything is summed in newtons, so an acceleration is multiplied by the mass: 2
            // m/s² on 1000 kg queues 2000 N. Without impl_ there is no step to spread it over and
            // the force is dropped.
            if (impl_)
                impl_->force += mode == ForceMode::Force ? force : force * mass_;
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange: {
            // An impulse of 500 N s on 1000 kg changes the velocity by 0.5 m/s.
            const Vector3 change = mode == ForceMode::Impulse ? force / mass_ : force;
            if (body) {
                // Setting the velocity directly bypasses Bullet's linear factor, so it is applied
                // here; an axis with factor 0 gains no speed.
                body->setLinearVelocity(body->getLinearVelocity() +
                                        detail::ToBt(change) * body->getLinearFactor());
            } else {
                velocity_ += change;
            }
            break;
        }
    }
    // Bullet does not move a sleeping body, so a push has to wake it.
    if (body)
        body->activate(true);
}

void Rigidbody::AddRelativeForce(const Vector3& localForce, ForceMode mode) {
    AddForce(node().rotation() * localForce, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                                   ForceMode mode) {
    AddForce(force, mode);
    // The lever arm runs from the centre of mass: 100 N along y applied 2 m along +x gives 200 N m
    // about z.
    AddTorque(glm::cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_)
        return;
    btRigidBody* body = Live(impl_);
    if (!body) {
        if (impl_ && mode == ForceMode::Force)
            impl_->torque += torque;
        return;
    }
    const btVector3 t = detail::ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            impl_->torque += torque;
            break;
        case ForceMode::Acceleration: {
            // Torque giving this angular acceleration: I * a, with I the world inertia tensor.
            const btMatrix3x3 inertia = body->getInvInertiaTensorWorld().inverse();
            impl_->torque += detail::FromBt(inertia * t);
            break;
        }
        case ForceMode::Impulse:
            body->applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            // Needs the angular factor by hand, whereas applyTorqueImpulse above applies it
            // itself.
            body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
            break;
    }
    body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    const btRigidBody* body = Live(impl_);
    // A body outside the world counts as awake.
    return body && !body->isActive();
}

void Rigidbody::WakeUp() {
    if (btRigidBody* body = Live(impl_))
        body->activate(true);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = runtime().service<PhysicsWorld>())
        world->Remove(*this);
}

}  // namespace engine
