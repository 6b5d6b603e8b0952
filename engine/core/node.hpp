#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.hpp"
#include "engine/math/math.hpp"

namespace engine {

class Component;
class Scene;

/// A scene object: a name, tag and layer, an active flag, a transform in a parent/child hierarchy,
/// and the components that give it behaviour. A node owns its children and components; a root node
/// is owned by its scene. Create nodes with `Node::Create` or `AddChild`.
class Node final : public Object {
  public:
    /// A new root node in the runtime's scene being built or, outside a build, its active scene.
    static Node& Create(Runtime& runtime, std::string name);
    static Node& Create(std::string name);
    /// A new child of `parent` (or a root node when `parent` is null).
    static Node& Create(std::string name, Node* parent);
    Node& AddChild(std::string name) { return Create(std::move(name), this); }
    ~Node() override;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    /// The node's own flag.
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    /// Active itself and all its ancestors: only then its components run.
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Switches the node; components below it get OnEnable/OnDisable and their timed sequences
    /// end when it goes inactive.
    void SetActive(bool active);

    [[nodiscard]] Scene* scene() const { return scene_; }
    [[nodiscard]] Runtime& runtime() const override;
    [[nodiscard]] Node* parent() const { return parent_; }
    [[nodiscard]] Node* root();
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Node* GetChild(int index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    [[nodiscard]] int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    [[nodiscard]] bool IsChildOf(const Node& ancestor) const;
    /// Moves the node under `parent` (null: to the root of its scene), keeping its world pose
    /// when `worldPositionStays`.
    void SetParent(Node* parent, bool worldPositionStays = true);
    /// The node at a path of child names below this one ("Step_1/Waypoint"); null when absent.
    [[nodiscard]] Node* Find(std::string_view path) const;
    /// The first node of that name anywhere below this one (depth first); null when absent.
    [[nodiscard]] Node* FindDeep(std::string_view name) const;

    // Transform. Rotations are unit quaternions; Euler angles are degrees (see engine/math).
    [[nodiscard]] const Vector3& localPosition() const { return localPosition_; }
    [[nodiscard]] const Quaternion& localRotation() const { return localRotation_; }
    [[nodiscard]] const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p);
    void setLocalRotation(const Quaternion& q);
    void setLocalScale(const Vector3& s);
    [[nodiscard]] Vector3 localEulerAngles() const { return EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& degrees) { setLocalRotation(Euler(degrees)); }

    [[nodiscard]] Vector3 position() const;
    [[nodiscard]] Quaternion rotation() const;
    [[nodiscard]] Vector3 lossyScale() const;
    [[nodiscard]] Vector3 eulerAngles() const { return EulerAngles(rotation()); }
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& q);
    void setEulerAngles(const Vector3& degrees) { setRotation(Euler(degrees)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    [[nodiscard]] Vector3 forward() const { return rotation() * kForward; }
    [[nodiscard]] Vector3 right() const { return rotation() * kRight; }
    [[nodiscard]] Vector3 up() const { return rotation() * kUp; }
    [[nodiscard]] const Matrix4& localToWorldMatrix() const;
    [[nodiscard]] Matrix4 worldToLocalMatrix() const;
    [[nodiscard]] Vector3 TransformPoint(const Vector3& p) const;
    [[nodiscard]] Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotates a direction into world space (no scale).
    [[nodiscard]] Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    [[nodiscard]] Vector3 InverseTransformDirection(const Vector3& d) const;
    /// Rotates and scales a vector into world space (no translation).
    [[nodiscard]] Vector3 TransformVector(const Vector3& v) const;
    void Translate(const Vector3& delta, bool inWorldSpace = false);
    /// Rotates by Euler angles (degrees) about local axes, or world axes when `inWorldSpace`.
    void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    void LookAt(const Vector3& target, const Vector3& worldUp = kUp);

    /// Counts the changes to this node's world transform (its own or an ancestor's); a pose
    /// read at one count holds while the count stays the same.
    [[nodiscard]] std::uint32_t transformVersion() const { return transformVersion_; }

    /// Counts changes, in any node, of what lies above a node or on it: a parent set, a
    /// component added or destroyed, a node destroyed. A cache of such answers (the nearest
    /// component of a type up the tree, the depth) holds while the count stays the same.
    [[nodiscard]] static std::uint64_t hierarchyRevision() {
        return hierarchyRevision_.load(std::memory_order_relaxed);
    }

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const;
    /// Searches this node, then its descendants depth first; inactive ones only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const;
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
        return components_;
    }

  private:
    friend class Component;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectRegistry;

    explicit Node(std::string name);
    Component& Attach(std::unique_ptr<Component> component);
    /// The component as a T, or null.
    template <class T>
    static T* ComponentAs(Component* component);
    void UpdateActiveInHierarchy(bool parentActive);
    void MarkTransformDirty();
    void SetScene(Scene* scene);
    void ForEachComponentInChildren(bool includeInactive, const auto& visit) const;
    static void TouchHierarchy() { hierarchyRevision_.fetch_add(1, std::memory_order_relaxed); }

    static inline std::atomic<std::uint64_t> hierarchyRevision_{0};

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_ = nullptr;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;

    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    mutable Matrix4 localToWorld_{1.0f};
    // World rotation, derived with localToWorld_ under the same dirty flag.
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool transformDirty_ = true;
    std::uint32_t transformVersion_ = 0;
};

/// Switches `node` when there is one: a layout may leave an optional node out.
inline void SetActive(Node* node, bool active) {
    if (node)
        node->SetActive(active);
}
inline void SetActive(const Ref<Node>& node, bool active) {
    SetActive(node.get(), active);
}

}  // namespace engine

#include "engine/core/node_inl.hpp"
