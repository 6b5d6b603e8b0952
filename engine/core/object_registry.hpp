#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/object.hpp"

namespace engine {

class Component;
class Node;
class Runtime;

/// Keeps every live component in creation order and runs the lifecycle: Awake/OnEnable/Start,
/// the per-phase updates, and the end-of-frame destruction of what Destroy asked for.
/// Awake is deferred inside an ActivationBatch, so a scene or prefab is fully built before any of
/// its components wakes.
class ObjectRegistry {
  public:
    explicit ObjectRegistry(Runtime& runtime) : runtime_(runtime) {}
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;
    ~ObjectRegistry();

    void Register(Component& component);
    /// Wakes and enables a component that has become active (or queues it inside a batch).
    void Activate(Component& component);
    /// Disables a component that stopped being active and enabled.
    void Deactivate(Component& component);

    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    /// Runs Start on every enabled component that has not started yet.
    void RunPendingStarts();
    enum class Phase { FixedUpdate, Update, LateUpdate };
    void RunPhase(Phase phase);
    /// Visits live components in creation order (`visit` may not destroy synchronously).
    template <class F>
    void ForEach(F&& visit) const {
        for (std::size_t i = 0; i < components_.size(); ++i) {
            if (components_[i])
                visit(*components_[i]);
        }
    }

    void RequestDestroy(Object& object, std::int64_t atMicros);
    /// Destroys everything whose time has come, including what their OnDestroy asks for.
    void FlushDestroys(std::int64_t nowMicros);
    /// Destroys a node tree at once: OnDisable, then OnDestroy, for each node depth first.
    void DestroyNodeNow(Node& node);
    void DestroyComponentNow(Component& component);

  private:
    void Unregister(Component& component);
    static void MarkPending(Node& node);
    void Compact();

    struct PendingDestroy {
        Ref<Object> object;
        std::int64_t atMicros;
    };

    Runtime& runtime_;
    std::vector<Component*> components_;  // null where one was destroyed, until Compact
    // Per phase, the indices into components_ of those with work in it, ascending; destroyed
    // ones drop out as a pass meets them.
    std::array<std::vector<std::size_t>, 3> phaseMembers_;
    // A component became enabled without having started since the last pass of starts began.
    bool startsPending_ = false;
    std::vector<Ref<Component>> deferred_;
    std::vector<PendingDestroy> destroys_;
    std::size_t holes_ = 0;
    int batchDepth_ = 0;
    int iterating_ = 0;
};

/// Defers Awake/OnEnable of everything created in its scope until the scope ends.
class ActivationBatch {
  public:
    explicit ActivationBatch(Runtime& runtime);
    ActivationBatch();
    ~ActivationBatch();
    ActivationBatch(const ActivationBatch&) = delete;
    ActivationBatch& operator=(const ActivationBatch&) = delete;

  private:
    ObjectRegistry& objects_;
};

}  // namespace engine
