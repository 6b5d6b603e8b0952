#pragma once

#include "engine/core/component.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

/// The top of an interface tree and its orthographic camera. The interface is designed for a
/// landscape screen `designHeight` units tall (1280 x 720) and scaled by height: one UI unit is
/// screenHeight / designHeight pixels, so the visible width in units follows the aspect ratio
/// (960 at 4:3, 1280 at 16:9, 1560 at 19.5:9, 1680 at 21:9) and anchored widgets hold the
/// edges. UI space has its origin at the screen centre with y up; the root node itself should
/// stay at the world origin unrotated and unscaled. Widgets below no Panel draw as if the root
/// carried one with depth 0 and no clipping.
class Root : public Component {
  public:
    static constexpr int kDesignWidth = 1280;
    static constexpr int kDesignHeight = 720;

    /// UI units the screen is tall.
    int designHeight = kDesignHeight;
    /// Narrower screens are scaled down further so at least this many units fit across
    /// (0 = scale by height only).
    int minimumWidth = 0;

    [[nodiscard]] Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 pixels);
    /// Screen pixels per UI unit.
    [[nodiscard]] float pixelScale() const;
    /// The visible area in UI units, centred on the origin.
    [[nodiscard]] Rect visibleRect() const;

    /// UI space (the root node's local space) to screen pixels (origin top-left, y down).
    [[nodiscard]] Vector2 UiToScreen(const Vector3& uiPoint) const;
    [[nodiscard]] Vector3 ScreenToUi(Vector2 screenPoint) const;
    /// A world point of a node below this root to screen pixels.
    [[nodiscard]] Vector2 WorldToScreen(const Vector3& worldPoint) const;
    [[nodiscard]] Vector3 ScreenToWorld(Vector2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vector2 screenSize_{static_cast<float>(kDesignWidth), static_cast<float>(kDesignHeight)};
};

}  // namespace engine::ui
