#pragma once

// Template members of Node; included at the end of node.hpp.

#include "engine/core/component.hpp"

namespace engine {

template <class T, class... Args>
T& Node::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
}

template <class T>
T* Node::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get()))
            return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Node::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* typed = dynamic_cast<T*>(component.get()))
            found.push_back(typed);
    }
    return found;
}

void Node::ForEachComponentInChildren(bool includeInactive, const auto& visit) const {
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
        if (!found)
            found = dynamic_cast<T*>(component);
        return found != nullptr;
    });
    return found;
}

template <class T>
std::vector<T*> Node::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    ForEachComponentInChildren(includeInactive, [&found](Component* component) {
        if (auto* typed = dynamic_cast<T*>(component))
            found.push_back(typed);
        return false;
    });
    return found;
}

template <class T>
T* Node::GetComponentInParent() const {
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
