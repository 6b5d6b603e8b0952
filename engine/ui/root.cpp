/*
 * Converts between interface units and screen pixels through one scale, worked out afresh on each
 * call from the screen size and design settings. The world conversions add the root node's
 * transform to the UI ones, and enabling or disabling the root registers or unregisters it with
 * the interface system.
 */
#include "engine/ui/root.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {

void Root::SetScreenSize(Vector2 pixels) {
    // At least one pixel each way keeps the scale above zero, since the conversions divide by it.
    screenSize_ = glm::max(pixels, Vector2(1.0f));
}

float Root::pixelScale() const {
    float scale = screenSize_.y / static_cast<float>(std::max(1, designHeight));
    // A 960 x 720 screen with a minimum width of 1280 drops from scale 1 to 0.75 and shows 1280 x
    // 960 units.
    if (minimumWidth > 0)
        scale = std::min(scale, screenSize_.x / static_cast<float>(minimumWidth));
    return scale;
}

Rect Root::visibleRect() const {
    const Vector2 size = screenSize_ / pixelScale();
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Vector2 Root::UiToScreen(const Vector3& uiPoint) const {
    const float s = pixelScale();
    return {screenSize_.x * 0.5f + uiPoint.x * s, screenSize_.y * 0.5f - uiPoint.y * s};
}

Vector3 Root::ScreenToUi(Vector2 screenPoint) const {
    const float s = pixelScale();
    return {(screenPoint.x - screenSize_.x * 0.5f) / s, (screenSize_.y * 0.5f - screenPoint.y) / s,
            0.0f};
}

Vector2 Root::WorldToScreen(const Vector3& worldPoint) const {
    return UiToScreen(node().InverseTransformPoint(worldPoint));
}

Vector3 Root::ScreenToWorld(Vector2 screenPoint) const {
    return node().TransformPoint(ScreenToUi(screenPoint));
}

void Root::OnEnable() {
    if (UiSystem* ui = UiSystem::Find(runtime()))
        ui->Register(*this);
}

void Root::OnDisable() {
    if (UiSystem* ui = UiSystem::Find(runtime()))
        ui->Unregister(*this);
}

}  // namespace engine::ui
