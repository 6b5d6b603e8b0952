// Keeping Bullet's objects in line with the physics components: building shapes and bodies,
// attaching colliders to the nearest body, following node poses, writing simulated poses back.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine::detail {
namespace {

// Tolerance for scales only; SyncPoses compares poses exactly.
constexpr float kPoseEpsilon = 1e-5f;

// Takes signed scales, so mirroring a node counts as a change: from 1 to -1 on one axis is a
// distance of 2.
bool ScaleChanged(const Vector3& scale, const Vector3& built) {
    return glm::length(scale - built) > kPoseEpsilon;
}

// Leaves scale out, as a Bullet transform has none; BuildShape puts the scale into the shape
// instead.
btTransform Pose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

// Destroys the item, so every other pointer to it must be cut first. An item that is not in the
// list changes nothing.
template <class T>
void EraseOwned(std::vector<std::unique_ptr<T>>& list, const T* item) {
    std::erase_if(list, [item](const std::unique_ptr<T>& entry) { return entry.get() == item; });
}

}  // namespace

// Only registers the collider; its shape and its Bullet object come with the next SyncTopology.
// The component keeps a bare pointer to the entry, which stays valid when the vector grows because
// each entry has its own allocation.
void WorldImpl::AddCollider(Collider& collider) {
    auto impl = std::make_unique<ColliderImpl>();
    impl->owner = &collider;
    WorldAccess::Impl(collider) = impl.get();
    colliders_.push_back(std::move(impl));
    topologyDirty = true;
}

// Detaching comes first, while the entry still knows its object and body. Only a collider on a
// body marks the topology dirty, through DetachCollider, because that body's compound must be
// rebuilt; a standalone one leaves nothing behind to update.
void WorldImpl::RemoveCollider(Collider& collider) {
    ColliderImpl* impl = WorldAccess::Impl(collider);
    if (!impl)
        return;
    DetachCollider(*impl);
    WorldAccess::Impl(collider) = nullptr;
    EraseOwned(colliders_, impl);
    DropPairs(collider);
}

void WorldImpl::AddBody(Rigidbody& body) {
    auto impl = std::make_unique<BodyImpl>();
    impl->owner = &body;
    WorldAccess::Impl(body) = impl.get();
    bodies_.push_back(std::move(impl));
    topologyDirty = true;
}

void WorldImpl::RemoveBody(Rigidbody& body) {
    BodyImpl* impl = WorldAccess::Impl(body);
    if (!impl)
        return;
    // Saves the velocities to the component before the Bullet body is destroyed.
    RemoveFromWorld(*impl);
    // With neither body nor object these colliders no longer count as placed, so the next
    // SyncTopology attaches them to a body further up the tree or makes them standalone.
    for (ColliderImpl* collider : impl->colliders) {
        collider->body = nullptr;
        collider->childIndex = -1;
    }
    for (WheelImpl* wheel : impl->wheels)
        wheel->body = nullptr;
    WorldAccess::Impl(body) = nullptr;
    EraseOwned(bodies_, impl);
    topologyDirty = true;
}

void WorldImpl::AddWheel(WheelCollider& wheel) {
    auto impl = std::make_unique<WheelImpl>();
    impl->owner = &wheel;
    WorldAccess::Impl(wheel) = impl.get();
    wheels_.push_back(std::move(impl));
    topologyDirty = true;
}

void WorldImpl::RemoveWheel(WheelCollider& wheel) {
    WheelImpl* impl = WorldAccess::Impl(wheel);
    if (!impl)
        return;
    // The body lists its wheels by bare pointer, so the entry must leave that list before it is
    // erased.
    if (impl->body)
        std::erase(impl->body->wheels, impl);
    WorldAccess::Impl(wheel) = nullptr;
    EraseOwned(wheels_, impl);
    topologyDirty = true;
}

// Walks from the node itself towards the root and takes the nearest registered body. A Rigidbody
// without an entry, such as one RemoveBody has just unregistered, is passed over and the search
// goes on.
BodyImpl* WorldImpl::OwnerBody(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent()) {
        if (Rigidbody* body = n->GetComponent<Rigidbody>()) {
            if (BodyImpl* impl = WorldAccess::Impl(*body))
                return impl;
        }
    }
    return nullptr;
}

