/*
 * Flattens the active part of a root's node tree into panels holding widgets and colliders, and
 * finds the top-most collider at a point in that list. Collect walks the tree first and sorts only
 * afterwards, because Walk addresses panels by their position in panels_. HitTest reads whatever
 * the latest Collect left, from the end of the draw order to its start.
 */
#include "engine/ui/ui_scene.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {
void UiScene::Collect(Root& root) {
    panels_.clear();
    treeIndex_ = 0;
    // The implicit panel takes whatever lies under no enabled panel. Its order is 0, 0, 0, so
    // panels with a negative sorting order come before it.
    panels_.push_back({nullptr, {0, 0, 0}, {}, {}, {}});
    Walk(root.node(), 0, 1.0f);
    std::stable_sort(panels_.begin(), panels_.end(), [](const PanelEntry& a, const PanelEntry& b) {
        return std::lexicographical_compare(a.order, a.order + 3, b.order, b.order + 3);
    });
    for (PanelEntry& entry : panels_) {
        // Entries were appended parent first, so a stable sort keeps tree order among equal
        // depths.
        std::stable_sort(entry.widgets.begin(), entry.widgets.end(),
                         [](const WidgetEntry& a, const WidgetEntry& b) {
                             return a.widget->depth() < b.widget->depth();
                         });
        std::stable_sort(
            entry.colliders.begin(), entry.colliders.end(),
            [](const ColliderEntry& a, const ColliderEntry& b) { return a.depth < b.depth; });
    }
}

void UiScene::Walk(Node& node, int panelIndex, float alpha) {
    if (!node.activeInHierarchy())
        return;
    const int index = treeIndex_++;
    // The first enabled widget, panel and collider of the node, found in one pass.
    Widget* widget = nullptr;
    Panel* panel = nullptr;
    BoxCollider2D* collider = nullptr;
    for (const auto& component : node.components()) {
        auto* ui = dynamic_cast<UiComponent*>(component.get());
        if (!ui || !ui->enabled())
            continue;
        switch (ui->uiKind()) {
            case UiComponent::Kind::Widget:
                widget = widget ? widget : static_cast<Widget*>(ui);
                break;
            case UiComponent::Kind::Panel:
                panel = panel ? panel : static_cast<Panel*>(ui);
                break;
            case UiComponent::Kind::Collider:
                collider = collider ? collider : static_cast<BoxCollider2D*>(ui);
                break;
        }
    }
    if (panel) {
        // The chain is copied out before push_back, which may reallocate panels_ and leave
        // references into it dangling.
        std::vector<const Panel*> chain = panels_[static_cast<std::size_t>(panelIndex)].clipChain;
        if (panel->hasClipping())
            chain.push_back(panel);
        panels_.push_back(
            {panel, {panel->sortingOrder(), panel->depth(), index}, std::move(chain), {}, {}});
        panelIndex = static_cast<int>(panels_.size()) - 1;
        alpha *= panel->alpha();
    }
    PanelEntry& entry = panels_[static_cast<std::size_t>(panelIndex)];
    // A widget records the alpha from above it, without its own: under a panel of alpha 0.5, a
    // widget of alpha 0.8 records 0.5 and its child widget 0.4.
    if (widget)
        entry.widgets.push_back({widget, alpha});
    if (collider)
        entry.colliders.push_back({collider, widget ? widget->depth() : collider->depth});
    if (widget)
        alpha *= widget->alpha();
    for (const auto& child : node.children())
        Walk(*child, panelIndex, alpha);
}

Node* UiScene::HitTest(const Vector3& worldPoint) const {
    // The last entry drawn is on top, so both lists are walked backwards. Alpha is not consulted,
    // so a collider on a fully transparent widget still answers.
    for (auto panel = panels_.rbegin(); panel != panels_.rend(); ++panel) {
        const bool visible =
            std::all_of(panel->clipChain.begin(), panel->clipChain.end(),
                        [&](const Panel* clip) { return clip->IsVisible(worldPoint); });
        if (!visible)
            continue;
        for (auto it = panel->colliders.rbegin(); it != panel->colliders.rend(); ++it) {
            if (it->collider->Contains(worldPoint))
                return &it->collider->node();
        }
    }
    return nullptr;
}

}  // namespace engine::ui
