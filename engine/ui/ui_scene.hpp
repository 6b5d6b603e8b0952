#pragma once

#include <vector>

#include "engine/math/math.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

class BoxCollider2D;
class Panel;
class Root;
class Widget;

/// The interface under one root as it stands this moment, in draw order: panels sorted by
/// sorting order, then depth, then tree order; inside a panel, widgets and colliders by depth,
/// then tree order. Gathered fresh for each draw and each pointer event, so activation, depth
/// and reparenting changes apply at once. Pointers are valid until the tree changes.
class UiScene {
  public:
    struct WidgetEntry {
        Widget* widget;
        float inheritedAlpha;  ///< product of the panel and parent widget alphas above it
    };
    struct ColliderEntry {
        BoxCollider2D* collider;
        int depth;
    };
    struct PanelEntry {
        Panel* panel;  ///< null for the root's own implicit panel
        int order[3];  ///< sorting order, depth, tree index
        /// Clipping panels from the outermost to this one; a point must be inside all.
        std::vector<const Panel*> clipChain;
        std::vector<WidgetEntry> widgets;
        std::vector<ColliderEntry> colliders;
    };

    void Collect(Root& root);
    [[nodiscard]] const std::vector<PanelEntry>& panels() const { return panels_; }
    /// The node of the top-most enabled collider under a world (UI space) point that no
    /// clipping panel hides there; null when none.
    [[nodiscard]] Node* HitTest(const Vector3& worldPoint) const;

  private:
    void Walk(Node& node, int panelIndex, float alpha);

    std::vector<PanelEntry> panels_;
    int treeIndex_ = 0;
};

}  // namespace engine::ui
