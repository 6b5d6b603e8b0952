/*
 * Drives nested coroutines by hand. Awaiting a sequence links it as a child of the awaiting one,
 * and AdvanceSequence resumes only the innermost child, climbing back to the parent when that
 * child is done. Waits are plain records that IsReady compares with the frame clock, so nothing
 * blocks.
 */
#include "engine/core/sequence.hpp"

#include <cmath>

#include "engine/core/time.hpp"

namespace engine {
namespace {

// Rounds because floats often fall just short: 0.7f gives about 699999.99, which truncation would
// turn into 699999.
std::int64_t Micros(float seconds) {
    return static_cast<std::int64_t>(std::llround(seconds * 1e6));
}

bool IsReady(SequenceWait& wait) {
    using Kind = SequenceWait::Kind;
    if (wait.kind == Kind::None)
        return true;
    // Holds even for a zero wait: Wait(0) made in frame 10 is ready in frame 11 at the earliest.
    if (Time::frameCount() <= wait.afterFrame)
        return false;
    switch (wait.kind) {
        case Kind::ScaledTime:
            return Time::timeMicros() >= wait.untilMicros;
        case Kind::RealTime:
            return Time::realtimeMicros() >= wait.untilMicros;
        case Kind::Until:
            return wait.predicate();
        default:
            return true;
    }
}

}  // namespace

std::suspend_always Sequence::promise_type::await_transform(Sequence&& sub) {
    child = sub.Release();
    if (child)
        child.promise().parent = Handle::from_promise(*this);
    // With no wait left, the parent continues in the same AdvanceSequence call once the child
    // ends, or at once if the child is empty.
    wait = {};
    return {};
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        DestroySequence(handle_);
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    DestroySequence(handle_);
}

SequenceWait Wait(float seconds) {
    return {SequenceWait::Kind::ScaledTime,
            Time::timeMicros() + Micros(seconds),
            Time::frameCount(),
            {}};
}

SequenceWait WaitRealtime(float seconds) {
    return {SequenceWait::Kind::RealTime,
            Time::realtimeMicros() + Micros(seconds),
            Time::frameCount(),
            {}};
}

SequenceWait NextFrame() {
    return {SequenceWait::Kind::NextFrame, 0, Time::frameCount(), {}};
}

SequenceWait WaitUntil(std::function<bool()> predicate) {
    return {SequenceWait::Kind::Until, 0, Time::frameCount(), std::move(predicate)};
}

bool AdvanceSequence(Sequence::Handle root) {
    for (;;) {
        Sequence::Handle current = root;
        while (current.promise().child)
            current = current.promise().child;
        if (current.done()) {
            std::exception_ptr error = current.promise().error;
            if (current == root) {
                if (error)
                    std::rethrow_exception(error);
                return true;
            }
            Sequence::Handle parent = current.promise().parent;
            // Unlinked before it is destroyed, so a later DestroySequence on the parent cannot
            // free the child twice. The child's error goes to the caller of AdvanceSequence, not
            // into the awaiting coroutine.
            parent.promise().child = {};
            current.destroy();
            if (error)
                std::rethrow_exception(error);
            continue;
        }
        if (!IsReady(current.promise().wait))
            return false;
        // Cleared before resuming, because the resumed body stores its next wait here.
        current.promise().wait = {};
        current.resume();
    }
}

void DestroySequence(Sequence::Handle root) {
    if (!root)
        return;
    DestroySequence(root.promise().child);
    root.destroy();
}

}  // namespace engine
