/*
 * Drives components through waking, enabling, starting, per-frame phases and destruction.
 * Components sit in one list in order of registration, and each phase keeps a list of indexes into
 * it. Destroyed components leave null slots, so indexes stay valid until Compact renumbers
 * everything. Callbacks may re-enter the registry at almost any point, which is why flags are set
 * before the callback they guard and loops go by index. Destruction is queued by RequestDestroy
 * and carried out by FlushDestroys.
 */
#include "engine/core/object_registry.hpp"

#include <algorithm>

#include "engine/core/runtime.hpp"

namespace engine {

ObjectRegistry::~ObjectRegistry() = default;

void ObjectRegistry::Register(Component& component) {
    component.registryIndex_ = components_.size();
    components_.push_back(&component);
    for (std::size_t phase = 0; phase < phaseMembers_.size(); ++phase) {
        // Phases the type does not override are left out, so RunPhase spends no time on empty
        // calls.
        if (!(component.phasesWithout_ & (1u << phase)))
            phaseMembers_[phase].push_back(component.registryIndex_);
    }
}

void ObjectRegistry::Unregister(Component& component) {
    if (component.registryIndex_ < components_.size() &&
        components_[component.registryIndex_] == &component) {
        // The slot is emptied, not erased, because phase lists and running loops hold indexes into
        // this list.
        components_[component.registryIndex_] = nullptr;
        ++holes_;
    }
}

void ObjectRegistry::Activate(Component& component) {
    if (!component.awoken_) {
        // A component destroyed before it woke (below a switched-off node) never wakes.
        if (component.destroyPending())
            return;
        if (batchDepth_ > 0) {
            // Queued as a Ref, since the component may be destroyed before the batch ends.
            deferred_.emplace_back(&component);
            return;
        }
        // Set first, so that if Awake leads back here, it does not run twice.
        component.awoken_ = true;
        component.Awake();
    }
    // Checked after Awake, which may itself have disabled the component, switched off its node or
    // asked for its destruction.
    if (component.enabled_ && !component.enabledState_ && component.node().activeInHierarchy() &&
        !component.destroyPending()) {
        component.enabledState_ = true;
        startsPending_ = startsPending_ || !component.started_;
        component.OnEnable();
    }
}

void ObjectRegistry::Deactivate(Component& component) {
    // Pairs the callbacks: a component that is not enabled gets no OnDisable.
    if (!component.enabledState_)
        return;
    component.enabledState_ = false;
    component.OnDisable();
}

void ObjectRegistry::EndBatch() {
    // With nested batches, only the outermost one wakes the queue.
    if (--batchDepth_ > 0)
        return;
    // Taken out first, because a callback below may open a new batch and add to deferred_ during
    // the loop.
    std::vector<Ref<Component>> woken = std::move(deferred_);
    deferred_.clear();
    for (const Ref<Component>& ref : woken) {
        Component* component = ref.get();
        // A component whose node was switched off meanwhile is dropped here, still not awoken; it
        // wakes when the node next becomes active.
        if (component && !component->destroyPending() && component->node().activeInHierarchy()) {
            Activate(*component);
        }
    }
}

void ObjectRegistry::RunPendingStarts() {
    // A pass finds every enabled component that has not started, so one is needed only after
    // such a component appeared; one enabled during the pass sets the flag for the next.
    if (!startsPending_)
        return;
    startsPending_ = false;
    // Start may create components; they are visited in the same pass.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component && !component->started_ && component->enabledState_) {
            component->started_ = true;
            component->Start();
        }
    }
}

void ObjectRegistry::RunPhase(Phase phase) {
    // Holds off Compact while indexes are in use, in case a callback flushes destroys.
    ++iterating_;
    std::vector<std::size_t>& members = phaseMembers_[static_cast<std::size_t>(phase)];
    // Components made during the pass wait for the next one, as they are appended after `count`.
    const std::size_t count = members.size();
    std::size_t kept = 0;
    // Squeezes out dead entries while running. With members 3, 5, 8 and slot 5 empty, 3 and 8 move
    // to the front and kept ends at 2; the erase after the loop removes the leftover third entry
    // but not those appended meanwhile.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t index = members[i];
        Component* component = components_[index];
        if (!component)
            continue;
        // Kept before the enabled check, as a disabled component may be enabled again later.
        members[kept++] = index;
        if (!component->enabledState_ || !component->started_)
            continue;
        switch (phase) {
            case Phase::FixedUpdate:
                component->FixedUpdate();
                break;
            case Phase::Update:
                component->Update();
                break;
            case Phase::LateUpdate:
                component->LateUpdate();
                break;
        }
    }
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(kept),
                  members.begin() + static_cast<std::ptrdiff_t>(count));
    --iterating_;
}

