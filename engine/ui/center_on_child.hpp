#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

/// Snaps a scroll view so that one child sits in the middle of the window: on the scroll
/// view's node (the panel node), it considers the active children of `content` (its own node
/// when empty). The scroll view calls Recenter when a drag or a coast ends; code may call it
/// at any time. The move is a spring of `springStrength`.
class CenterOnChild : public Component {
  public:
    Ref<Node> content;
    float springStrength = 8.0f;
    /// Called with the child chosen by each Recenter or CenterOn.
    std::function<void(Node&)> onCenter;

    /// Springs to the active child nearest the window's centre (along the scroll direction).
    void Recenter();
    /// Springs so that `child` is in the middle of the window.
    void CenterOn(Node& child);
    /// The child chosen last; null before the first centring or after it was destroyed.
    [[nodiscard]] Node* centeredObject() const { return centered_.get(); }

  private:
    Ref<Node> centered_;
};

}  // namespace engine::ui
