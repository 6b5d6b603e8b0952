#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace engine {

class Runtime;

/// Base of everything that lives in a scene (nodes and components). Its lifetime is owned by the
/// scene graph; other code holds it through `Ref<T>`, which reads empty once it is destroyed.
class Object {
  public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the whole run; never reused.
    [[nodiscard]] std::int64_t instanceId() const { return instanceId_; }
    /// True once Destroy was requested (the object goes at the end of the frame).
    [[nodiscard]] bool destroyPending() const { return destroyPending_; }
    /// The runtime whose scenes hold this object: the one way to reach time, random numbers,
    /// scenes and services from a node or component.
    [[nodiscard]] virtual Runtime& runtime() const = 0;

    /// Destroys a node (with its children and components) or a component at the end of the frame,
    /// or `delay` seconds of scaled game time later. Null does nothing.
    static void Destroy(Object* object, float delay = 0.0f);

  private:
    template <class T>
    friend class Ref;
    friend class ObjectRegistry;

    std::shared_ptr<Object*> alive_;  // points back at this object until it is destroyed
    std::int64_t instanceId_;
    bool destroyPending_ = false;
};

/// A weak reference to an Object: reads as null once the object is destroyed.
/// Safe to keep across frames, unlike a raw pointer.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : alive_(object ? static_cast<const Object*>(object)->alive_ : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    [[nodiscard]] T* get() const { return alive_ && *alive_ ? static_cast<T*>(*alive_) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { alive_.reset(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    std::shared_ptr<Object*> alive_;
};

}  // namespace engine
