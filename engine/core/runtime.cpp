/*
 * Drives the game frame by frame. Frame advances the clocks in whole microseconds, then passes
 * control in a fixed order to the systems, the object registry, the scheduler and the scene
 * manager. Constructing a Runtime makes it current and destroying it restores the one before, so
 * nested runtimes must go in reverse order of construction.
 */
#include "engine/core/runtime.hpp"

#include <cxxabi.h>
#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {
Runtime* currentRuntime = nullptr;
}

Runtime::Runtime(std::uint32_t seed)
    : previous_(currentRuntime),
      random_(seed),
      clock_(std::make_unique<SystemClock>()),
      resources_(*this),
      objects_(*this),
      scenes_(*this) {
    currentRuntime = this;
}

Runtime::~Runtime() {
    // Components get OnDisable and OnDestroy during this unload, so services, systems and
    // current() must still be in place.
    scenes_.UnloadAll();
    systems_.clear();
    // Popped one by one because clearing a vector does not guarantee last-to-first destruction,
    // and a later service may use an earlier one.
    while (!services_.empty())
        services_.pop_back();
    currentRuntime = previous_;
}

Runtime& Runtime::current() {
    assert(currentRuntime && "no engine Runtime exists");
    return *currentRuntime;
}

bool Runtime::exists() {
    return currentRuntime != nullptr;
}

std::string MissingServiceMessage(std::type_index type, std::string_view who) {
    int status = 0;
    // The readable name arrives in a malloc buffer, which is copied before being freed; on failure
    // the raw type name is used.
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return std::string(who) + " needs " + name + ", which is not installed yet";
}

void Runtime::AddSystem(System& system, int order) {
    systems_.push_back({&system, order});
    // Stable, so systems with equal order run in the order they were added.
    std::stable_sort(systems_.begin(), systems_.end(),
                     [](const SystemEntry& a, const SystemEntry& b) { return a.order < b.order; });
}

void Runtime::RemoveSystem(System& system) {
    std::erase_if(systems_, [&](const SystemEntry& entry) { return entry.system == &system; });
}

void Runtime::Frame(double seconds) {
    TimeState& t = time_;
    seconds = std::max(0.0, seconds);
    ++t.frameCount;
    const auto realMicros = static_cast<std::int64_t>(std::llround(seconds * 1e6));
    t.realtimeMicros += realMicros;
    t.unscaledTimeMicros += realMicros;
    t.unscaledDeltaTime = static_cast<float>(seconds);
    // Caps simulated time only, which bounds the fixed steps after a long stall; the real and
    // unscaled clocks take the full length.
    const double simulated = std::min(seconds, static_cast<double>(t.maximumDeltaTime));
    const auto scaledMicros =
        static_cast<std::int64_t>(std::llround(simulated * t.timeScale * 1e6));

    for (const SystemEntry& entry : systems_)
        entry.system->BeginFrame();
    objects_.RunPendingStarts();

    const std::int64_t target = t.timeMicros + scaledMicros;
    // From zero, 50 ms of scaled time runs two 20 ms steps. The remaining 10 ms is the gap between
    // fixedTimeMicros and timeMicros, which counts towards the next frame's steps.
    while (t.fixedTimeMicros + Time::kFixedStepMicros <= target) {
        t.fixedTimeMicros += Time::kFixedStepMicros;
        ++t.fixedTicks;
        t.inFixedStep = true;
        objects_.RunPhase(ObjectRegistry::Phase::FixedUpdate);
        for (const SystemEntry& entry : systems_)
            entry.system->FixedStep(Time::fixedDeltaTime());
        t.inFixedStep = false;
    }
    // Set after the fixed steps, which therefore still see the previous frame's timeMicros and
    // deltaTime.
    t.timeMicros = target;
    t.deltaTime = static_cast<float>(scaledMicros / 1e6);

    // Fixed steps may have enabled new components, and these need Start before their first Update.
    objects_.RunPendingStarts();
    objects_.RunPhase(ObjectRegistry::Phase::Update);
    scheduler_.Run();
    objects_.RunPhase(ObjectRegistry::Phase::LateUpdate);
    for (const SystemEntry& entry : systems_)
        entry.system->EndFrame();

    objects_.FlushDestroys(t.timeMicros);
    // Loading comes last because it destroys the active scene, which must not happen during a pass
    // over its components.
    if (scenes_.loadPending()) {
        scenes_.ApplyPendingLoad();
        // Copies the new scene destroyed while waking go now, not a frame later.
        objects_.FlushDestroys(t.timeMicros);
    }
}

void Runtime::RunFrames(int count, double secondsPerFrame) {
    for (int i = 0; i < count; ++i)
        Frame(secondsPerFrame);
}

void Runtime::SendApplicationPause(bool paused) {
    objects_.ForEach([paused](Component& component) {
        if (component.node().activeInHierarchy())
            component.OnApplicationPause(paused);
    });
}

void LoadScene(const std::string& name) {
    Runtime::current().scenes().LoadScene(name);
}

void DontDestroyOnLoad(Node& node) {
    Runtime::current().scenes().DontDestroyOnLoad(node);
}

Node* Instantiate(std::string_view path, Node* parent) {
    return Runtime::current().resources().Instantiate(path, parent);
}

}  // namespace engine
