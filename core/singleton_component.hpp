#pragma once

#include "core/type_name.hpp"
#include "engine/core/runtime.hpp"

/// Base of a component of which one instance exists at a time and which belongs to its scene
/// unless the subclass marks its node persistent (SdkManager and SoundManager do so when they
/// wake; CustomCarAudio does not). A second copy destroys only itself. Subclasses that override
/// Awake or OnDestroy call the base first.
template <class T>
class SingletonComponent : public engine::Component {
  public:
    [[nodiscard]] static T* Instance() {
        CreateMissing();
        return instance.get();
    }
    [[nodiscard]] static bool HasInstance() { return static_cast<bool>(instance); }

    /// Finds the instance in the loaded scenes or creates it on a new node named after the type.
    static void CreateMissing() {
        if (instance)
            return;
        instance = engine::FindObjectOfType<T>();
        if (!instance) {
            engine::Node& node = engine::Node::Create(apex::TypeName<T>());
            T& created = node.template AddComponent<T>();
            if (!instance)
                instance = &created;
        }
        instance->Initialize();
    }

    /// Destroys the current instance: its whole node when CreateMissing made it, else only the
    /// component. Takes effect at the end of the frame.
    static void DestroySingleton() {
        T* current = instance.get();
        if (!current)
            return;
        if (current->node().name() == apex::TypeName<T>()) {
            engine::Object::Destroy(&current->node());
        } else {
            engine::Object::Destroy(current);
        }
    }

    void Initialize() {
        if (initialized)
            return;
        initialized = true;
        OnInitialize();
    }

    void Awake() override {
        if (!instance) {
            instance = static_cast<T*>(this);
        } else if (instance.get() != this) {
            engine::Object::Destroy(this);
            return;
        }
        Initialize();
        OnAwakeSingleton();
    }

    void OnDestroy() override {
        if (instance.get() != this)
            return;
        instance.reset();
        OnDestroySingleton();
    }

  protected:
    virtual void OnInitialize() {}
    virtual void OnAwakeSingleton() {}
    virtual void OnDestroySingleton() {}

    bool initialized = false;

  private:
    static inline engine::Ref<T> instance;
};
