#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"

namespace engine {

class Component;

/// Runs the timed sequences and delayed calls of all components, once per frame after Update.
class Scheduler {
  public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    std::int64_t Start(Component& owner, Sequence sequence);
    void Invoke(Component& owner, std::function<void()> call, std::int64_t atMicros);
    void Stop(std::int64_t id);
    /// Ends the owner's sequences; its delayed calls too when `includeInvokes`.
    void StopAll(const Component& owner, bool includeInvokes);
    void CancelInvokes(const Component& owner);
    [[nodiscard]] bool IsRunning(std::int64_t id) const;
    /// Resumes what is due; called once per frame.
    void Run();

  private:
    struct Entry {
        std::int64_t id = 0;
        const Component* owner = nullptr;
        Ref<Component> ownerRef;
        Sequence::Handle sequence;  // null for a delayed call
        std::function<void()> call;
        std::int64_t atMicros = 0;
        int createdFrame = 0;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& entry);
    void Finish(Entry& entry);
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    std::int64_t nextId_ = 1;
    int running_ = 0;
};

}  // namespace engine
