// Trigger and collision events: which collider pairs touch at the sub-steps of a fixed step, and
// the enter / stay / exit calls that follow from comparing that with the previous fixed step.
#include <algorithm>

#include "engine/physics/detail/bullet_world.hpp"

namespace engine::detail {
namespace {

// Separation below which two solid colliders count as touching, metres (Bullet keeps contact
// points a little beyond touching).
constexpr float kTouchDistance = 0.02f;

/// The nodes whose components hear about a collider: its own, and its body's when different.
template <class F>
void ForEachReceiver(Collider& collider, F&& call) {
    // The list is complete before the first call, so a callback that adds or removes components
    // cannot upset the walk over a node's components.
    std::vector<Ref<Component>> receivers;
    Node* nodes[2] = {&collider.node(), nullptr};
    // A body on the collider's own node leaves the second slot null; otherwise that node's
    // components would hear each event twice.
    if (Rigidbody* body = collider.attachedRigidbody(); body && &body->node() != nodes[0])
        nodes[1] = &body->node();
    for (Node* node : nodes) {
        if (!node)
            continue;
        for (const auto& component : node->components())
            receivers.emplace_back(component.get());
    }
    for (const Ref<Component>& ref : receivers) {
        // Looked up again right before each call, because an earlier receiver may have destroyed
        // or disabled this one.
        if (Component* component = ref.get(); component && component->isActiveAndEnabled())
            call(*component);
    }
}

// A collider without an Impl belongs to no world. Callbacks can bring that about, so the senders
// ask again between calls.
bool Registered(Collider* collider) {
    return collider && WorldAccess::Impl(*collider);
}

// Side a hears first. Its callbacks may unregister either collider, and then b's side is not
// called.
void SendTrigger(Collider& a, Collider& b, bool enter) {
    ForEachReceiver(a, [&](Component& c) { enter ? c.OnTriggerEnter(b) : c.OnTriggerExit(b); });
    if (!Registered(&a) || !Registered(&b))
        return;
    ForEachReceiver(b, [&](Component& c) { enter ? c.OnTriggerEnter(a) : c.OnTriggerExit(a); });
}

/// The collision as `self` sees it, from a pair stored from `a`'s side.
Collision CollisionFor(const PairState& pair, bool selfIsA) {
    Collider& other = selfIsA ? *pair.b : *pair.a;
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attachedRigidbody();
    collision.node = collision.rigidbody ? &collision.rigidbody->node() : &other.node();
    // Stored as b's velocity minus a's, so each side sees the other's motion relative to itself.
    // With a at rest and b moving at 5 along x, a gets +5 and b gets -5.
    collision.relativeVelocity = selfIsA ? pair.relativeVelocity : -pair.relativeVelocity;
    collision.contacts = pair.contacts;
    // Stored normals push a away from b. For b they are turned round, in this collision's own
    // copy, so the stored pair stays as a sees it.
    if (!selfIsA) {
        for (ContactPoint& point : collision.contacts)
            point.normal = -point.normal;
    }
    return collision;
}

void SendCollision(const PairState& pair, bool enter) {
    for (bool selfIsA : {true, false}) {
        Collider* self = selfIsA ? pair.a.get() : pair.b.get();
        // Tested for both sides on each pass: what a's receivers do in the first pass can end the
        // pair before b's turn.
        if (!Registered(pair.a.get()) || !Registered(pair.b.get()))
            return;
        const Collision collision = CollisionFor(pair, selfIsA);
        ForEachReceiver(*self, [&](Component& c) {
            enter ? c.OnCollisionEnter(collision) : c.OnCollisionStay(collision);
        });
    }
}

// Room around a body's bounds in which it may still meet a triangle, metres: Bullet's own contact
// margins and a little more.
constexpr float kGroundReach = 0.1f;

bool IsStaticMesh(const btCollisionObject& object) {
    return object.getUserIndex() == kStandaloneCollider &&
           object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE;
}

}  // namespace

bool WorldImpl::MayTouch(const btCollisionObject& a, const btCollisionObject& b) {
    const btCollisionObject* mover = IsStaticMesh(a) ? &b : IsStaticMesh(b) ? &a : nullptr;
    if (!mover || mover->getUserIndex() != kBody)
        return true;
    // A car on its wheels holds its body above the ground: most steps it meets no triangle.
    auto& body = *static_cast<BodyImpl*>(mover->getUserPointer());
    if (body.nearGroundSubstep != substepCounter_) {
        if (groundDirty_)
            ListGround();
        const btBroadphaseProxy& bounds = *mover->getBroadphaseHandle();
        const btVector3 reach(kGroundReach, kGroundReach, kGroundReach);
        body.nearGround = groundTriangles_.Near(bounds.m_aabbMin - reach, bounds.m_aabbMax + reach);
        body.nearGroundSubstep = substepCounter_;
    }
    return body.nearGround;
}

// Runs after each sub-step and adds to stepPairs_, so a pair that touches in just one sub-step
// still counts as touching for the whole fixed step.
void WorldImpl::CollectContacts() {
    ++substepCounter_;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const int points = manifold->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            // Looked up for each point, not once per manifold: a body can carry several colliders,
            // and the point's index tells which of them was touched.
            Collider* c0 = ColliderOf(manifold->getBody0(), point.m_index0);
            Collider* c1 = ColliderOf(manifold->getBody1(), point.m_index1);
            if (!c0 || !c1 || c0 == c1)
                continue;
            const bool trigger = c0->isTrigger() || c1->isTrigger();
            // Triggers need real contact or overlap, solids may be slightly apart: a gap of 0.01
            // counts for two solid colliders but not when one is a trigger.
            if (point.getDistance() > (trigger ? 0.0f : kTouchDistance))
                continue;
            // The smaller id goes first, so the key does not depend on the order in which Bullet
            // holds the bodies: ids 7 and 3 give {3, 7} either way.
            const bool zeroFirst = c0->instanceId() < c1->instanceId();
            Collider* a = zeroFirst ? c0 : c1;
            Collider* b = zeroFirst ? c1 : c0;
            auto [it, added] = stepPairs_.try_emplace(PairKey{a->instanceId(), b->instanceId()});
            PairState& pair = it->second;
            if (added) {
                pair.a = a;
                pair.b = b;
                pair.trigger = trigger;
            }
            if (trigger)
                continue;
            // Keep the contacts of the latest sub-step only.
            if (pair.substep != substepCounter_) {
                // The first point of a new sub-step empties the list and later points of that
                // sub-step add to it. A pair that parts before the last sub-step keeps the
                // contacts from when it last touched.
                pair.contacts.clear();
                pair.substep = substepCounter_;
            }
            // The manifold's normal lies on body 1 and pushes body 0 away from it.
            const Vector3 normal = FromBt(point.m_normalWorldOnB);
            // Either branch takes the point on b's surface and a normal that pushes a away from b,
            // which CollisionFor relies on.
            pair.contacts.push_back(zeroFirst ? ContactPoint{FromBt(point.getPositionWorldOnB()),
                                                             normal, point.getDistance()}
                                              : ContactPoint{FromBt(point.getPositionWorldOnA()),
                                                             -normal, point.getDistance()});
            const auto velocity = [](Collider* c) {
                Rigidbody* body = c->attachedRigidbody();
                return body ? body->velocity() : Vector3(0.0f);
            };
            pair.relativeVelocity = velocity(b) - velocity(a);
        }
    }
}

