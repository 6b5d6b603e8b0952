/*
 * Finds nodes by path and swaps scenes by tearing one node tree down before building the next.
 * LoadScene only records a name; ApplyPendingLoad later hands it to LoadSceneNow, which unloads
 * the active scene and runs the registered builder. The persistent scene is emptied by UnloadAll,
 * not by a load.
 */
#include "engine/core/scene.hpp"

#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"

namespace engine {

Node* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots_) {
        if (root->name() != first)
            continue;
        if (slash == std::string_view::npos)
            return root.get();
        // Root names may repeat: when "Canvas/ViewRoot" is not under the first "Canvas", the
        // search goes on to the next one.
        if (Node* found = root->Find(path.substr(slash + 1)))
            return found;
    }
    return nullptr;
}

SceneManager::SceneManager(Runtime& runtime)
    : runtime_(runtime), persistent_(new Scene(runtime, "DontDestroyOnLoad", true)) {}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, Builder builder) {
    builders_[name] = std::move(builder);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Warning("no scene named " + name);
        return;
    }
    pendingLoad_ = name;
}

void SceneManager::ApplyPendingLoad() {
    if (pendingLoad_.empty())
        return;
    const std::string name = std::move(pendingLoad_);
    // Cleared before loading, so a load requested by the builder stays pending for the next call.
    pendingLoad_.clear();
    LoadSceneNow(name);
}

void SceneManager::LoadSceneNow(const std::string& name) {
    const auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        Log::Warning("no scene named " + name);
        return;
    }
    Unload(active_);
    ++loads_;
    active_.reset(new Scene(runtime_, name, false));
    building_ = active_.get();
    {
        ActivationBatch batch(runtime_);
        builder->second(*active_);
        building_ = nullptr;
    }
}

Scene& SceneManager::sceneForNewRoots() const {
    if (building_)
        return *building_;
    return active_ ? *active_ : *persistent_;
}

void SceneManager::DontDestroyOnLoad(Node& node) {
    Node* root = node.root();
    Scene* from = root->scene_;
    if (from == persistent_.get())
        return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [root](const auto& n) { return n.get() == root; });
    if (it == from->roots_.end())
        return;
    // Ownership moves first and leaves a null slot to erase; erasing the slot while it still owned
    // the root would delete the node.
    persistent_->roots_.push_back(std::move(*it));
    from->roots_.erase(it);
    root->SetScene(persistent_.get());
}

void SceneManager::Unload(std::unique_ptr<Scene>& scene) {
    if (!scene)
        return;
    ObjectRegistry& objects = runtime_.objects();
    // The last root is read afresh each pass, so the loop relies on DestroyNodeNow taking the node
    // out of roots_.
    while (!scene->roots_.empty())
        objects.DestroyNodeNow(*scene->roots_.back());
    scene.reset();
}

void SceneManager::UnloadAll() {
    Unload(active_);
    Unload(persistent_);
    // persistentScene() dereferences this pointer, so an empty scene takes the old one's place.
    persistent_.reset(new Scene(runtime_, "DontDestroyOnLoad", true));
}

}  // namespace engine
