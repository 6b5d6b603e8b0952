/*
 * Creates components and looks them up by type. AddComponent is where the concrete type is known,
 * so it stamps each component with the phases it lacks and its exact type key before attaching it.
 * The registry later reads the phase bits, and ComponentAs reads the key for final types. The
 * searches on a node, its subtree and its ancestors all go through ComponentAs, so they agree on
 * what counts as a match.
 */
#pragma once

// Template members of Node; included at the end of node.hpp.

#include <type_traits>

#include "engine/core/component.hpp"
#include "engine/core/type_key.hpp"

namespace engine {

namespace detail {

// A type that overrides a phase names its own member (or one the caller cannot reach); one that
// does not names Component's.
template <class T>
constexpr std::uint8_t PhasesWithout() {
    using Step = void (Component::*)();
    // Bit n must stand for the phase with index n, since Register tests 1u << phase. A type that
    // overrides only Update gets bits 0 and 2, which is 5.
    std::uint8_t without = 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::FixedUpdate), Step>; })
        without |= 1u << 0;
    if constexpr (requires { requires std::is_same_v<decltype(&T::Update), Step>; })
        without |= 1u << 1;
    if constexpr (requires { requires std::is_same_v<decltype(&T::LateUpdate), Step>; })
        without |= 1u << 2;
    return without;
}

}  // namespace detail

// A final class has no subclasses, so its own type key answers without the cast, whose misses
// compare type names.
template <class T>
T* Node::ComponentAs(Component* component) {
    if constexpr (std::is_final_v<T>)
        return component->exactType_ == TypeKey<std::remove_cv_t<T>>() ? static_cast<T*>(component)
                                                                       : nullptr;
    else
        return dynamic_cast<T*>(component);
}

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // Both stamps must precede Attach, which registers the component by its phase bits and may run
    // Awake, where a lookup by type can already happen.
    ref.phasesWithout_ = detail::PhasesWithout<T>();
    ref.exactType_ = TypeKey<T>();
    Attach(std::move(component));
    return ref;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = ComponentAs<T>(component.get()))
            return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = ComponentAs<T>(component.get()))
            found.push_back(typed);
    }
    return found;
}

// When visit returns true, the walk ends for this node and its children only; the caller's loop
// still goes on to the siblings. A visitor that wants one result must therefore ignore later
// calls.
void Node::ForEachComponentInChildren(bool includeInactive, const auto& visit) const {
    // Nothing below an inactive node is active, so the whole subtree can be skipped.
    if (!includeInactive && !activeInHierarchy_)
        return;
    for (const auto& component : components_) {
        if (visit(component.get()))
            return;
    }
    for (const auto& child : children_)
        child->ForEachComponentInChildren(includeInactive, visit);
}

template <class T>
T* Node::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    ForEachComponentInChildren(includeInactive, [&found](Component* component) {
        // Keeps the first match when the walk goes on to sibling branches.
        if (!found)
            found = ComponentAs<T>(component);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachComponentInChildren(includeInactive, [&found](Component* component) {
        if (auto* typed = ComponentAs<T>(component))
            found.push_back(typed);
        return false;
    });
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
    // Starts at this node itself and does not check whether nodes are active.
    for (const Node* node = this; node; node = node->parent_) {
        if (T* found = node->GetComponent<T>())
            return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return node_->GetComponent<T>();
}

}  // namespace engine