// Runs once per fixed step, after the last sub-step. It first settles which events are due, then
// copies their pairs, and only then calls out. Trigger pairs get enter and exit, solid pairs enter
// and stay.
void WorldImpl::ReportContacts() {
    struct Event {
        const PairState* pair;
        enum { kTriggerEnter, kTriggerExit, kCollisionEnter, kCollisionStay } kind;
    };
    // pairs_ takes the new state before any callback runs, so a DropPairs call from inside a
    // callback edits the set that the next fixed step compares with.
    std::map<PairKey, PairState> previous = std::move(pairs_);
    pairs_ = std::move(stepPairs_);
    // A moved-from map may hold anything, so it is emptied explicitly.
    stepPairs_.clear();
    std::vector<Event> events;
    for (const auto& [key, pair] : previous) {
        if (pair.trigger && !pairs_.contains(key))
            events.push_back({&pair, Event::kTriggerExit});
    }
    for (const auto& [key, pair] : pairs_) {
        const bool entered = !previous.contains(key);
        if (pair.trigger) {
            if (entered)
                events.push_back({&pair, Event::kTriggerEnter});
            continue;
        }
        // A new solid pair gets both calls in the same fixed step, enter first and then stay.
        if (entered)
            events.push_back({&pair, Event::kCollisionEnter});
        events.push_back({&pair, Event::kCollisionStay});
    }
    // Pairs are copied: a callback may disable colliders, which edits pairs_.
    std::vector<PairState> copies;
    // The events point into this vector, so it must not reallocate while it fills; the reserve
    // guarantees that.
    copies.reserve(events.size());
    for (Event& event : events) {
        copies.push_back(*event.pair);
        event.pair = &copies.back();
    }
    for (const Event& event : events) {
        Collider* a = event.pair->a.get();
        Collider* b = event.pair->b.get();
        // Tested at delivery, since the callbacks of an earlier event may have unregistered either
        // collider.
        if (!Registered(a) || !Registered(b))
            continue;
        switch (event.kind) {
            case Event::kTriggerEnter:
            case Event::kTriggerExit:
                SendTrigger(*a, *b, event.kind == Event::kTriggerEnter);
                break;
            case Event::kCollisionEnter:
            case Event::kCollisionStay:
                SendCollision(*event.pair, event.kind == Event::kCollisionEnter);
                break;
        }
    }
}

void WorldImpl::DropPairs(const Collider& collider) {
    // Called while `collider` is being disabled or destroyed: it leaves every trigger at once.
    const std::int64_t id = collider.instanceId();
    std::vector<PairState> left;
    // Both maps lose the collider's pairs, but exits come from pairs_ alone: touches in stepPairs_
    // have not been reported to anyone yet.
    for (auto* pairs : {&pairs_, &stepPairs_}) {
        for (auto it = pairs->begin(); it != pairs->end();) {
            if (it->first.first != id && it->first.second != id) {
                ++it;
                continue;
            }
            if (it->second.trigger && pairs == &pairs_)
                left.push_back(it->second);
            it = pairs->erase(it);
        }
    }
    // Exits go out after the erasing is done, because a callback may disable another collider and
    // so enter DropPairs again, which would break a running iteration.
    for (const PairState& pair : left) {
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        if (!a || !b)
            continue;
        ForEachReceiver(*a, [&](Component& c) { c.OnTriggerExit(*b); });
        ForEachReceiver(*b, [&](Component& c) { c.OnTriggerExit(*a); });
    }
}

}  // namespace engine::detail
