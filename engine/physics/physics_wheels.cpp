// WheelCollider in the world. Each sub-step, for each wheel of a body:
//   FindGround       one ray from a radius above the mount down to the bottom of the hanging wheel;
//   ContactFrameOf   the rolling and sideways directions on the ground, turned by the steer angle;
//   LoadTyre         the suspension's load and the contact patch's speeds and masses;
//   wheel_model      the tyre's forces and the wheel's new spin (wheel_model.hpp);
//   ApplyWheelForces those forces on the car's body and, as a reaction, on a dynamic body it
//                    drives over;
//   RecordHit        what the wheel's component reports.
// A wheel in the air only spins (motor, damping, brake).
#include <cmath>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine::detail {

struct WheelContact {
    bool hit = false;
    btVector3 point;
    btVector3 normal;
    float compression = 0.0f;  // unclamped: above the travel means the bump stop
    const btCollisionObject* object = nullptr;
    Collider* collider = nullptr;
};

namespace {

// Directions at the contact: the wheel's up, and rolling and sideways along the ground.
struct ContactFrame {
    btVector3 up;
    btVector3 forward;
    btVector3 side;
};

float WheelInertia(const WheelCollider& wheel) {
    return std::max(0.5f * wheel.mass * wheel.radius * wheel.radius, 1e-3f);
}

// The wheel's own part of the tyre input: spin, size and torques.
wheel_model::TyreInput WheelInput(const WheelImpl& wheel, float dt) {
    const WheelCollider& w = *wheel.owner;
    wheel_model::TyreInput in;
    in.spin = wheel.spin;
    in.radius = w.radius;
    in.inertia = WheelInertia(w);
    in.motorTorque = w.motorTorque;
    in.brakeTorque = std::max(w.brakeTorque, 0.0f);
    in.dampingRate = w.wheelDampingRate;
    in.dt = dt;
    return in;
}

ContactFrame ContactFrameOf(const WheelImpl& wheel, const btMatrix3x3& basis, const btVector3& n) {
    ContactFrame frame;
    frame.up = basis * ToBt(wheel.upLocal);
    const btVector3 steered = btVector3(basis * ToBt(wheel.forwardLocal))
                                  .rotate(frame.up, wheel.owner->steerAngle * kDeg2Rad);
    const btVector3 forward = steered - n * steered.dot(n);
    frame.forward = forward.fuzzyZero() ? basis * ToBt(wheel.forwardLocal) : forward.normalized();
    frame.side = n.cross(frame.forward);
    return frame;
}

// The body the wheel stands on when it is one that moves (and so takes the reaction), else null.
btRigidBody* DynamicGround(const WheelContact& contact) {
    btRigidBody* ground = contact.object
                              ? btRigidBody::upcast(const_cast<btCollisionObject*>(contact.object))
                              : nullptr;
    return ground && ground->getInvMass() != 0.0f ? ground : nullptr;
}

btVector3 GroundVelocity(const btRigidBody* ground, const btVector3& at) {
    return ground ? ground->getVelocityInLocalPoint(at - ground->getCenterOfMassPosition())
                  : btVector3(0.0f, 0.0f, 0.0f);
}

// The suspension's load and the patch's speeds over the ground and share of the body's mass;
// `grounded` wheels share the body.
void LoadTyre(wheel_model::TyreInput& in, const WheelImpl& wheel, const btRigidBody& rigid,
              const WheelContact& contact, const ContactFrame& frame, const btRigidBody* ground,
              float sprungWeight, int grounded) {
    const WheelCollider& w = *wheel.owner;
    const btTransform& pose = rigid.getWorldTransform();
    const btVector3 centre = pose.getOrigin();
    const btVector3 mount = centre + pose.getBasis() * ToBt(wheel.mountLocal);
    const btVector3 patch = rigid.getVelocityInLocalPoint(contact.point - centre) -
                            GroundVelocity(ground, contact.point);
    const btVector3 mountVelocity =
        rigid.getVelocityInLocalPoint(mount - centre) - GroundVelocity(ground, contact.point);

    in.load = wheel_model::SuspensionForce(w.suspensionSpring, sprungWeight, w.suspensionDistance,
                                           contact.compression, -mountVelocity.dot(frame.up));
    in.longVelocity = patch.dot(frame.forward);
    in.latVelocity = patch.dot(frame.side);
    const float share = static_cast<float>(grounded);
    in.longMass = 1.0f / (rigid.computeImpulseDenominator(contact.point, frame.forward) * share);
    in.latMass = 1.0f / (rigid.computeImpulseDenominator(contact.point, frame.side) * share);
}

void ApplyWheelForces(btRigidBody& rigid, btRigidBody* ground, const WheelCollider& w,
                      const WheelContact& contact, const ContactFrame& frame, float load,
                      const wheel_model::TyreOutput& out) {
    const btVector3 centre = rigid.getWorldTransform().getOrigin();
    const btVector3 suspension = contact.normal * load;
    const btVector3 tyre = frame.forward * out.longForce + frame.side * out.latForce;
    const btVector3 tyreAt = contact.point + frame.up * w.forceAppPointDistance;
    rigid.applyForce(suspension, contact.point - centre);
    rigid.applyForce(tyre, tyreAt - centre);
    if (ground) {
        ground->applyForce(-suspension - tyre, contact.point - ground->getCenterOfMassPosition());
        ground->activate();
    }
}

void RecordHit(WheelImpl& wheel, const WheelContact& contact, const ContactFrame& frame, float load,
               const wheel_model::TyreOutput& out) {
    wheel.spin = out.spin;
    wheel.grounded = true;
    wheel.compression = std::clamp(contact.compression, 0.0f, wheel.owner->suspensionDistance);
    wheel.hit.point = FromBt(contact.point);
    wheel.hit.normal = FromBt(contact.normal);
    wheel.hit.forwardDir = FromBt(frame.forward);
    wheel.hit.sidewaysDir = FromBt(frame.side);
    wheel.hit.force = load;
    wheel.hit.forwardSlip = out.forwardSlip;
    wheel.hit.sidewaysSlip = out.sidewaysSlip;
    wheel.hit.collider = contact.collider;
}

void RecordAirborne(WheelImpl& wheel, const wheel_model::TyreInput& in) {
    wheel.spin = wheel_model::SpinInAir(in);
    wheel.grounded = false;
    wheel.compression = 0.0f;
    wheel.hit = WheelHit{};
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

WheelContact WorldImpl::FindGround(WheelImpl& wheel, const btRigidBody& rigid) {
    const WheelCollider& w = *wheel.owner;
    const btTransform& pose = rigid.getWorldTransform();
    const btVector3 mount = pose.getOrigin() + pose.getBasis() * ToBt(wheel.mountLocal);
    const btVector3 up = pose.getBasis() * ToBt(wheel.upLocal);
    const float reach = w.suspensionDistance + w.radius;
    RaycastQuery query;
    query.layerMask = layerMasks_[static_cast<std::size_t>(rigid.getUserIndex2())] & w.groundLayers;
    RaycastHit hit;
    WheelContact contact;
    if (!GroundRaycast(mount + up * w.radius, mount - up * reach, hit, query, &rigid,
                       wheel.groundTriangle))
        return contact;
    contact.hit = true;
    contact.point = ToBt(hit.point);
    contact.normal = ToBt(hit.normal);
    contact.compression = reach - (hit.distance - w.radius);
    contact.collider = hit.collider;
    if (hit.rigidbody) {
        if (BodyImpl* other = WorldAccess::Impl(*hit.rigidbody))
            contact.object = other->body.get();
    }
    return contact;
}

void WorldImpl::StepWheels(BodyImpl& body, float dt) {
    if (body.wheels.empty())
        return;
    btRigidBody& rigid = *body.body;
    std::vector<WheelContact> contacts(body.wheels.size());
    int grounded = 0;
    for (std::size_t i = 0; i < body.wheels.size(); ++i) {
        contacts[i] = FindGround(*body.wheels[i], rigid);
        grounded += contacts[i].hit ? 1 : 0;
    }

    const float gravity = glm::length(settings.gravity);
    const float sprungWeight =
        rigid.getInvMass() > 0.0f
            ? gravity / rigid.getInvMass() / static_cast<float>(body.wheels.size())
            : 0.0f;
    const btMatrix3x3& basis = rigid.getWorldTransform().getBasis();
    for (std::size_t i = 0; i < body.wheels.size(); ++i) {
        WheelImpl& wheel = *body.wheels[i];
        const WheelCollider& w = *wheel.owner;
        const WheelContact& contact = contacts[i];
        wheel_model::TyreInput in = WheelInput(wheel, dt);
        if (!contact.hit) {
            RecordAirborne(wheel, in);
        } else {
            const ContactFrame frame = ContactFrameOf(wheel, basis, contact.normal);
            btRigidBody* ground = DynamicGround(contact);
            LoadTyre(in, wheel, rigid, contact, frame, ground, sprungWeight, grounded);
            const wheel_model::TyreOutput out =
                wheel_model::SolveTyre(w.forwardFriction, w.sidewaysFriction, in);
            ApplyWheelForces(rigid, ground, w, contact, frame, in.load, out);
            RecordHit(wheel, contact, frame, in.load, out);
        }
        wheel.spinAngle = std::fmod(wheel.spinAngle + wheel.spin * dt * kRad2Deg, 360.0f);
    }
}

}  // namespace engine::detail
