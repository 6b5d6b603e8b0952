/*
 * Places a node's children in rows and columns by setting their local positions, keeping each
 * child's depth. ApplyLayout runs Reposition only when it was requested through the flag.
 */
#include "engine/ui/grid.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/node.hpp"

namespace engine::ui {

void Grid::Reposition() {
    // Cleared first, so a callback that sets it again gets another pass at the next layout.
    repositionNow = false;
    std::vector<Node*> cells;
    for (const auto& child : node().children()) {
        if (!hideInactive || child->activeSelf())
            cells.push_back(child.get());
    }
    // Leaving here also keeps perLine from being 0 in the division below.
    if (cells.empty()) {
        if (onReposition)
            onReposition();
        return;
    }
    const int count = static_cast<int>(cells.size());
    const int perLine = maxPerLine > 0 ? std::min(maxPerLine, count) : count;
    // Rounds up: 7 cells at 3 per line need (7 + 2) / 3 = 3 lines, the last one partly filled.
    const int lines = (count + perLine - 1) / perLine;
    const bool horizontal = arrangement == Arrangement::Horizontal;
    const int columns = horizontal ? perLine : lines;
    const int rows = horizontal ? lines : perLine;

    // TopLeft keeps the first cell at the origin; other pivots move the block.
    const Vector2 po = PivotOffset(pivot);
    // With a horizontal pivot of 0.5, three columns of width 100 shift by -100 and stand at -100,
    // 0 and 100.
    const Vector2 shift(-po.x * static_cast<float>(columns - 1) * cellWidth,
                        (1.0f - po.y) * static_cast<float>(rows - 1) * cellHeight);
    for (int i = 0; i < count; ++i) {
        const int along = i % perLine;
        const int across = i / perLine;
        const int column = horizontal ? along : across;
        const int row = horizontal ? across : along;
        const Vector3 old = cells[static_cast<std::size_t>(i)]->localPosition();
        cells[static_cast<std::size_t>(i)]->setLocalPosition(
            {static_cast<float>(column) * cellWidth + shift.x,
             -static_cast<float>(row) * cellHeight + shift.y, old.z});
    }
    if (onReposition)
        onReposition();
}

void Grid::ApplyLayout(const Root& /*root*/) {
    if (repositionNow)
        Reposition();
}

}  // namespace engine::ui
