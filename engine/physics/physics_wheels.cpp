// WheelCollider in the world: one ray per wheel and sub-step, then the forces of wheel_model.hpp
// on the car's body (and, as a reaction, on a dynamic body it drives over).
#include <cmath>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine::detail {
namespace {

struct Contact {
    bool hit = false;
    btVector3 point;
    btVector3 normal;
    float compression = 0.0f;  // unclamped: above the travel means the bump stop
    const btCollisionObject* object = nullptr;
    Collider* collider = nullptr;
};

float WheelInertia(const WheelCollider& wheel) {
    return std::max(0.5f * wheel.mass * wheel.radius * wheel.radius, 1e-3f);
}

}  // namespace

void WorldImpl::PrepareWheels() {
    for (auto& wheel : wheels_) {
        BodyImpl* body = wheel->body;
        if (!body || !body->inWorld)
            continue;
        const Node& bodyNode = body->owner->node();
        const Node& node = wheel->owner->node();
        const Quaternion toLocal = glm::conjugate(bodyNode.rotation());
        wheel->mountLocal =
            toLocal * (node.TransformPoint(wheel->owner->center) - bodyNode.position()) - body->com;
        wheel->upLocal = toLocal * node.up();
        wheel->forwardLocal = toLocal * node.forward();
    }
}

void WorldImpl::StepWheels(BodyImpl& body, float dt) {
    if (body.wheels.empty())
        return;
    btRigidBody& rigid = *body.body;
    const btTransform& pose = rigid.getWorldTransform();
    const btVector3 centre = pose.getOrigin();
    const btMatrix3x3& basis = pose.getBasis();
    const int layer = rigid.getUserIndex2();
    const std::uint32_t bodyMask = layerMasks_[static_cast<std::size_t>(layer)];

    std::vector<Contact> contacts(body.wheels.size());
    int grounded = 0;
    for (std::size_t i = 0; i < body.wheels.size(); ++i) {
        const WheelImpl& wheel = *body.wheels[i];
        const WheelCollider& w = *wheel.owner;
        const btVector3 mount = centre + basis * ToBt(wheel.mountLocal);
        const btVector3 up = basis * ToBt(wheel.upLocal);
        // From a radius above the mount (a wheel pressed into the road still finds it) down to
        // the bottom of the hanging wheel.
        const float reach = w.suspensionDistance + w.radius;
        RaycastQuery query;
        query.layerMask = bodyMask & w.groundLayers;
        RaycastHit hit;
        if (!Raycast(mount + up * w.radius, mount - up * reach, hit, query, &rigid))
            continue;
        Contact& contact = contacts[i];
        contact.hit = true;
        contact.point = ToBt(hit.point);
        contact.normal = ToBt(hit.normal);
        contact.compression = reach - (hit.distance - w.radius);
        contact.collider = hit.collider;
        contact.object = nullptr;
        if (hit.rigidbody) {
            if (BodyImpl* other = WorldAccess::Impl(*hit.rigidbody))
                contact.object = other->body.get();
        }
        ++grounded;
    }

    const float gravity = glm::length(settings.gravity);
    const float sprungWeight =
        rigid.getInvMass() > 0.0f
            ? gravity / rigid.getInvMass() / static_cast<float>(body.wheels.size())
            : 0.0f;
    for (std::size_t i = 0; i < body.wheels.size(); ++i) {
        WheelImpl& wheel = *body.wheels[i];
        const WheelCollider& w = *wheel.owner;
        const Contact& contact = contacts[i];
        wheel_model::TyreInput in;
        in.spin = wheel.spin;
        in.radius = w.radius;
        in.inertia = WheelInertia(w);
        in.motorTorque = w.motorTorque;
        in.brakeTorque = std::max(w.brakeTorque, 0.0f);
        in.dampingRate = w.wheelDampingRate;
        in.dt = dt;
        if (!contact.hit) {
            wheel.spin = wheel_model::SpinInAir(in);
            wheel.grounded = false;
            wheel.compression = 0.0f;
            wheel.hit = WheelHit{};
        } else {
            const btVector3 up = basis * ToBt(wheel.upLocal);
            const btVector3 steered =
                btVector3(basis * ToBt(wheel.forwardLocal)).rotate(up, w.steerAngle * kDeg2Rad);
            const btVector3& n = contact.normal;
            btVector3 forward = steered - n * steered.dot(n);
            forward = forward.fuzzyZero() ? basis * ToBt(wheel.forwardLocal) : forward.normalized();
            const btVector3 side = n.cross(forward);

            btRigidBody* ground =
                contact.object ? btRigidBody::upcast(const_cast<btCollisionObject*>(contact.object))
                               : nullptr;
            if (ground && ground->getInvMass() == 0.0f)
                ground = nullptr;
            const auto groundVelocity = [&](const btVector3& at) {
                return ground
                           ? ground->getVelocityInLocalPoint(at - ground->getCenterOfMassPosition())
                           : btVector3(0.0f, 0.0f, 0.0f);
            };
            const btVector3 mount = centre + basis * ToBt(wheel.mountLocal);
            const btVector3 patch = rigid.getVelocityInLocalPoint(contact.point - centre) -
                                    groundVelocity(contact.point);
            const btVector3 mountVelocity =
                rigid.getVelocityInLocalPoint(mount - centre) - groundVelocity(contact.point);

            in.load =
                wheel_model::SuspensionForce(w.suspensionSpring, sprungWeight, w.suspensionDistance,
                                             contact.compression, -mountVelocity.dot(up));
            in.longVelocity = patch.dot(forward);
            in.latVelocity = patch.dot(side);
            const float share = static_cast<float>(grounded);
            in.longMass = 1.0f / (rigid.computeImpulseDenominator(contact.point, forward) * share);
            in.latMass = 1.0f / (rigid.computeImpulseDenominator(contact.point, side) * share);
            const wheel_model::TyreOutput out =
                wheel_model::SolveTyre(w.forwardFriction, w.sidewaysFriction, in);

            const btVector3 suspension = n * in.load;
            const btVector3 tyre = forward * out.longForce + side * out.latForce;
            const btVector3 tyreAt = contact.point + up * w.forceAppPointDistance;
            rigid.applyForce(suspension, contact.point - centre);
            rigid.applyForce(tyre, tyreAt - centre);
            if (ground) {
                ground->applyForce(-suspension - tyre,
                                   contact.point - ground->getCenterOfMassPosition());
                ground->activate();
            }

            wheel.spin = out.spin;
            wheel.grounded = true;
            wheel.compression = std::clamp(contact.compression, 0.0f, w.suspensionDistance);
            wheel.hit.point = FromBt(contact.point);
            wheel.hit.normal = FromBt(n);
            wheel.hit.forwardDir = FromBt(forward);
            wheel.hit.sidewaysDir = FromBt(side);
            wheel.hit.force = in.load;
            wheel.hit.forwardSlip = out.forwardSlip;
            wheel.hit.sidewaysSlip = out.sidewaysSlip;
            wheel.hit.collider = contact.collider;
        }
        wheel.spinAngle = std::fmod(wheel.spinAngle + wheel.spin * dt * kRad2Deg, 360.0f);
    }
}

}  // namespace engine::detail
