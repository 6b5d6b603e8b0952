#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/component.hpp"
#include "engine/ui/layout_element.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

/// Lays its node's children out in cells of `cellWidth` x `cellHeight` UI units, in sibling
/// order: row by row (Horizontal, `maxPerLine` cells to a row) or column by column (Vertical).
/// With `hideInactive` (the default) inactive children take no cell, so re-packing after
/// hiding some closes the gaps. `pivot` says which point of the block of cells sits on the
/// node: TopLeft puts the first cell's centre there, Center centres the whole block.
/// Reposition() packs at once; `repositionNow` packs at the next layout pass.
class Grid : public Component, public LayoutElement {
  public:
    enum class Arrangement : std::uint8_t { Horizontal, Vertical };

    Arrangement arrangement = Arrangement::Horizontal;
    float cellWidth = 200.0f;
    float cellHeight = 200.0f;
    /// Cells per row (Horizontal) or column (Vertical); 0 = a single line.
    int maxPerLine = 0;
    bool hideInactive = true;
    Pivot pivot = Pivot::TopLeft;
    bool repositionNow = false;
    /// Called after each re-pack.
    std::function<void()> onReposition;

    void Reposition();
    void ApplyLayout(const Root& root) override;
    void OnEnable() override { Enlist(*this); }
    void OnDisable() override { Delist(*this); }
};

}  // namespace engine::ui
