#include "engine/core/component.hpp"

#include <cmath>

#include "engine/core/runtime.hpp"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const {
    return node_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && node_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (!node_->activeInHierarchy())
        return;
    ObjectRegistry& objects = Runtime::current().objects();
    if (enabled) {
        objects.Activate(*this);
    } else {
        objects.Deactivate(*this);
    }
}

SequenceId Component::StartSequence(Sequence sequence, std::string name) {
    return Runtime::current().scheduler().Start(*this, std::move(sequence), std::move(name));
}

void Component::StopSequence(std::string_view name) {
    Runtime::current().scheduler().Stop(*this, name);
}

void Component::StopSequence(SequenceId id) {
    Runtime::current().scheduler().Stop(id);
}

void Component::StopAllSequences() {
    Runtime::current().scheduler().StopAll(*this, false);
}

bool Component::IsSequenceRunning(std::string_view name) const {
    return Runtime::current().scheduler().IsRunning(*this, name);
}

void Component::Invoke(std::function<void()> call, float delay) {
    const std::int64_t at =
        Time::timeMicros() + static_cast<std::int64_t>(std::llround(std::max(0.0f, delay) * 1e6));
    Runtime::current().scheduler().Invoke(*this, std::move(call), at);
}

void Component::CancelInvokes() {
    Runtime::current().scheduler().CancelInvokes(*this);
}

}  // namespace engine
