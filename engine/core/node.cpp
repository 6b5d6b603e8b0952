/*
 * Keeps the node tree, its transforms and its active state consistent. Each node is owned by
 * exactly one list, its parent's children_ or its scene's roots_, and moving it hands the
 * unique_ptr from one list to another. Setters store only local values and mark the subtree dirty;
 * world matrix and rotation are rebuilt on the next read, ancestors first. Active state works the
 * other way: a change is pushed down at once and reported to the object registry and scheduler,
 * which can run component callbacks in the middle of the walk.
 */
#include "engine/core/node.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/core/runtime.hpp"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Caches keyed on hierarchyRevision() may point at this node, so its end must change the
    // count.
    TouchHierarchy();
}

Node& Node::Create(Runtime& runtime, std::string name) {
    std::unique_ptr<Node> owned(new Node(std::move(name)));
    Node& node = *owned;
    Scene& scene = runtime.scenes().sceneForNewRoots();
    node.scene_ = &scene;
    node.activeInHierarchy_ = true;
    scene.roots_.push_back(std::move(owned));
    return node;
}

Node& Node::Create(std::string name) {
    return Create(Runtime::current(), std::move(name));
}

Node& Node::Create(std::string name, Node* parent) {
    if (!parent)
        return Create(Runtime::current(), std::move(name));
    std::unique_ptr<Node> owned(new Node(std::move(name)));
    Node& node = *owned;
    node.parent_ = parent;
    node.scene_ = parent->scene_;
    // Copied directly, as a new node has no components or children that would need telling.
    node.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
    return node;
}

Runtime& Node::runtime() const {
    return scene_->runtime();
}

Node* Node::root() {
    Node* node = this;
    while (node->parent_)
        node = node->parent_;
    return node;
}

Node* Node::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)].get()
                                              : nullptr;
}

namespace {

std::vector<std::unique_ptr<Node>>::iterator Locate(std::vector<std::unique_ptr<Node>>& list,
                                                    const Node* node) {
    return std::find_if(list.begin(), list.end(),
                        [node](const auto& n) { return n.get() == node; });
}

}  // namespace

int Node::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this)
            return static_cast<int>(i);
    }
    return -1;
}

void Node::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = Locate(list, this);
    // Holds ownership while the slot is erased; erasing it first would destroy this node.
    std::unique_ptr<Node> self = std::move(*it);
    list.erase(it);
    // The list no longer contains this node, so its size is the last valid position: among three
    // siblings, index 5 is clamped to 2, the end.
    const auto clamped =
        static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(clamped), std::move(self));
}

void Node::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

bool Node::IsChildOf(const Node& ancestor) const {
    for (const Node* node = this; node; node = node->parent_) {
        if (node == &ancestor)
            return true;
    }
    return false;
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
    // IsChildOf also counts the node itself, so this refuses a parent that is this node or lies
    // below it. Either would make a cycle in which the subtree owns itself.
    if (parent == parent_ || (parent && parent->IsChildOf(*this)))
        return;
    // The world pose is derived through the old parent, so it must be read before parent_ changes.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();

    auto& oldList = parent_ ? parent_->children_ : scene_->roots_;
    auto it = Locate(oldList, this);
    std::unique_ptr<Node> self = std::move(*it);
    oldList.erase(it);
    TouchHierarchy();

    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
        SetScene(parent->scene_);
    } else {
        scene_->roots_.push_back(std::move(self));
    }
    // The reads above left this node clean, so the mark is not cut short and reaches the
    // descendants.
    MarkTransformDirty();
    if (worldPositionStays) {
        setPosition(worldPosition);
        setRotation(worldRotation);
        const Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1.0f);
        // Divides per axis: world scale 2 under a parent scale of 4 gives local scale 0.5. The
        // floor keeps a parent scale of zero from dividing by zero.
        setLocalScale(worldScale / glm::max(parentScale, Vector3(1e-6f)));
    }
    // Comes last because it may run component callbacks, which then find the new parent, scene and
    // pose in place.
    UpdateActiveInHierarchy(parent ? parent->activeInHierarchy_ : true);
}

void Node::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_)
        child->SetScene(scene);
}

// Walks down one path segment at a time, skipping empty ones, so "A//B" equals "A/B". It takes the
// first child of a matching name and does not backtrack: if two children are called A and only the
// second holds B, "A/B" gives null.
Node* Node::Find(std::string_view path) const {
    const Node* node = this;
    while (!path.empty() && node) {
        const std::size_t slash = path.find('/');
        const std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (segment.empty())
            continue;
        const Node* next = nullptr;
        for (const auto& child : node->children_) {
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        }
        node = next;
    }
    // An empty path, or one made only of slashes, never leaves this node and counts as not found.
    return const_cast<Node*>(node == this ? nullptr : node);
}

