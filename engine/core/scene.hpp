#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"

namespace engine {

class Runtime;

/// A loaded scene: the root nodes built by its builder. The persistent scene holds the nodes
/// marked to survive scene loads.
class Scene {
  public:
    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& rootNodes() const { return roots_; }
    [[nodiscard]] bool persistent() const { return persistent_; }
    [[nodiscard]] Runtime& runtime() const { return *runtime_; }
    /// The first root node of that name, or the node at a path below it ("Canvas/ViewRoot").
    [[nodiscard]] Node* Find(std::string_view path) const;

  private:
    friend class Node;
    friend class SceneManager;
    friend class ObjectRegistry;
    Scene(Runtime& runtime, std::string name, bool persistent)
        : runtime_(&runtime), name_(std::move(name)), persistent_(persistent) {}

    Runtime* runtime_;
    std::string name_;
    bool persistent_;
    std::vector<std::unique_ptr<Node>> roots_;
};

/// Scenes by name: each is a registered builder that creates the scene's nodes. Loading replaces
/// the active scene at the end of the frame: the old scene's components are disabled and destroyed
/// first, then the new one is built and woken. Persistent nodes stay.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    void Register(const std::string& name, Builder builder);
    [[nodiscard]] bool HasScene(const std::string& name) const { return builders_.contains(name); }
    /// Loads `name` at the end of this frame. An unknown name is logged and ignored.
    void LoadScene(const std::string& name);
    /// Loads at once (start-up, tests). Must not be called from inside a component callback.
    void LoadSceneNow(const std::string& name);
    /// The scene load requested this frame, if any, is done now (end of frame).
    void ApplyPendingLoad();
    [[nodiscard]] bool loadPending() const { return !pendingLoad_.empty(); }
    /// Scenes loaded so far (a reload of the same scene counts).
    [[nodiscard]] std::uint64_t loads() const { return loads_; }

    [[nodiscard]] Scene* activeScene() const { return active_.get(); }
    [[nodiscard]] Scene& persistentScene() const { return *persistent_; }
    /// Where a new root node goes: the scene being built, else the active scene, else the
    /// persistent one.
    [[nodiscard]] Scene& sceneForNewRoots() const;
    /// Moves the node's root to the persistent scene.
    void DontDestroyOnLoad(Node& node);
    /// Destroys every scene, persistent included (shutdown, test teardown).
    void UnloadAll();

  private:
    void Unload(std::unique_ptr<Scene>& scene);

    Runtime& runtime_;
    std::map<std::string, Builder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> active_;
    Scene* building_ = nullptr;
    std::string pendingLoad_;
    std::uint64_t loads_ = 0;
};

}  // namespace engine