BodyImpl* WorldImpl::OwnerBody(const ColliderImpl& collider) const {
    // Triggers and meshes stay objects of their own that follow their node.
    if (collider.owner->isTrigger() || dynamic_cast<const MeshCollider*>(collider.owner))
        return nullptr;
    return OwnerBody(collider.owner->node());
}

// Brings shapes, attachments and bodies up to date, in an order that matters. Scale changes mark
// entries dirty first, because PrebuildMeshShapes looks only at dirty colliders. Attaching then
// marks the bodies it touches, and wheels are assigned before bodies are rebuilt, as
// ApplyBodyProperties asks whether a body has any.
void WorldImpl::SyncTopology() {
    for (auto& body : bodies_) {
        if (body->inWorld && ScaleChanged(body->owner->node().lossyScale(), body->builtScale))
            body->dirty = true;
    }
    for (auto& collider : colliders_) {
        if (collider->shape &&
            ScaleChanged(collider->owner->node().lossyScale(), collider->builtScale))
            collider->dirty = true;
    }
    PrebuildMeshShapes();
    for (auto& collider : colliders_) {
        BodyImpl* wanted = OwnerBody(*collider);
        // Standalone colliders have an object, attached ones a body. A collider that is unchanged,
        // placed and still under the same body is left alone, so its contacts survive.
        const bool placed = collider->body || collider->object;
        if (!collider->dirty && placed && wanted == collider->body)
            continue;
        // Must come before BuildShape, which lets go of the old shape while a standalone object
        // would still point to it. An old body's compound also points to it, but that body is now
        // dirty and is rebuilt further down, before this method returns.
        DetachCollider(*collider);
        if (collider->dirty)
            BuildShape(*collider);
        // Nothing to place, as with a mesh collider that has no whole triangle.
        if (!collider->shape)
            continue;
        if (wanted) {
            collider->body = wanted;
            wanted->colliders.push_back(collider.get());
            wanted->dirty = true;
        } else {
            AttachStandalone(*collider);
        }
    }
    // The lists are emptied for all bodies before any wheel is added, so a wheel that changed
    // bodies is not listed twice.
    for (auto& body : bodies_)
        body->wheels.clear();
    for (auto& wheel : wheels_) {
        wheel->body = OwnerBody(wheel->owner->node());
        if (wheel->body)
            wheel->body->wheels.push_back(wheel.get());
    }
    // Runs after all attaching, so a body that gained or lost several colliders is rebuilt once.
    // The activation state is set here too because a body can gain a wheel without being rebuilt.
    for (auto& body : bodies_) {
        if (body->dirty)
            RebuildBody(*body);
        // A car must not fall asleep: its wheels act on it every step.
        if (!body->wheels.empty() && body->inWorld && !body->kinematicInWorld)
            body->body->forceActivationState(DISABLE_DEACTIVATION);
    }
    // Last, because DetachCollider sets the flag again during the loop above.
    topologyDirty = false;
}

// Leaves the shape empty for a collider that is neither a box nor a usable mesh. The dirty flag is
// cleared even then, so the attempt is not repeated until something marks the collider again.
void WorldImpl::BuildShape(ColliderImpl& collider) {
    collider.shape.reset();
    collider.mesh.reset();
    collider.halfExtents = Vector3(0.0f);
    collider.boxCenter = Vector3(0.0f);
    const Vector3 scale = glm::abs(collider.owner->node().lossyScale());
    collider.builtScale = collider.owner->node().lossyScale();
    collider.dirty = false;
    if (const auto* box = dynamic_cast<const BoxCollider*>(collider.owner)) {
        // Extents take the absolute scale and the centre the signed one, so a mirrored node moves
        // its box to the other side. With size 2, centre 0.5 and scale -3 on x, the half extent is
        // 3 and the centre -1.5. The lower limit gives a flat box some thickness.
        collider.halfExtents = glm::max(glm::abs(box->size()) * scale * 0.5f, Vector3(1e-3f));
        collider.boxCenter = box->center() * collider.builtScale;
        collider.shape = std::make_unique<btBoxShape>(ToBt(collider.halfExtents));
        return;
    }
    const std::shared_ptr<const TriangleMesh>* mesh = MeshOf(collider);
    if (!mesh)
        return;
    // Holds the triangles as long as the collider uses them, since the shape's arrays point into
    // the mesh. The absolute scale passed next must be worked out as in PrebuildMeshShapes, or the
    // prebuilt shape is not found.
    collider.mesh = *mesh;
    std::shared_ptr<MeshShape> shared = SharedMeshShape(collider.mesh, scale);
    // Points to the Bullet shape but shares ownership of the whole MeshShape, so its arrays, tree
    // and edge map stay alive even after the cache drops its entry.
    collider.shape = std::shared_ptr<btCollisionShape>(shared, shared->shape.get());
}

