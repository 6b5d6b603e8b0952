#pragma once

#include "core/type_name.hpp"
#include "engine/core/runtime.hpp"

/// Base of a manager of which one instance lives for the whole run and survives scene loads
/// (GameManager, UIManager, RedDotNotifier, LightMapSwitcher). A second copy brought by a reloaded
/// scene destroys its whole node when it wakes. Subclasses that override Awake or OnDestroy call
/// the base first.
template <class T>
class AlwaysOnComponent : public engine::Component {
  public:
    /// The one instance: found in the loaded scenes or created on a new node named after the type,
    /// and initialised once.
    [[nodiscard]] static T* instance() {
        if (!_instance)
            _instance = engine::FindObjectOfType<T>();
        if (!_instance) {
            engine::Node& node = engine::Node::Create(apex::TypeName<T>());
            T& created = node.template AddComponent<T>();
            // Inside a scene build the new component wakes later; it is the instance already.
            if (!_instance)
                _instance = &created;
        }
        T* current = _instance.get();
        current->Initialize();
        return current;
    }
    /// True when an instance exists; creates nothing.
    [[nodiscard]] static bool HasInstance() { return static_cast<bool>(_instance); }

    /// Runs the one-time initialisation: marks the node persistent and calls OnInitializeSingleton.
    void Initialize() {
        if (initialized)
            return;
        initialized = true;
        engine::DontDestroyOnLoad(node());
        OnInitializeSingleton();
    }

    void Awake() override {
        if (!_instance) {
            _instance = static_cast<T*>(this);
        } else if (_instance.get() != this) {
            engine::Object::Destroy(&node());
            return;
        }
        Initialize();
    }

    void OnDestroy() override {
        if (_instance.get() == this)
            _instance.reset();
    }

  protected:
    virtual void OnInitializeSingleton() {}

    bool initialized = false;

  private:
    static inline engine::Ref<T> _instance;
};