void ObjectRegistry::RequestDestroy(Object& object, std::int64_t atMicros) {
    // Only a destroy that is due now marks the object; a delayed one leaves it unmarked and
    // running until its time comes.
    if (atMicros <= runtime_.timeState().timeMicros) {
        if (auto* node = dynamic_cast<Node*>(&object)) {
            MarkPending(*node);
        } else {
            object.destroyPending_ = true;
        }
    }
    destroys_.push_back({Ref<Object>(&object), atMicros});
}

void ObjectRegistry::MarkPending(Node& node) {
    node.destroyPending_ = true;
    for (const auto& component : node.components_)
        component->destroyPending_ = true;
    for (const auto& child : node.children_)
        MarkPending(*child);
}

void ObjectRegistry::FlushDestroys(std::int64_t nowMicros) {
    // Repeats because OnDisable and OnDestroy may request more destroys that are already due; it
    // ends when a pass finds none.
    for (;;) {
        std::vector<Ref<Object>> due;
        std::erase_if(destroys_, [&](const PendingDestroy& pending) {
            // Entries whose object is already gone are dropped whatever their time.
            if (pending.atMicros > nowMicros && pending.object)
                return false;
            if (pending.object)
                due.push_back(pending.object);
            return true;
        });
        if (due.empty())
            break;
        for (const Ref<Object>& ref : due) {
            // May be null if an earlier entry destroyed this object, such as a child going with
            // its parent; both casts then give null and nothing happens.
            Object* object = ref.get();
            if (auto* node = dynamic_cast<Node*>(object)) {
                DestroyNodeNow(*node);
            } else if (auto* component = dynamic_cast<Component*>(object)) {
                DestroyComponentNow(*component);
            }
        }
    }
    // Compacts once over a quarter of the slots are empty: 100 holes in 300 slots qualify, 100 in
    // 500 do not.
    if (iterating_ == 0 && holes_ > 64 && holes_ * 4 > components_.size())
        Compact();
}

namespace {

void DisableTree(ObjectRegistry& objects, Node& node) {
    for (std::size_t i = 0; i < node.components().size(); ++i)
        objects.Deactivate(*node.components()[i]);
    for (std::size_t i = 0; i < node.children().size(); ++i)
        DisableTree(objects, *node.children()[i]);
}

}  // namespace

void ObjectRegistry::DestroyNodeNow(Node& node) {
    MarkPending(node);
    // The whole subtree gets OnDisable before the first OnDestroy, while all its nodes still
    // exist.
    DisableTree(*this, node);
    Scheduler& scheduler = runtime_.scheduler();
    // A lambda cannot name itself, so it receives itself as an argument to recurse.
    auto finish = [&](auto& self, Node& current) -> void {
        for (std::size_t i = 0; i < current.components_.size(); ++i) {
            Component& component = *current.components_[i];
            scheduler.StopAll(component, true);
            if (component.awoken_)
                component.OnDestroy();
            Unregister(component);
        }
        for (std::size_t i = 0; i < current.children_.size(); ++i)
            self(self, *current.children_[i]);
    };
    finish(finish, node);
    // The owning list is looked up only after the callbacks, as one may have moved the node.
    // Erasing the entry frees the node and its subtree, so neither may be used afterwards.
    auto& list = node.parent_ ? node.parent_->children_ : node.scene_->roots_;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& n) { return n.get() == &node; });
    if (it != list.end())
        list.erase(it);
}

void ObjectRegistry::DestroyComponentNow(Component& component) {
    component.destroyPending_ = true;
    Deactivate(component);
    runtime_.scheduler().StopAll(component, true);
    if (component.awoken_)
        component.OnDestroy();
    Unregister(component);
    auto& list = component.node_->components_;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const auto& c) { return c.get() == &component; });
    if (it != list.end())
        list.erase(it);
}

void ObjectRegistry::Compact() {
    // Maps old indexes to new ones: slots A, null, B give 0, 0, 1, so a phase list of 0, 1, 2
    // first loses the empty 1 and then becomes 0, 1.
    std::vector<std::size_t> moved(components_.size(), 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (components_[i])
            moved[i] = next++;
    }
    for (auto& members : phaseMembers_) {
        std::erase_if(members, [this](std::size_t index) { return !components_[index]; });
        for (std::size_t& index : members)
            index = moved[index];
    }
    // Must follow the phase lists' update, which still looks up slots by their old indexes.
    std::erase(components_, nullptr);
    for (std::size_t i = 0; i < components_.size(); ++i)
        components_[i]->registryIndex_ = i;
    holes_ = 0;
}

// While a batch lives, components added to active nodes wait for Awake, so a tree can be completed
// before its parts wake.
ActivationBatch::ActivationBatch(Runtime& runtime) : objects_(runtime.objects()) {
    objects_.BeginBatch();
}
ActivationBatch::ActivationBatch() : ActivationBatch(Runtime::current()) {}
ActivationBatch::~ActivationBatch() {
    objects_.EndBatch();
}

}  // namespace engine
