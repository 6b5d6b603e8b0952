/*
 * Files flat boxes into a uniform grid so that a lookup need only consider boxes near it. The
 * constructor picks a cell size, counts the boxes per cell, turns the counts into offsets, then
 * files the indices. All cells share the one array items_, with cellStart_ marking where each
 * cell's run begins.
 */
#include "engine/physics/detail/plane_grid.hpp"

#include <algorithm>
#include <cmath>

namespace engine::detail {
namespace {

// Cells per side at most, so many tiny items spread wide cannot ask for a huge grid.
constexpr int kMaxCellsPerSide = 2048;
// Of a cell's width.
constexpr float kBorder = 1e-3f;

}  // namespace

PlaneGrid::PlaneGrid(const std::vector<PlaneBox>& items, float itemsPerCell) {
    if (items.empty())
        return;
    PlaneBox all = items.front();
    float meanWidth = 0.0f;
    for (const PlaneBox& item : items) {
        all.lo = glm::min(all.lo, item.lo);
        all.hi = glm::max(all.hi, item.hi);
        meanWidth += std::max(item.hi.x - item.lo.x, item.hi.y - item.lo.y);
    }
    meanWidth /= static_cast<float>(items.size());
    const Vector2 extent = all.hi - all.lo;
    // Allows about two cells per item when items are small and far apart: 50 items over 100 x 100
    // m give sqrt(10000 / 100) = 10 m cells.
    const float sparse = std::sqrt(extent.x * extent.y / (2.0f * static_cast<float>(items.size())));
    const float cellSize = std::max({itemsPerCell * meanWidth, sparse, 1e-2f,
                                     std::max(extent.x, extent.y) / (kMaxCellsPerSide - 1)});
    perMetre_ = 1.0f / cellSize;
    border_ = kBorder * cellSize;
    origin_ = all.lo;
    columns_ = static_cast<int>(extent.x * perMetre_) + 1;
    rows_ = static_cast<int>(extent.y * perMetre_) + 1;
    end_ = origin_ + Vector2(static_cast<float>(columns_), static_cast<float>(rows_)) * cellSize;

    // Two passes: count each cell's items, then file them.
    const auto cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    const auto visit = [this, &items](auto&& file) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Vector2 from = items[i].lo + border_;
            // An item thinner than two borders would come out inverted and be filed nowhere, so
            // its range collapses to `from`.
            const Vector2 to = glm::max(items[i].hi - border_, from);
            for (int row = Row(from.y); row <= Row(to.y); ++row) {
                for (int column = Column(from.x); column <= Column(to.x); ++column)
                    file(static_cast<std::size_t>(row * columns_ + column),
                         static_cast<std::uint32_t>(i));
            }
        }
    };
    visit([this](std::size_t cell, std::uint32_t) { ++cellStart_[cell + 1]; });
    // Running sums turn counts into starts: counts 2, 0, 3 become 0, 2, 2, 5.
    for (std::size_t c = 0; c < cells; ++c)
        cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    // Write cursors, copied so that the starts in cellStart_ stay intact.
    std::vector<std::uint32_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    visit([this, &filled](std::size_t cell, std::uint32_t i) { items_[filled[cell]++] = i; });
}

}  // namespace engine::detail
