/*
 * Finds nodes by name, depth first: a node is tested before its children, and its whole branch
 * before the next sibling. With duplicate names the first in that order wins.
 */
#include "ui/scene_lookup.hpp"

#include "engine/core/runtime.hpp"

namespace {

engine::Node* FindIn(const std::vector<std::unique_ptr<engine::Node>>& nodes,
                     std::string_view name) {
    for (const auto& node : nodes) {
        // Skips the whole branch, so children of a node being destroyed are not found either.
        if (node->destroyPending())
            continue;
        if (node->name() == name)
            return node.get();
        if (engine::Node* found = FindIn(node->children(), name))
            return found;
    }
    return nullptr;
}

}  // namespace

engine::Node* FindNodeInScenes(std::string_view name) {
    return FindNodeInScenes(engine::Runtime::current(), name);
}

engine::Node* FindNodeInScenes(engine::Runtime& runtime, std::string_view name) {
    const engine::SceneManager& scenes = runtime.scenes();
    // Without an active scene only the persistent one is searched.
    if (const engine::Scene* active = scenes.activeScene()) {
        if (engine::Node* found = FindIn(active->rootNodes(), name))
            return found;
    }
    return FindIn(scenes.persistentScene().rootNodes(), name);
}
