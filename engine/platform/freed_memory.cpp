/*
 * Gives freed heap pages back to the system, on request or through a system that compares the
 * scene load count at each frame's start.
 */
#include "engine/platform/freed_memory.hpp"

#include <cstdint>
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/core/runtime.hpp"

namespace engine {
namespace {

class FreedMemoryAfterLoads final : public System {
  public:
    explicit FreedMemoryAfterLoads(Runtime& runtime) : runtime_(runtime) {}
    void BeginFrame() override {
        const std::uint64_t loads = runtime_.scenes().loads();
        // Several loads between two frames, say from 2 to 4, cause a single pass.
        if (loads == seen_)
            return;
        seen_ = loads;
        ReturnFreedMemory();
    }

  private:
    Runtime& runtime_;
    std::uint64_t seen_ = 0;
};

}  // namespace

void ReturnFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

void ReturnFreedMemoryAfterSceneLoads(Runtime& runtime) {
    runtime.AddSystem(runtime.AddService<FreedMemoryAfterLoads>(runtime), 0);
}

}  // namespace engine
