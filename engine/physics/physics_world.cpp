/*
 * Builds the Bullet world, advances it by fixed steps and answers ray queries; PhysicsWorld and
 * Physics are thin entry points that hand the work to WorldImpl. A step syncs game state into
 * Bullet, runs equal sub-steps (forces and wheels, then Bullet, then contact collection), writes
 * back and finally sends contact events. Object pairs pass two filters: PairFilter by layer and
 * mobility, then Dispatcher by WorldImpl::MayTouch. Both ray paths share RayCallback for choosing
 * hits and Answer for translating them into engine terms. Rebuilds and layer changes only set
 * dirty flags, so Sync has to run before a step or ray that should see them.
 */
#include "engine/physics/physics_world.hpp"

#include <cmath>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine {
namespace detail {
namespace {

// Contact manifolds and pair algorithms Bullet keeps room for up front.
constexpr int kContactPoolSize = 256;

// Colliders touching a triangle mesh get their contact normals corrected at internal edges, so a
// box sliding over a seam between two road triangles does not catch on it.
bool AdjustInternalEdges(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int part0,
                         int index0, const btCollisionObjectWrapper* wrap1, int part1, int index1) {
    // Asks the collision object for its shape, not the wrapper: during a mesh test the wrapper
    // holds the single triangle being tested, which would not match the mesh type.
    const auto isMesh = [](const btCollisionObjectWrapper* wrap) {
        return wrap->getCollisionObject()->getCollisionShape()->getShapeType() ==
               TRIANGLE_MESH_SHAPE_PROXYTYPE;
    };
    // Bullet's helper expects the mesh side first, with that side's part and triangle index, hence
    // the swapped arguments in the two calls. A point with no mesh on either side stays as it is.
    if (isMesh(wrap1))
        btAdjustInternalEdgeContacts(point, wrap1, wrap0, part1, index1);
    else if (isMesh(wrap0))
        btAdjustInternalEdgeContacts(point, wrap0, wrap1, part0, index0);
    return true;
}

// Replaces Bullet's default product of the two values: 0.4 against 0.8 gives 0.6 here, not 0.32.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b) {
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// The bouncier surface decides: 0.1 against 0.5 gives 0.5, where Bullet's default product would
// give 0.05.
btScalar LargerBounciness(const btCollisionObject* a, const btCollisionObject* b) {
    return std::max(a->getRestitution(), b->getRestitution());
}

/// The nearest hit that the query lets through; skips one object (a wheel's own body) and
/// boxes that contain the ray's origin.
class RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
  public:
    RayCallback(const WorldImpl& world, const btVector3& from, const btVector3& to,
                const RaycastQuery& query, const btCollisionObject* skip)
        : ClosestRayResultCallback(from, to), world_(world), query_(query), skip_(skip) {
        // Triangles hit from behind do not count, so a ray that starts below a one-sided mesh
        // passes up through it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    // Replaces the base class's group and mask test and does not call it. GroundRaycast also calls
    // this directly, so both ray paths obey the same rules.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == skip_)
            return false;
        if (!query_.hitTriggers &&
            (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return false;
        // User index 2 holds the object's layer, and the mask keeps the shift within 0 to 31. With
        // layer 3 and a mask of binary 1000, the shift leaves 1 and the object is tested.
        const int layer = object->getUserIndex2();
        return (query_.layerMask >> (layer & 31)) & 1u;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override {
        // Bullet reports the child index of a compound shape in the triangle index field. Without
        // shape info there is only one shape, so 0 is used.
        const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : 0;
        // Returning the current closest fraction unchanged drops this hit without shortening the
        // ray, so objects further along can still be found.
        if (ContainsOrigin(result.m_collisionObject, child))
            return m_closestHitFraction;
        const btScalar fraction =
            ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        // Stored only after the hit is accepted, so it belongs to the same object as the closest
        // hit the base class has just recorded. Answer needs the two to match to find the right
        // collider.
        childIndex = child;
        return fraction;
    }

    int childIndex = 0;

  private:
    // Moves the ray's start into the box's own space and compares it with the half extents. The
    // faces count as inside: with half extents (1, 0.5, 2), a start at (0.9, 0.5, -2) is
    // contained. A collider whose half extents are zero skips the test.
    bool ContainsOrigin(const btCollisionObject* object, int child) const {
        const Collider* collider = world_.ColliderOf(object, child);
        if (!collider)
            return false;
        const ColliderImpl* impl = WorldAccess::Impl(const_cast<Collider&>(*collider));
        if (!impl || impl->halfExtents == Vector3(0.0f))
            return false;
        // A collider on a body is placed by its child transform in the body's compound shape, so
        // childIndex has to match that compound. One without a body is offset from its object by
        // boxCenter alone, with no extra rotation.
        btTransform box = object->getWorldTransform();
        if (impl->body)
            box = box * static_cast<const btCompoundShape*>(object->getCollisionShape())
                            ->getChildTransform(impl->childIndex);
        else
            box = box * btTransform(btQuaternion::getIdentity(), ToBt(impl->boxCenter));
        const Vector3 local = FromBt(box.invXform(m_rayFromWorld));
        const Vector3& h = impl->halfExtents;
        return std::fabs(local.x) <= h.x && std::fabs(local.y) <= h.y && std::fabs(local.z) <= h.z;
    }

    const WorldImpl& world_;
    const RaycastQuery& query_;
    const btCollisionObject* skip_;
};

// Fills the engine's hit from Bullet's closest one. It returns false if no collider can be found
// for the object, although the point, normal and distance have been written by then.
bool Answer(const WorldImpl& world, const btVector3& from, const btVector3& to,
            const RayCallback& callback, RaycastHit& hit) {
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = SafeNormalize(FromBt(callback.m_hitNormalWorld));
    // The fraction runs from 0 at the start to 1 at the end: 0.25 on a 10 m ray is 2.5 m.
    hit.distance = (to - from).length() * callback.m_closestHitFraction;
    hit.collider = world.ColliderOf(callback.m_collisionObject, callback.childIndex);
    hit.rigidbody = WorldImpl::BodyOf(callback.m_collisionObject);
    hit.node = hit.collider ? &hit.collider->node() : nullptr;
    return hit.collider != nullptr;
}

/// Which pairs of objects Bullet looks at: none of two objects that cannot move (static
/// colliders, triggers, kinematic bodies), and none on layers set to ignore each other.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const WorldImpl& world) : world_(world) {}
    // Bullet asks this when bounds begin to overlap and a pair would be made, not on each step. A
    // later layer change therefore does not reach existing pairs until their objects are added
    // again.
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* objectA = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* objectB = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (objectA->isStaticOrKinematicObject() && objectB->isStaticOrKinematicObject())
            return false;
        return world_.LayersCollide(objectA->getUserIndex2(), objectB->getUserIndex2());
    }

  private:
    const WorldImpl& world_;
};

/// Bullet's world, re-bounding each step only the bodies it moves: static colliders are bounded
/// when they are added and when the game moves them (SyncPoses).
class DynamicsWorld final : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void updateAabbs() override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            // A sleeping body has not moved, so its bounds still hold unless a full update is
            // forced.
            if (m_forceUpdateAllAabbs || body->isActive())
                updateSingleAabb(body);
        }
    }
};

