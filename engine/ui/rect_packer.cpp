/*
 * Tracks the upper outline of the used area as a list of flat segments, ordered by x, that
 * together span the full width. Insert() asks FitAt() for the resting height at the start of each
 * segment, takes the lowest, and then raises the outline there. Space enclosed beneath a placed
 * rectangle is not offered again.
 */
#include "engine/ui/rect_packer.hpp"

#include <algorithm>
#include <limits>

namespace engine::ui {

RectPacker::RectPacker(int size) : size_(size) {
    skyline_.push_back({0, 0, size});
}

// The rectangle starts at this segment's x and may span several, so it rests on the highest of
// them. Nothing is returned if it would cross the right or far edge.
std::optional<int> RectPacker::FitAt(std::size_t index, int width, int height) const {
    if (skyline_[index].x + width > size_)
        return std::nullopt;
    int y = 0;
    int left = width;
    for (std::size_t i = index; left > 0; ++i) {
        if (i >= skyline_.size())
            return std::nullopt;
        y = std::max(y, skyline_[i].y);
        if (y + height > size_)
            return std::nullopt;
        left -= skyline_[i].width;
    }
    return y;
}

std::optional<PixelRect> RectPacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0)
        return std::nullopt;
    int bestY = std::numeric_limits<int>::max();
    int bestWidth = std::numeric_limits<int>::max();
    std::size_t best = skyline_.size();
    for (std::size_t i = 0; i < skyline_.size(); ++i) {
        const std::optional<int> y = FitAt(i, width, height);
        // Among equal heights the narrowest segment wins, which saves wide runs for wide
        // rectangles.
        if (y && (*y < bestY || (*y == bestY && skyline_[i].width < bestWidth))) {
            bestY = *y;
            bestWidth = skyline_[i].width;
            best = i;
        }
    }
    if (best == skyline_.size())
        return std::nullopt;

    const PixelRect placed{skyline_[best].x, bestY, width, height};
    // The new segment covers [x, x + width) at the rectangle's top; trim what it shadows.
    skyline_.insert(skyline_.begin() + static_cast<std::ptrdiff_t>(best),
                    {placed.x, bestY + height, width});
    // In a square of size 10, placing 4 x 3 first gives {0, 3, 4}, and the old {0, 0, 10} is
    // trimmed to {4, 0, 6}.
    const int end = placed.x + width;
    for (std::size_t i = best + 1; i < skyline_.size();) {
        Segment& s = skyline_[i];
        if (s.x >= end)
            break;
        const int shrink = end - s.x;
        if (shrink >= s.width) {
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        s.x += shrink;
        s.width -= shrink;
        break;
    }
    // Neighbouring runs at the same height become one.
    for (std::size_t i = 0; i + 1 < skyline_.size();) {
        if (skyline_[i].y == skyline_[i + 1].y) {
            skyline_[i].width += skyline_[i + 1].width;
            skyline_.erase(skyline_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        } else {
            ++i;
        }
    }
    usedArea_ += static_cast<long long>(width) * height;
    return placed;
}

}  // namespace engine::ui
