#pragma once

#include <string_view>

#include "engine/core/node.hpp"

/// The first node named `name` anywhere in the loaded scenes (the active scene first, then the
/// persistent one), inactive nodes included and nodes being destroyed skipped; null when there is
/// none. The interface finds its roots this way because they are rebuilt with every scene load.
[[nodiscard]] engine::Node* FindNodeInScenes(engine::Runtime& runtime, std::string_view name);
[[nodiscard]] engine::Node* FindNodeInScenes(std::string_view name);

/// The component of type T on the node named `name`, or null.
template <class T>
[[nodiscard]] T* FindComponentOnNode(std::string_view name) {
    engine::Node* node = FindNodeInScenes(name);
    return node ? node->GetComponent<T>() : nullptr;
}