/// Bullet's dispatcher, passing over the pairs that cannot touch (WorldImpl::MayTouch).
class Dispatcher final : public btCollisionDispatcher {
  public:
    Dispatcher(btCollisionConfiguration* configuration, WorldImpl& world)
        : btCollisionDispatcher(configuration), world_(world) {
        // Bullet takes a plain function pointer, so the callback is static and gets back to this
        // object by casting the dispatcher it is handed.
        setNearCallback(NearCallback);
    }

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info) {
        auto& self = static_cast<Dispatcher&>(dispatcher);
        const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
        if (self.world_.MayTouch(*a, *b)) {
            defaultNearCallback(pair, dispatcher, info);
            return;
        }
        // Points kept from when they touched would still push them apart.
        if (!pair.m_algorithm)
            return;
        // getAllContactManifolds appends to the array, so it must be emptied first, or manifolds
        // of an earlier pair would be cleared too. Resizing to 0 keeps the memory for the next
        // pair.
        self.manifolds_.resize(0);
        pair.m_algorithm->getAllContactManifolds(self.manifolds_);
        for (int i = 0; i < self.manifolds_.size(); ++i)
            self.manifolds_[i]->clearManifold();
    }

    WorldImpl& world_;
    btManifoldArray manifolds_;
};

}  // namespace

