/*
 * Keeps one entry for each started sequence or delayed call and visits them in the order they were
 * added. Start runs a sequence to its first wait at once, and Run resumes it on later calls until
 * it ends. Stopped entries stay in the list, marked, until Compact erases them after a pass, so
 * indexes hold while callbacks stop or add work.
 */
#include "engine/core/scheduler.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

Scheduler::~Scheduler() {
    for (auto& entry : entries_)
        DestroySequence(entry->sequence);
}

std::int64_t Scheduler::Start(Component& owner, Sequence sequence) {
    if (!sequence.valid())
        return 0;
    if (!owner.node().activeInHierarchy()) {
        Log::Warning("a timed sequence cannot start on an inactive node: " + owner.name());
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->ownerRef = Ref<Component>(&owner);
    entry->sequence = sequence.Release();
    entry->createdFrame = Time::frameCount();
    // The vector may grow while the sequence runs and starts others, but the entry itself is on
    // the heap, so this reference holds.
    Entry& started = *entry;
    entries_.push_back(std::move(entry));
    Resume(started);
    return started.id;
}

void Scheduler::Invoke(Component& owner, std::function<void()> call, std::int64_t atMicros) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->ownerRef = Ref<Component>(&owner);
    entry->call = std::move(call);
    entry->atMicros = atMicros;
    entry->createdFrame = Time::frameCount();
    entries_.push_back(std::move(entry));
}

void Scheduler::Resume(Entry& entry) {
    entry.running = true;
    ++running_;
    bool finished = false;
    try {
        finished = AdvanceSequence(entry.sequence);
    } catch (...) {
        entry.running = false;
        --running_;
        Finish(entry);
        throw;
    }
    entry.running = false;
    --running_;
    if (finished || entry.stopped)
        Finish(entry);
}

void Scheduler::Finish(Entry& entry) {
    DestroySequence(entry.sequence);
    entry.sequence = {};
    entry.call = nullptr;
    // Clearing the owner keeps a finished entry from matching a later component at the same
    // address.
    entry.owner = nullptr;
    entry.stopped = true;
}

void Scheduler::Stop(std::int64_t id) {
    for (auto& entry : entries_) {
        if (entry->id != id || entry->stopped)
            continue;
        if (entry->running) {
            // A coroutine must not be destroyed while it executes, as when it stops itself; Resume
            // finishes it once control returns.
            entry->stopped = true;
        } else {
            Finish(*entry);
        }
    }
}

void Scheduler::StopAll(const Component& owner, bool includeInvokes) {
    for (auto& entry : entries_) {
        if (entry->owner != &owner || entry->stopped)
            continue;
        if (!entry->sequence && !includeInvokes)
            continue;
        if (entry->running) {
            entry->stopped = true;
        } else {
            Finish(*entry);
        }
    }
}

void Scheduler::CancelInvokes(const Component& owner) {
    for (auto& entry : entries_) {
        if (entry->owner == &owner && !entry->sequence && !entry->stopped)
            Finish(*entry);
    }
}

bool Scheduler::IsRunning(std::int64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& entry) {
        return entry->id == id && entry->sequence && !entry->stopped;
    });
}

void Scheduler::Run() {
    // Entries added by callbacks during this pass lie beyond count and wait for the next Run.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (entry.stopped)
            continue;
        if (!entry.ownerRef) {
            Finish(entry);
        } else if (entry.sequence) {
            Resume(entry);
        } else if (Time::frameCount() > entry.createdFrame &&
                   Time::timeMicros() >= entry.atMicros) {
            // A call requested in frame 10 that is already due runs in frame 11 at the earliest.
            // It is moved out and its entry finished first, so cancelling the owner's calls from
            // inside it does not destroy the function being executed.
            std::function<void()> call = std::move(entry.call);
            Finish(entry);
            call();
        }
    }
    if (running_ == 0)
        Compact();
}

void Scheduler::Compact() {
    std::erase_if(entries_, [](const auto& entry) { return entry->stopped && !entry->running; });
}

}  // namespace engine
