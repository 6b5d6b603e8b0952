#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/object_registry.hpp"
#include "engine/core/random.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scheduler.hpp"
#include "engine/core/time.hpp"
#include "engine/core/type_key.hpp"

namespace engine {

/// An engine module that takes part in the frame loop (input, physics, audio, rendering).
class System {
  public:
    virtual ~System() = default;
    /// Start of a frame, before the fixed steps: input is read here.
    virtual void BeginFrame() {}
    /// After the components' FixedUpdate of each fixed step: physics steps and reports contacts.
    virtual void FixedStep(float /*seconds*/) {}
    /// After LateUpdate: audio follows its listener, the frame is drawn.
    virtual void EndFrame() {}
};

/// A service asked for before it was installed: start-up installed things in the wrong order.
class MissingService : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

/// "<who> needs <type>, which is not installed yet" (type names as the program spells them).
[[nodiscard]] std::string MissingServiceMessage(std::type_index type, std::string_view who);

/// The running game: its clocks, random numbers, objects, scenes, timed sequences, assets, the
/// local clock, and the engine services and systems added by the platform layer. A component or
/// node reaches its own through `runtime()`, and code outside the scenes is handed one. The newest
/// alive is also `current()`, behind the engine's static front doors (Time, Random,
/// Clock::LocalNow, LoadScene, FindObjectOfType). Tests make their own and step it by hand.
///
/// A frame (Frame): systems' BeginFrame -> pending Starts -> 0..n fixed steps of 0.02 s scaled
/// time (FixedUpdate, systems' FixedStep) -> Update -> sequences and delayed calls -> LateUpdate
/// -> systems' EndFrame -> destroys that are due -> the requested scene load.
class Runtime {
  public:
    explicit Runtime(std::uint32_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] static Runtime& current();
    [[nodiscard]] static bool exists();

    [[nodiscard]] TimeState& timeState() { return time_; }
    [[nodiscard]] Random& random() { return random_; }
    [[nodiscard]] ObjectRegistry& objects() { return objects_; }
    [[nodiscard]] SceneManager& scenes() { return scenes_; }
    [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
    [[nodiscard]] Resources& resources() { return resources_; }
    [[nodiscard]] Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }

    /// Adds an engine service owned by the runtime (destroyed in reverse order of adding, after
    /// the scenes are unloaded), found later by `service<Interface>()`. `Impl` defaults to the
    /// interface type itself: `AddService<LocalNotifications, StoredNotifications>(db)`.
    template <class Interface, class Impl = Interface, class... Args>
    Impl& AddService(Args&&... args) {
        static_assert(std::is_base_of_v<Interface, Impl>);
        auto holder = std::make_unique<Holder<Impl>>(std::forward<Args>(args)...);
        Impl& service = holder->value;
        services_.push_back({TypeKey<std::remove_cv_t<Interface>>(), std::move(holder),
                             static_cast<Interface*>(&service)});
        return service;
    }
    /// The service registered as `T`, or null.
    template <class T>
    [[nodiscard]] T* service() const {
        const void* key = TypeKey<std::remove_cv_t<T>>();
        for (const auto& entry : services_) {
            if (entry.key == key)
                return static_cast<T*>(entry.pointer);
        }
        return nullptr;
    }
    /// The service registered as `T`; throws MissingService naming `T` and `who` (the installer
    /// or component that needs it) when it is not installed yet.
    template <class T>
    [[nodiscard]] T& Need(std::string_view who) const {
        if (T* found = service<T>())
            return *found;
        throw MissingService(MissingServiceMessage(std::type_index(typeid(T)), who));
    }
    /// Adds a system to the frame loop; lower `order` runs first. The caller keeps it alive.
    void AddSystem(System& system, int order);
    void RemoveSystem(System& system);

    /// Runs one frame that took `seconds` of real time.
    void Frame(double seconds);
    void RunFrames(int count, double secondsPerFrame);
    /// Tells every component the application went to the background (true) or came back.
    void SendApplicationPause(bool paused);

  private:
    struct HolderBase {
        virtual ~HolderBase() = default;
    };
    template <class T>
    struct Holder final : HolderBase {
        template <class... Args>
        explicit Holder(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    struct ServiceEntry {
        const void* key;
        std::unique_ptr<HolderBase> holder;
        void* pointer;  // the service as the type it was registered under
    };
    struct SystemEntry {
        System* system;
        int order;
    };

    Runtime* previous_;
    TimeState time_;
    Random random_;
    std::unique_ptr<Clock> clock_;
    Resources resources_;
    ObjectRegistry objects_;
    Scheduler scheduler_;
    SceneManager scenes_;
    std::vector<ServiceEntry> services_;
    std::vector<SystemEntry> systems_;
};

/// Loads a scene by name at the end of the frame.
void LoadScene(const std::string& name);
/// Keeps the node's whole tree alive across scene loads.
void DontDestroyOnLoad(Node& node);
/// Builds a registered prefab (see Resources::Instantiate).
Node* Instantiate(std::string_view path, Node* parent = nullptr);

/// The first component of type T in the loaded scenes, in creation order; only on active nodes
/// unless `includeInactive`. Components already being destroyed are skipped.
template <class T>
[[nodiscard]] T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    Runtime::current().objects().ForEach([&](Component& component) {
        if (found || component.destroyPending())
            return;
        if (!includeInactive && !component.node().activeInHierarchy())
            return;
        found = dynamic_cast<T*>(&component);
    });
    return found;
}

template <class T>
[[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> found;
    Runtime::current().objects().ForEach([&](Component& component) {
        if (component.destroyPending())
            return;
        if (!includeInactive && !component.node().activeInHierarchy())
            return;
        if (auto* typed = dynamic_cast<T*>(&component))
            found.push_back(typed);
    });
    return found;
}

}  // namespace engine