WorldImpl::WorldImpl(const PhysicsSettings& worldSettings)
    : settings(worldSettings), shapeFiles_(worldSettings.shapeCacheFolder) {
    // These three hooks are Bullet globals, shared by all worlds in the process. Bullet calls the
    // contact hook only when one of the two objects carries the custom material callback flag.
    gContactAddedCallback = AdjustInternalEdges;
    gCalculateCombinedFrictionCallback = AverageFriction;
    gCalculateCombinedRestitutionCallback = LargerBounciness;
    // Bullet's default pools hold 4,096 contact manifolds and pair algorithms (4.4 MB) from
    // the start; eight cars on a track use about 50 at once, and past the pool Bullet allocates.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = kContactPoolSize;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = kContactPoolSize;
    configuration_ = std::make_unique<btDefaultCollisionConfiguration>(pools);
    // Must exist before MakeBullet, which gives Bullet a raw pointer to it; the same goes for
    // configuration_.
    pairFilter_ = std::make_unique<PairFilter>(*this);
    MakeBullet();
    layerMasks_.fill(~0u);
}

// Drops the old parts with the world first, because it points to the other three, then builds new
// ones in the order they depend on each other. On the first call the resets do nothing.
void WorldImpl::MakeBullet() {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             configuration_.get());
    // The pair cache belongs to the broadphase just created, so the filter has to be set again
    // each time.
    world_->getPairCache()->setOverlapFilterCallback(pairFilter_.get());
    world_->setGravity(ToBt(settings.gravity));
    world_->getSolverInfo().m_numIterations = settings.solverIterations;
    // Objects that do not move keep their bounds; those the game moves update theirs (SyncPoses).
    world_->setForceUpdateAllAabbs(false);
    emptied_ = false;
}

// Objects leave Bullet while world_ is still alive, and each component's pointer back to its
// implementation is cleared so that it does not dangle.
WorldImpl::~WorldImpl() {
    // Components that outlive the world (none in a normal shutdown) forget it.
    for (auto& wheel : wheels_)
        WorldAccess::Impl(*wheel->owner) = nullptr;
    for (auto& collider : colliders_) {
        if (collider->object)
            world_->removeCollisionObject(collider->object.get());
        WorldAccess::Impl(*collider->owner) = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveFromWorld(*body);
        WorldAccess::Impl(*body->owner) = nullptr;
    }
}

// Advances the simulation by `seconds`, split evenly: 0.02 s with 4 sub-steps gives dt = 0.005 s.
// A sub-step count of zero or less is treated as 1.
void WorldImpl::Step(float seconds) {
    Sync();
    PrepareWheels();
    stepPairs_.clear();
    const int substeps = std::max(1, settings.substeps);
    const float dt = seconds / static_cast<float>(substeps);
    for (int i = 0; i < substeps; ++i) {
        for (auto& body : bodies_) {
            if (!body->inWorld || body->kinematicInWorld)
                continue;
            btRigidBody& rb = *body->body;
            // Applied again in each sub-step because Bullet clears its own forces at the end of
            // stepSimulation. A single application would push for only the first sub-step.
            if (body->force != Vector3(0.0f))
                rb.applyCentralForce(ToBt(body->force));
            if (body->torque != Vector3(0.0f))
                rb.applyTorque(ToBt(body->torque));
            StepWheels(*body, dt);
        }
        // With a maximum of 0 sub-steps Bullet takes one step of exactly dt and carries no
        // leftover time into the next call.
        world_->stepSimulation(dt, 0, dt);
        // Runs after each sub-step, so a touch that begins and ends within one fixed step is still
        // reported.
        CollectContacts();
    }
    // Cleared only after the last sub-step, since each one reads them. Bodies skipped above lose
    // their stored force as well.
    for (auto& body : bodies_) {
        body->force = Vector3(0.0f);
        body->torque = Vector3(0.0f);
    }
    WriteBack();
    // Comes last because callbacks may change colliders and bodies: no loop over bodies_ is
    // running by now, and force or torque stored from here on is kept for the next step.
    ReportContacts();
}

