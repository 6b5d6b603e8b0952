#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Node;
class Runtime;

/// The game's assets by path ("Cars/rally_bee", "Sound/se_normal_btn"). A prefab is a builder
/// that fills a fresh node tree on each Instantiate; a typed asset is made by its factory on first
/// load and shared afterwards. A missing path gives null.
class Resources {
  public:
    using PrefabBuilder = std::function<void(Node& root)>;

    explicit Resources(Runtime& runtime) : runtime_(runtime) {}

    void RegisterPrefab(const std::string& path, PrefabBuilder builder);
    [[nodiscard]] bool HasPrefab(std::string_view path) const;
    /// Builds the prefab under `parent` (a root node of the current scene when null), wakes it,
    /// and returns its root, named after the last segment of the path with "(Clone)" appended
    /// ("Stage/TestStage" -> "TestStage(Clone)"); null when absent.
    Node* Instantiate(std::string_view path, Node* parent = nullptr);

    template <class T>
    void Register(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
        assets_.insert_or_assign(
            path, Asset{std::type_index(typeid(T)),
                        [f = std::move(factory)] { return std::shared_ptr<void>(f()); }, nullptr});
    }
    /// Registers an already made asset.
    template <class T>
    void Add(const std::string& path, std::shared_ptr<T> asset) {
        assets_.insert_or_assign(path,
                                 Asset{std::type_index(typeid(T)), nullptr, std::move(asset)});
    }
    template <class T>
    [[nodiscard]] std::shared_ptr<T> Load(std::string_view path) {
        Asset* asset = Find(path, std::type_index(typeid(T)));
        return asset ? std::static_pointer_cast<T>(asset->loaded) : nullptr;
    }
    /// Drops loaded assets so the next Load makes them again (tests).
    void UnloadUnused();

  private:
    Runtime& runtime_;
    struct Asset {
        std::type_index type;
        std::function<std::shared_ptr<void>()> factory;
        std::shared_ptr<void> loaded;
    };
    Asset* Find(std::string_view path, std::type_index type);

    std::map<std::string, PrefabBuilder, std::less<>> prefabs_;
    std::map<std::string, Asset, std::less<>> assets_;
};

}  // namespace engine
