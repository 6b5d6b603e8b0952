#pragma once

#include "engine/math/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class Node;
}

namespace engine::ui {

/// A box around widgets; `valid` is false when there were none.
struct WidgetBounds {
    Vector2 min{0.0f};
    Vector2 max{0.0f};
    bool valid = false;

    [[nodiscard]] Vector2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vector2 size() const { return max - min; }
    [[nodiscard]] Rect rect() const { return Rect::FromMinMax(min, max); }
};

/// The box around every widget at and below `content`, in `relativeTo`'s local space (UI
/// units). Only active widgets count, unless `considerInactive` (used to measure a template
/// that is kept hidden).
[[nodiscard]] WidgetBounds CalculateRelativeWidgetBounds(const Node& relativeTo,
                                                         const Node& content,
                                                         bool considerInactive = false);

}  // namespace engine::ui