void WorldImpl::Sync() {
    if (topologyDirty)
        SyncTopology();
    SyncPoses();
}

// Does not sync by itself; the caller must have done so, as PhysicsWorld::Raycast does.
bool WorldImpl::Raycast(const btVector3& from, const btVector3& to, RaycastHit& hit,
                        const RaycastQuery& query, const btCollisionObject* skip) {
    RayCallback callback(*this, from, to, query, skip);
    world_->rayTest(from, to, callback);
    if (!callback.hasHit())
        return false;
    return Answer(*this, from, to, callback, hit);
}

// Finds the nearest ground in two stages: the listed mesh triangles first, then static objects
// from the nearby grid cells and the bodies. `triangle` is passed on to Cast by reference;
// FindGround hands in a field of the wheel, so its value lasts between calls.
bool WorldImpl::GroundRaycast(const btVector3& from, const btVector3& to, RaycastHit& hit,
                              const RaycastQuery& query, const btCollisionObject* skip,
                              std::uint32_t& triangle) {
    if (groundDirty_)
        ListGround();
    GroundHit ground;
    const bool onMesh = groundTriangles_.Cast(from, to, query.layerMask, triangle, ground);
    // The other objects count only where they are nearer than the mesh.
    RayCallback callback(*this, from, to, query, skip);
    // Starting from the mesh's fraction means hasHit becomes true only for something nearer: with
    // the mesh at 0.6, a box at 0.7 is not recorded.
    callback.m_closestHitFraction = ground.fraction;
    btVector3 lo = from, hi = from;
    lo.setMin(to);
    hi.setMax(to);
    const btTransform fromPose(btQuaternion::getIdentity(), from);
    const btTransform toPose(btQuaternion::getIdentity(), to);
    const auto test = [&](btCollisionObject* object) {
        // Uses the bounds stored in the broadphase, so an object listed here must be in the Bullet
        // world; its handle would be null otherwise.
        btBroadphaseProxy* proxy = object->getBroadphaseHandle();
        if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax) ||
            !callback.needsCollision(proxy))
            return;
        btCollisionWorld::rayTestSingle(fromPose, toPose, object, object->getCollisionShape(),
                                        object->getWorldTransform(), callback);
    };
    // The grid lies in the horizontal plane, so cells are picked by x and z alone; the bounds test
    // then rules out objects at another height.
    groundCells_.ForEach({Vector2(lo.x(), lo.z()), Vector2(hi.x(), hi.z())},
                         [&](std::uint32_t index) { test(groundStatic_[index]); });
    for (btCollisionObject* body : groundBodies_)
        test(body);
    if (callback.hasHit())
        return Answer(*this, from, to, callback, hit);
    if (!onMesh)
        return false;
    hit.point = FromBt(from.lerp(to, ground.fraction));
    hit.normal = FromBt(ground.normal);
    // Counted from the ray's start, which for a wheel is one radius above the mount. With radius
    // 0.35 and travel 0.3 the ray is 1 m long; a fraction of 0.8 gives 0.8 m, from which
    // FindGround gets a compression of 0.65 - (0.8 - 0.35) = 0.2.
    hit.distance = (to - from).length() * ground.fraction;
    hit.collider = ground.collider;
    hit.rigidbody = nullptr;
    hit.node = &ground.collider->node();
    return true;
}

