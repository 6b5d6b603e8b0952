/*
 * Hands a component's work to its node and, through the node, to the runtime's object registry and
 * scheduler. The node pointer is used unchecked, so apart from destruction nothing here may run
 * before the component is attached, not even from a constructor.
 */
#include "engine/core/component.hpp"

#include <cmath>

#include "engine/core/node.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

Component::~Component() {
    Node::TouchHierarchy();
}

Runtime& Component::runtime() const {
    return node_->runtime();
}

const std::string& Component::name() const {
    return node_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    // Stored before the registry call, so callbacks it triggers already read the new state. Under
    // an inactive node only this flag changes.
    enabled_ = enabled;
    if (!node_->activeInHierarchy())
        return;
    ObjectRegistry& objects = runtime().objects();
    if (enabled) {
        objects.Activate(*this);
    } else {
        objects.Deactivate(*this);
    }
}

SequenceId Component::StartSequence(Sequence sequence) {
    return runtime().scheduler().Start(*this, std::move(sequence));
}

void Component::StopSequence(SequenceId id) {
    runtime().scheduler().Stop(id);
}

void Component::StopAllSequences() {
    runtime().scheduler().StopAll(*this, false);
}

bool Component::IsSequenceRunning(SequenceId id) const {
    return runtime().scheduler().IsRunning(id);
}

void Component::Invoke(std::function<void()> call, float delay) {
    // Negative delays count as zero; 0.25 s adds 250000 microseconds to the current game time.
    const std::int64_t at = runtime().timeState().timeMicros +
                            static_cast<std::int64_t>(std::llround(std::max(0.0f, delay) * 1e6));
    runtime().scheduler().Invoke(*this, std::move(call), at);
}

void Component::CancelInvokes() {
    runtime().scheduler().CancelInvokes(*this);
}

}  // namespace engine
