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
        if (loads != seen_) {
            seen_ = loads;
            framesSinceLoad_ = 0;
            ReturnFreedMemory();
        } else if (++framesSinceLoad_ == kAfterGpuSweep) {
            ReturnFreedMemory();
        }
    }

  private:
    // Again once the renderer has let go of what only the old scene drew (it looks every 120
    // frames); a software driver's copies are heap memory too.
    static constexpr std::uint64_t kAfterGpuSweep = 240;

    Runtime& runtime_;
    std::uint64_t seen_ = 0;
    std::uint64_t framesSinceLoad_ = 0;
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