// Updates both layers' masks so the relation stays symmetric: ignoring 2 and 5 clears bit 5 in
// mask 2 and bit 2 in mask 5. Layer numbers wrap at 32, so 33 means layer 1. Wheel rays read these
// masks directly.
void WorldImpl::IgnoreLayerCollision(int a, int b, bool ignore) {
    const auto bitA = 1u << (a & 31), bitB = 1u << (b & 31);
    auto& maskA = layerMasks_[static_cast<std::size_t>(a & 31)];
    auto& maskB = layerMasks_[static_cast<std::size_t>(b & 31)];
    maskA = ignore ? (maskA & ~bitB) : (maskA | bitB);
    maskB = ignore ? (maskB & ~bitA) : (maskB | bitA);
    // Re-adding every object applies the new masks.
    for (auto& collider : colliders_)
        collider->dirty = true;
    for (auto& body : bodies_)
        body->dirty = true;
    topologyDirty = true;
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings)
    : impl_(std::make_unique<detail::WorldImpl>(settings)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::FixedStep(float seconds) {
    impl_->Step(seconds);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           const RaycastQuery& query) {
    // Normalised so that maxDistance is in metres whatever the length of `direction`. A zero
    // direction gives no hit, and the negated comparison also rejects a NaN distance.
    const Vector3 unit = SafeNormalize(direction);
    if (unit == Vector3(0.0f) || !(query.maxDistance > 0.0f))
        return false;
    // Brings in changes made since the last step, so the ray meets the scene as it is now.
    impl_->Sync();
    return impl_->Raycast(detail::ToBt(origin), detail::ToBt(origin + unit * query.maxDistance),
                          hit, query, nullptr);
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    impl_->IgnoreLayerCollision(layerA, layerB, ignore);
}

const PhysicsSettings& PhysicsWorld::settings() const {
    return impl_->settings;
}

void PhysicsWorld::Add(Collider& collider) {
    impl_->AddCollider(collider);
}
void PhysicsWorld::Remove(Collider& collider) {
    impl_->RemoveCollider(collider);
}
// Only marks the collider; the work waits for the next Sync. Both flags are needed, since Sync
// looks at topologyDirty before it goes into the topology at all. An unregistered collider is
// ignored.
void PhysicsWorld::Rebuild(Collider& collider) {
    if (auto* impl = detail::WorldAccess::Impl(collider)) {
        impl->dirty = true;
        impl_->topologyDirty = true;
    }
}
void PhysicsWorld::Add(Rigidbody& body) {
    impl_->AddBody(body);
}
void PhysicsWorld::Remove(Rigidbody& body) {
    impl_->RemoveBody(body);
}
void PhysicsWorld::Rebuild(Rigidbody& body) {
    if (auto* impl = detail::WorldAccess::Impl(body)) {
        impl->dirty = true;
        impl_->topologyDirty = true;
    }
}
// Applies the body's properties at once, without marking it for a rebuild.
void PhysicsWorld::Refresh(Rigidbody& body) {
    if (auto* impl = detail::WorldAccess::Impl(body))
        impl_->ApplyBodyProperties(*impl);
}
void PhysicsWorld::Add(WheelCollider& wheel) {
    impl_->AddWheel(wheel);
}
void PhysicsWorld::Remove(WheelCollider& wheel) {
    impl_->RemoveWheel(wheel);
}

PhysicsWorld& InstallPhysics(Runtime& runtime, const PhysicsSettings& settings) {
    PhysicsWorld& world = runtime.AddService<PhysicsWorld>(settings);
    runtime.AddSystem(world, 100);
    return world;
}

// Null when no Runtime exists, so callers must check the result, as Raycast below does.
PhysicsWorld* Physics::world() {
    return Runtime::exists() ? Runtime::current().service<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      const RaycastQuery& query) {
    PhysicsWorld* physics = world();
    return physics && physics->Raycast(origin, direction, hit, query);
}

// Changes only the distance and leaves the rest of the query at its defaults.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance) {
    RaycastQuery query;
    query.maxDistance = maxDistance;
    return Raycast(origin, direction, hit, query);
}

// Returns a reference, so the empty fallback is static and outlives the call. It is used when the
// hit has no node.
const std::string& RaycastHit::tag() const {
    static const std::string none;
    return node ? node->tag() : none;
}

}  // namespace engine
