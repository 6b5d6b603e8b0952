#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/math.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine::ui {

enum class Clipping : std::uint8_t {
    None,      ///< widgets draw wherever they are
    SoftClip,  ///< widgets outside the clip region are cut away, fading over `clipSoftness`
};

/// Groups the widgets below its node into draw calls (one per texture when their depths allow)
/// and decides their order against other panels: by `sortingOrder`, then `depth`. Its alpha
/// multiplies every widget below it. With clipping, only the clip region shows: the region is
/// `baseClipRegion` (centre and size, in the panel node's local space) moved by `clipOffset`,
/// which a scroll view shifts opposite to the node so the region stays put on screen while the
/// content moves.
class Panel : public UiComponent {
  public:
    Panel() : UiComponent(Kind::Panel) {}

    [[nodiscard]] int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    [[nodiscard]] int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    [[nodiscard]] float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = Clamp01(alpha); }

    [[nodiscard]] Clipping clipping() const { return clipping_; }
    void setClipping(Clipping clipping) { clipping_ = clipping; }
    [[nodiscard]] bool hasClipping() const { return clipping_ != Clipping::None; }
    /// Centre (x, y) and size (z, w) of the clip region before the offset, local units.
    [[nodiscard]] const Vector4& baseClipRegion() const { return baseClipRegion_; }
    void setBaseClipRegion(const Vector4& region) { baseClipRegion_ = region; }
    [[nodiscard]] Vector2 clipOffset() const { return clipOffset_; }
    /// Moves the clip region and tells `onClipMove`.
    void setClipOffset(Vector2 offset);
    /// Units over which widgets fade out inside each clip edge.
    [[nodiscard]] Vector2 clipSoftness() const { return clipSoftness_; }
    void setClipSoftness(Vector2 softness) { clipSoftness_ = glm::max(softness, Vector2(0.0f)); }
    /// The clip region in effect: centre (x, y) including the offset, and size (z, w).
    [[nodiscard]] Vector4 finalClipRegion() const;
    [[nodiscard]] Rect clipRect() const;

    /// Whether a world (UI space) point is inside the clip region; always true without
    /// clipping.
    [[nodiscard]] bool IsVisible(const Vector3& worldPoint) const;
    /// The move that brings content spanning [min, max] (local units) inside the clip region
    /// (less its soft edges); content smaller than the region goes to its top-left.
    [[nodiscard]] Vector2 CalculateConstrainOffset(Vector2 min, Vector2 max) const;

    /// Called with the panel whenever its clip region moves (scrolling).
    std::function<void(Panel&)> onClipMove;

    /// Draw calls this panel needed in the last frame drawn.
    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    void setDrawCalls(int count) { drawCalls_ = count; }

  private:
    int depth_ = 0;
    int sortingOrder_ = 0;
    float alpha_ = 1.0f;
    Clipping clipping_ = Clipping::None;
    Vector4 baseClipRegion_{0.0f, 0.0f, 300.0f, 200.0f};
    Vector2 clipOffset_{0.0f};
    Vector2 clipSoftness_{4.0f, 4.0f};
    int drawCalls_ = 0;
};

}  // namespace engine::ui
