/*
 * Looks up prefab builders and typed assets by path. A prefab is built anew for each Instantiate,
 * whereas an asset is made on its first lookup and kept until UnloadUnused drops it.
 */
#include "engine/core/resources.hpp"

#include "engine/core/node.hpp"
#include "engine/core/object_registry.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

void Resources::RegisterPrefab(const std::string& path, PrefabBuilder builder) {
    prefabs_[path] = std::move(builder);
}

bool Resources::HasPrefab(std::string_view path) const {
    return prefabs_.find(path) != prefabs_.end();
}

Node* Resources::Instantiate(std::string_view path, Node* parent) {
    const auto found = prefabs_.find(path);
    if (found == prefabs_.end())
        return nullptr;
    const std::size_t slash = path.rfind('/');
    // Named like the engine the game was designed on names copies: "TestStage(Clone)".
    const std::string name =
        std::string(slash == std::string_view::npos ? path : path.substr(slash + 1)) + "(Clone)";
    // Opened before the root is created, so components the builder adds stay asleep until the tree
    // is complete.
    ActivationBatch batch(runtime_);
    Node& root = parent ? parent->AddChild(name) : Node::Create(runtime_, name);
    found->second(root);
    return &root;
}

void Resources::UnloadUnused() {
    for (auto& [path, asset] : assets_) {
        // Assets given to Add have no factory, so once dropped they could not be made again.
        if (asset.factory)
            asset.loaded.reset();
    }
}

Resources::Asset* Resources::Find(std::string_view path, std::type_index type) {
    const auto found = assets_.find(path);
    // The type must match exactly, because Load casts the stored void pointer back without a
    // check.
    if (found == assets_.end() || found->second.type != type)
        return nullptr;
    Asset& asset = found->second;
    if (!asset.loaded && asset.factory)
        asset.loaded = asset.factory();
    return &asset;
}

}  // namespace engine