void WorldImpl::AddObject(btCollisionObject& object, int layer) {
    groundDirty_ = true;
    // An emptied Bullet world keeps its broadphase tree, pair cache and manifold pool as the
    // last objects left them, and the order it meets pairs in follows them: what comes next
    // (the next race) would run otherwise than in a new world.
    if (emptied_ && world_->getNumCollisionObjects() == 0)
        MakeBullet();
    // The pair filter decides what meets what, from the layer kept here.
    object.setUserIndex2(layer & 31);
    // Both masks are given because Bullet's defaults would put static and kinematic objects in a
    // group that does not meet its own kind, before the pair filter is asked.
    if (auto* body = btRigidBody::upcast(&object))
        world_->addRigidBody(body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    else
        world_->addCollisionObject(&object, btBroadphaseProxy::AllFilter,
                                   btBroadphaseProxy::AllFilter);
}

void WorldImpl::RemoveObject(btCollisionObject& object) {
    groundDirty_ = true;
    // Records only that something was removed; AddObject decides by the object count whether the
    // world is really empty.
    emptied_ = true;
    if (auto* body = btRigidBody::upcast(&object))
        world_->removeRigidBody(body);
    else
        world_->removeCollisionObject(&object);
}

// Gathers the solid objects the wheels can stand on. Meshes go in as triangles, other standalone
// colliders as their bounds on the x-z plane, and bodies as a plain list without bounds because
// they move. Triggers are left out.
void WorldImpl::ListGround() {
    groundStatic_.clear();
    groundBodies_.clear();
    std::vector<GroundMesh> meshes;
    std::vector<PlaneBox> bounds;
    for (const auto& collider : colliders_) {
        btCollisionObject* object = collider->object.get();
        if (!object || (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            continue;
        if (collider->mesh) {
            meshes.push_back({collider->mesh, object->getWorldTransform(),
                              object->getCollisionShape()->getLocalScaling(),
                              object->getUserIndex2(), collider->owner});
            continue;
        }
        // Object and bounds are added together, so an index in the grid is the same index in
        // groundStatic_.
        groundStatic_.push_back(object);
        const btBroadphaseProxy& proxy = *object->getBroadphaseHandle();
        bounds.push_back({Vector2(proxy.m_aabbMin.x(), proxy.m_aabbMin.z()),
                          Vector2(proxy.m_aabbMax.x(), proxy.m_aabbMax.z())});
    }
    groundTriangles_.Update(std::move(meshes));
    groundCells_ = PlaneGrid(bounds);
    for (const auto& body : bodies_) {
        if (body->inWorld)
            groundBodies_.push_back(body->body.get());
    }
    groundDirty_ = false;
}

// Gives a trigger, a mesh or a collider without a body its own Bullet object. The box centre is
// already scaled, so it is only rotated and moved with the node; for a mesh it is zero.
void WorldImpl::AttachStandalone(ColliderImpl& collider) {
    Collider& owner = *collider.owner;
    Node& node = owner.node();
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(collider.shape.get());
    int flags = object->getCollisionFlags();
    if (owner.isTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // Bullet calls its contact-added callback only for pairs where an object has this flag, and
    // its internal edge correction works from that callback.
    if (collider.mesh)
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    object->setCollisionFlags(flags);
    const PhysicMaterial material = owner.material() ? *owner.material() : PhysicMaterial{};
    object->setFriction(material.friction);
    object->setRestitution(material.bounciness);
    // Pointer and index belong together: the index tells ColliderOf and BodyOf which type to cast
    // the pointer to.
    object->setUserPointer(&collider);
    object->setUserIndex(kStandaloneCollider);
    // Remembered so that the next SyncPoses does not take the placing itself for a move.
    collider.lastPose = node.localToWorldMatrix();
    collider.lastTransformVersion = node.transformVersion();
    object->setWorldTransform(Pose(node.position(), node.rotation()) *
                              btTransform(btQuaternion::getIdentity(), ToBt(collider.boxCenter)));
    collider.object = std::move(object);
    AddObject(*collider.object, node.layer());
    // Adding it bounds it without the contact margin; it keeps these bounds until it moves.
    world_->updateSingleAabb(collider.object.get());
}

// Undoes either kind of attachment and does nothing for a collider with none. The object leaves
// the world before it is destroyed. A body's compound keeps its child until RebuildBody replaces
// it, hence both dirty flags.
void WorldImpl::DetachCollider(ColliderImpl& collider) {
    if (collider.object) {
        RemoveObject(*collider.object);
        collider.object.reset();
    }
    if (collider.body) {
        std::erase(collider.body->colliders, &collider);
        collider.body->dirty = true;
        collider.body = nullptr;
        collider.childIndex = -1;
        topologyDirty = true;
    }
}

void WorldImpl::RemoveFromWorld(BodyImpl& body) {
    if (!body.inWorld)
        return;
    // Keeps the motion on the component, from where RebuildBody takes it when there is no earlier
    // Bullet body. A second call returns above and leaves the stored values as they are.
    WorldAccess::StoredVelocity(*body.owner) = FromBt(body.body->getLinearVelocity());
    WorldAccess::StoredAngularVelocity(*body.owner) = FromBt(body.body->getAngularVelocity());
    RemoveObject(*body.body);
    body.inWorld = false;
}

// Makes a new compound and Bullet body from the attached colliders, carrying the velocities over.
// Bullet puts a body's origin at its centre of mass, so the body is moved by the centre and the
// children back by it. With the centre at y -0.5 and a box at y 1 on an unrotated body at the
// origin, the child sits at 1.5 and the body at -0.5, which puts the box at 1 again.
void WorldImpl::RebuildBody(BodyImpl& body) {
    RemoveFromWorld(body);
    Rigidbody& owner = *body.owner;
    Node& node = owner.node();
    const Vector3 position = node.position();
    const Quaternion rotation = node.rotation();
    const Quaternion toLocal = glm::conjugate(rotation);
    body.com = owner.centerOfMass();
    body.builtScale = node.lossyScale();

    auto compound = std::make_unique<btCompoundShape>(false);
    for (std::size_t i = 0; i < body.colliders.size(); ++i) {
        ColliderImpl& collider = *body.colliders[i];
        // Equal to the position in the list and in the compound; ColliderOf relies on that to turn
        // a contact's child index into a collider.
        collider.childIndex = static_cast<int>(i);
        const Node& child = collider.owner->node();
        const Vector3 center = child.position() + child.rotation() * collider.boxCenter;
        const btTransform local(ToBt(toLocal * child.rotation()),
                                ToBt(toLocal * (center - position) - body.com));
        compound->addChildShape(local, collider.shape.get());
    }
    // Inertia of a solid box the size of the colliders' bounds; a body without colliders keeps
    // the inertia it had.
    if (!body.colliders.empty()) {
        btVector3 lo, hi;
        compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = hi - lo;
        // Kept per unit of mass, so ApplyBodyProperties can change the mass without the bounds.
        // Bounds of 2 by 1 by 4 give 17/12, 20/12 and 5/12, about 1.42, 1.67 and 0.42.
        body.unitInertia = btVector3(e.y() * e.y() + e.z() * e.z(), e.x() * e.x() + e.z() * e.z(),
                                     e.x() * e.x() + e.y() * e.y()) /
                           12.0f;
    }
    btRigidBody::btRigidBodyConstructionInfo info(owner.mass(), nullptr, compound.get(),
                                                  body.unitInertia * owner.mass());
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setWorldTransform(Pose(position + rotation * body.com, rotation));
    rigid->setInterpolationWorldTransform(rigid->getWorldTransform());
    // The old body knows the latest velocities, so they must be read before it is reset below.
    if (body.body) {
        rigid->setLinearVelocity(body.body->getLinearVelocity());
        rigid->setAngularVelocity(body.body->getAngularVelocity());
    } else {
        rigid->setLinearVelocity(ToBt(WorldAccess::StoredVelocity(owner)));
        rigid->setAngularVelocity(ToBt(WorldAccess::StoredAngularVelocity(owner)));
    }
    // A Bullet body has one friction and one restitution, so the first collider's material stands
    // for all of them.
    const PhysicMaterial material =
        !body.colliders.empty() && body.colliders.front()->owner->material()
            ? *body.colliders.front()->owner->material()
            : PhysicMaterial{};
    rigid->setFriction(material.friction);
    rigid->setRestitution(material.bounciness);
    rigid->setUserPointer(&body);
    rigid->setUserIndex(kBody);
    if (!body.colliders.empty()) {
        btVector3 lo, hi;
        compound->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 e = (hi - lo) * 0.5f;
        const float smallest = std::min({e.x(), e.y(), e.z()});
        // Continuous collision starts once a step moves the body further than this. Half extents
        // of 1, 0.5 and 2 give a threshold of 0.25 and a swept sphere of radius 0.2, which lies
        // within the smallest extent. Without colliders Bullet's default stays, which is off.
        rigid->setCcdMotionThreshold(smallest * 0.5f);
        rigid->setCcdSweptSphereRadius(smallest * 0.4f);
    }
    body.body.reset();  // before its shape goes
    body.compound = std::move(compound);
    body.body = std::move(rigid);
    body.lastPose = node.localToWorldMatrix();
    body.dirty = false;
    // The body is out of the world at this point, so this call also adds the new one.
    ApplyBodyProperties(body);
}

// Copies mass, drag, constraints and gravity from the component, and adds the body if it is
// outside the world or changes between kinematic and dynamic. Otherwise it is updated in place and
// keeps its contacts.
void WorldImpl::ApplyBodyProperties(BodyImpl& body) {
    if (!body.body)
        return;
    const Rigidbody& owner = *body.owner;
    btRigidBody& rigid = *body.body;
    const bool kinematic = owner.isKinematic();
    // Bullet files bodies as static or dynamic when they are added: switching re-adds.
    const bool readd = !body.inWorld || kinematic != body.kinematicInWorld;
    if (readd)
        RemoveFromWorld(body);
    int flags = rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) {
        rigid.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rigid.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Bullet takes a mass of zero for an immovable body, so a dynamic one gets at least
        // 0.0001.
        const float mass = std::max(owner.mass(), 1e-4f);
        rigid.setCollisionFlags(flags);
        rigid.setMassProps(mass, body.unitInertia * mass);
        // setMassProps changes only the local inertia; the world one the solver uses has to be
        // worked out from it again.
        rigid.updateInertiaTensor();
        // Forced, because the ordinary setter does not leave DISABLE_DEACTIVATION, the state a
        // kinematic body was given above.
        if (readd)
            rigid.forceActivationState(body.wheels.empty() ? ACTIVE_TAG : DISABLE_DEACTIVATION);
        rigid.activate(true);
    }
    // Bullet multiplies velocity by (1 - damping) to the power of the time step, so this gives a
    // decay of exp(-drag * time) at any step length. A drag of 1 becomes about 0.632 and leaves
    // about 37 % of the speed after a second. Negative drag counts as none.
    const auto damping = [](float drag) { return 1.0f - std::exp(-std::max(drag, 0.0f)); };
    rigid.setDamping(damping(owner.drag()), damping(owner.angularDrag()));
    const std::uint32_t c = owner.constraints();
    // A factor of 0 stops forces and impulses from acting along or about that world axis; 1 lets
    // them through.
    const auto freeAxis = [c](std::uint32_t flag) { return (c & flag) ? 0.0f : 1.0f; };
    rigid.setLinearFactor(btVector3(freeAxis(kFreezePositionX), freeAxis(kFreezePositionY),
                                    freeAxis(kFreezePositionZ)));
    rigid.setAngularFactor(btVector3(freeAxis(kFreezeRotationX), freeAxis(kFreezeRotationY),
                                     freeAxis(kFreezeRotationZ)));
    // Adding a body gives it the world's gravity unless this flag is set, so the flag must be
    // right before AddObject. setGravity turns the acceleration into a force with the current mass
    // and so has to follow setMassProps.
    int bodyFlags = rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    if (!owner.useGravity())
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    rigid.setFlags(bodyFlags);
    rigid.setGravity(owner.useGravity() ? ToBt(settings.gravity) : btVector3(0.0f, 0.0f, 0.0f));
    if (readd) {
        AddObject(rigid, owner.node().layer());
        body.inWorld = true;
        body.kinematicInWorld = kinematic;
    }
}

// Carries node moves into Bullet. A dynamic body is touched only if its node differs from the pose
// last written by WriteBack or RebuildBody, so the simulation's own motion is not fed back.
// Kinematic bodies are placed on every call.
void WorldImpl::SyncPoses() {
    // Matrices are compared rather than poses: reading a cached matrix is cheap, working out a
    // world rotation is not.
    for (auto& body : bodies_) {
        if (!body->inWorld)
            continue;
        const Node& node = body->owner->node();
        const Matrix4& pose = node.localToWorldMatrix();
        if (!body->kinematicInWorld && pose == body->lastPose)
            continue;
        const Quaternion rotation = node.rotation();
        btRigidBody& rigid = *body->body;
        rigid.setWorldTransform(Pose(node.position() + rotation * body->com, rotation));
        // With both transforms equal the move is a jump; from a difference Bullet would work out a
        // velocity for a kinematic body.
        rigid.setInterpolationWorldTransform(rigid.getWorldTransform());
        if (!body->kinematicInWorld)
            rigid.activate(true);
        world_->updateSingleAabb(&rigid);
        body->lastPose = pose;
    }
    for (auto& collider : colliders_) {
        if (!collider->object)
            continue;
        const Node& node = collider->owner->node();
        // Most colliders stand still: an unchanged count spares reading and comparing the pose.
        if (node.transformVersion() == collider->lastTransformVersion)
            continue;
        const Matrix4& pose = node.localToWorldMatrix();
        // Stored even if the matrix turns out equal, so the same count does not lead to another
        // comparison.
        collider->lastTransformVersion = node.transformVersion();
        if (pose == collider->lastPose)
            continue;
        collider->object->setWorldTransform(
            Pose(node.position(), node.rotation()) *
            btTransform(btQuaternion::getIdentity(), ToBt(collider->boxCenter)));
        world_->updateSingleAabb(collider->object.get());
        collider->lastPose = pose;
        // A solid object moved: the wheels' list of what is where is out of date.
        groundDirty_ = groundDirty_ || !(collider->object->getCollisionFlags() &
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
}

// Copies simulated poses to the nodes. Kinematic bodies are left out because their node leads, and
// sleeping ones because they have not moved.
void WorldImpl::WriteBack() {
    for (auto& body : bodies_) {
        if (!body->inWorld || body->kinematicInWorld || !body->body->isActive())
            continue;
        const btTransform& pose = body->body->getWorldTransform();
        const Quaternion rotation = glm::normalize(FromBt(pose.getRotation()));
        Node& node = body->owner->node();
        // Takes off the centre of mass that RebuildBody added: a Bullet origin at y -0.5 with a
        // centre of -0.5 puts an unrotated node back at 0.
        node.SetPositionAndRotation(FromBt(pose.getOrigin()) - rotation * body->com, rotation);
        // Read back from the node, so the exact comparison in SyncPoses finds no difference.
        body->lastPose = node.localToWorldMatrix();
    }
}

// Finds the collider behind a contact or query hit. Objects with neither known index give null,
// and so does a body without colliders.
Collider* WorldImpl::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (!object)
        return nullptr;
    if (object->getUserIndex() == kStandaloneCollider)
        return static_cast<const ColliderImpl*>(object->getUserPointer())->owner;
    if (object->getUserIndex() != kBody)
        return nullptr;
    const auto* body = static_cast<const BodyImpl*>(object->getUserPointer());
    if (body->colliders.empty())
        return nullptr;
    // A child index of -1 becomes a huge unsigned number, fails the range test and falls back to
    // the first collider.
    const auto index = static_cast<std::size_t>(childIndex);
    return index < body->colliders.size() ? body->colliders[index]->owner
                                          : body->colliders.front()->owner;
}

// Null for standalone colliders too, as they have no Rigidbody to report.
Rigidbody* WorldImpl::BodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kBody)
        return nullptr;
    return static_cast<const BodyImpl*>(object->getUserPointer())->owner;
}

}  // namespace engine::detail
