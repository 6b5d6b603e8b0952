#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"

namespace engine {

class Node;
class Collider;
struct Collision;

using SequenceId = std::int64_t;

/// Behaviour attached to a node. The engine calls, in this order over a component's life:
/// Awake (once, when its node is first active), OnEnable (each time it becomes active and enabled),
/// Start (once, before its first FixedUpdate or Update), FixedUpdate (each 0.02 s fixed step),
/// Update and LateUpdate (each frame), OnDisable (when it stops being active and enabled) and
/// OnDestroy (once, at the end of the frame it was destroyed in, if it had woken).
/// Physics callbacks follow each fixed step. Timed sequences and delayed calls belong to the
/// component: sequences end when its node is deactivated, both end when it is destroyed.
class Component : public Object {
  public:
    ~Component() override;

    /// The node this component is attached to; valid for the component's whole life.
    [[nodiscard]] Node& node() const { return *node_; }
    [[nodiscard]] Runtime& runtime() const override;
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;

    template <class T>
    [[nodiscard]] T* GetComponent() const;

    /// Starts a timed sequence: it runs at once up to its first wait, then resumes each frame
    /// after Update when its wait is over. The id it returns stops it or asks after it; 0 (the
    /// sequence did not start, on an inactive node) names none.
    SequenceId StartSequence(Sequence sequence);
    /// Ends the sequence `id` if it still runs; an id that ended or 0 changes nothing.
    void StopSequence(SequenceId id);
    void StopAllSequences();
    [[nodiscard]] bool IsSequenceRunning(SequenceId id) const;
    /// Calls `call` after `delay` seconds of scaled game time (checked each frame after Update).
    void Invoke(std::function<void()> call, float delay);
    void CancelInvokes();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    /// Called with true when the application goes to the background, false when it returns.
    virtual void OnApplicationPause(bool /*paused*/) {}

  protected:
    Component() = default;

  private:
    friend class Node;
    friend class SceneManager;
    friend class ObjectRegistry;

    Node* node_ = nullptr;
    std::size_t registryIndex_ = 0;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledState_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    // Bit n: the type keeps the base's empty version of ObjectRegistry::Phase n, so the registry
    // never calls it (most components have no per-step work). Set by Node::AddComponent.
    std::uint8_t phasesWithout_ = 0;
    // TypeKey of the component's own class, set by Node::AddComponent: a lookup of a final class
    // compares it instead of casting.
    const void* exactType_ = nullptr;
};

}  // namespace engine
