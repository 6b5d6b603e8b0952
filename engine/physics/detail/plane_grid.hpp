#pragma once

// Internal to engine/physics: items filed under the cells of a square grid over the x-z plane.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/math/math.hpp"

namespace engine::detail {

/// Bounds on the x-z plane (x, z), metres.
struct PlaneBox {
    Vector2 lo{0.0f};
    Vector2 hi{0.0f};
};

/// Each item is filed under every cell its bounds overlap, so a query over a small box reads
/// the items of a cell or a few. Cells are about half as wide as a typical item, and there are
/// not many more cells than items.
class PlaneGrid {
  public:
    PlaneGrid() = default;
    /// `itemsPerCell`: a cell's width in typical items' widths.
    explicit PlaneGrid(const std::vector<PlaneBox>& items, float itemsPerCell = 0.5f);

    /// Calls `visit(index)` for the items filed under the cells that `box` overlaps: every item
    /// whose bounds meet the box, some others, and an item more than once when the box spans
    /// several of its cells.
    template <class Visit>
    void ForEach(const PlaneBox& box, Visit&& visit) const {
        const Span span = SpanOf(box);
        if (items_.empty() || span.outside)
            return;
        for (int row = span.firstRow; row <= span.lastRow; ++row) {
            for (int column = span.firstColumn; column <= span.lastColumn; ++column) {
                const auto cell = static_cast<std::size_t>(row * columns_ + column);
                for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i)
                    visit(items_[i]);
            }
        }
    }

    /// How many cells ForEach reads for `box`.
    [[nodiscard]] int CellsOver(const PlaneBox& box) const {
        const Span span = SpanOf(box);
        return span.outside
                   ? 0
                   : (span.lastRow - span.firstRow + 1) * (span.lastColumn - span.firstColumn + 1);
    }

  private:
    // The cells a query box reads, widened by the border.
    struct Span {
        bool outside;  // beyond the grid
        int firstRow, lastRow, firstColumn, lastColumn;
    };
    [[nodiscard]] Span SpanOf(const PlaneBox& box) const {
        const Vector2 lo = box.lo - border_;
        const Vector2 hi = box.hi + border_;
        return {hi.x < origin_.x || hi.y < origin_.y || lo.x > end_.x || lo.y > end_.y, Row(lo.y),
                Row(hi.y), Column(lo.x), Column(hi.x)};
    }

    // Truncation stands in for floor: what it rounds up below the origin is clamped anyway.
    [[nodiscard]] int Column(float x) const {
        return std::clamp(static_cast<int>((x - origin_.x) * perMetre_), 0, columns_ - 1);
    }
    [[nodiscard]] int Row(float z) const {
        return std::clamp(static_cast<int>((z - origin_.y) * perMetre_), 0, rows_ - 1);
    }

    Vector2 origin_{0.0f};   // the corner of cell (0, 0)
    Vector2 end_{0.0f};      // the far corner of the last cell
    float perMetre_ = 1.0f;  // cells
    // An item that only touches a cell's border is not filed there; a query looks this far
    // around its box instead.
    float border_ = 0.0f;
    int columns_ = 1;                             // along x
    int rows_ = 1;                                // along z
    std::vector<std::uint32_t> cellStart_{0, 0};  // cell c's items: cellStart_[c] to [c + 1]
    std::vector<std::uint32_t> items_;
};

}  // namespace engine::detail