// Searches a child's whole subtree before its next sibling, so a deep match under the first child
// wins over a direct child further on.
Node* Node::FindDeep(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name)
            return child.get();
        if (Node* found = child->FindDeep(name))
            return found;
    }
    return nullptr;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void Node::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Descendants depend on this value, so if it holds, nothing below changes either. Switching on
    // a node under an inactive parent ends here: false && true is still false.
    if (now == activeInHierarchy_)
        return;
    // Set before the callbacks, because ObjectRegistry::Activate checks it before enabling a
    // component.
    activeInHierarchy_ = now;
    Runtime& runtime = this->runtime();
    // Index loops: a callback may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component& component = *components_[i];
        if (now) {
            runtime.objects().Activate(component);
        } else {
            runtime.objects().Deactivate(component);
            runtime.scheduler().StopAll(component, false);
        }
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        children_[i]->UpdateActiveInHierarchy(now);
}

Component& Node::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // Must precede Activate, which asks the component for its node.
    ref.node_ = this;
    components_.push_back(std::move(component));
    TouchHierarchy();
    Runtime& runtime = this->runtime();
    runtime.objects().Register(ref);
    // On an inactive node the component stays asleep until UpdateActiveInHierarchy activates it.
    if (activeInHierarchy_)
        runtime.objects().Activate(ref);
    return ref;
}

// Relies on a dirty node having only dirty descendants. That holds because new nodes start dirty
// and localToWorldMatrix() cleans the ancestors before the node itself.
void Node::MarkTransformDirty() {
    if (transformDirty_)
        return;  // its descendants are dirty already, and counted since last read
    transformDirty_ = true;
    ++transformVersion_;
    for (auto& child : children_)
        child->MarkTransformDirty();
}

void Node::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkTransformDirty();
}

void Node::setLocalRotation(const Quaternion& q) {
    // Repeated products drift from unit length through rounding; normalizing here keeps the stored
    // rotation a unit one.
    localRotation_ = glm::normalize(q);
    MarkTransformDirty();
}

void Node::setLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkTransformDirty();
}

const Matrix4& Node::localToWorldMatrix() const {
    if (transformDirty_) {
        // Points are scaled, then rotated, then moved: with position 5, scale 2 and no rotation,
        // local 1 lands at 7 in the parent's space.
        Matrix4 local =
            glm::translate(Matrix4(1.0f), localPosition_) * glm::mat4_cast(localRotation_);
        local = glm::scale(local, localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        // The parent's worldRotation_ can be read directly only because the line above has just
        // refreshed it.
        worldRotation_ = parent_ ? parent_->worldRotation_ * localRotation_ : localRotation_;
        transformDirty_ = false;
    }
    return localToWorld_;
}

Matrix4 Node::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vector3 Node::position() const {
    return Vector3(localToWorldMatrix()[3]);
}

Quaternion Node::rotation() const {
    (void)localToWorldMatrix();  // refreshes worldRotation_ when the transform changed
    return worldRotation_;
}

// Multiplies scales per axis up the tree and ignores rotations, so it is only approximate when a
// rotated node sits under a non-uniform scale. It is not cached, so its cost grows with depth.
Vector3 Node::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

void Node::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Node::setRotation(const Quaternion& q) {
    // World rotation is parent times local, so local is the parent's inverse times world.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Node::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Vector3 Node::TransformPoint(const Vector3& p) const {
    return Vector3(localToWorldMatrix() * Vector4(p, 1.0f));
}

Vector3 Node::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1.0f));
}

Vector3 Node::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Vector3 Node::TransformVector(const Vector3& v) const {
    return glm::mat3(localToWorldMatrix()) * v;
}

void Node::Translate(const Vector3& delta, bool inWorldSpace) {
    setPosition(position() + (inWorldSpace ? delta : TransformDirection(delta)));
}

void Node::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion turn = Euler(eulerDegrees);
    if (inWorldSpace) {
        // Multiplying on the left applies the turn after the current rotation, about world axes;
        // on the right, as below, it turns about the node's own axes.
        setRotation(turn * rotation());
    } else {
        setLocalRotation(localRotation_ * turn);
    }
}

void Node::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 direction = target - position();
    // A target at the node's own position gives no direction, so the rotation is left alone.
    if (glm::length(direction) > 1e-6f)
        setRotation(LookRotation(direction, worldUp));
}

}  // namespace engine
