/*
 * Computes where a panel's clip region lies and how far content must move to stay within it. The
 * base region and the offset are combined in finalClipRegion(), turned from centre and size into a
 * corner rectangle by clipRect(), and both the visibility test and the constraining work from that
 * rectangle in the panel's local space.
 */
#include "engine/ui/panel.hpp"

#include "engine/core/node.hpp"

namespace engine::ui {
namespace {

// The move along one axis that brings [lo, hi] inside [areaLo, areaHi]; content smaller than
// the area is aligned to `alignLow` (left) or the high edge (top).
float ConstrainAxis(float lo, float hi, float areaLo, float areaHi, bool alignLow) {
    if (hi - lo <= areaHi - areaLo)
        return alignLow ? areaLo - lo : areaHi - hi;
    // Larger content may only not leave a gap. For an area of 0 to 100, content at 20 to 200 moves
    // by -20, -150 to 80 moves by 20, and -30 to 150 stays.
    if (lo > areaLo)
        return areaLo - lo;
    if (hi < areaHi)
        return areaHi - hi;
    return 0.0f;
}

}  // namespace

void Panel::setClipOffset(Vector2 offset) {
    if (offset == clipOffset_)
        return;
    // Stored before the callback so that a listener reads the new region.
    clipOffset_ = offset;
    if (onClipMove)
        onClipMove(*this);
}

Vector4 Panel::finalClipRegion() const {
    return {baseClipRegion_.x + clipOffset_.x, baseClipRegion_.y + clipOffset_.y, baseClipRegion_.z,
            baseClipRegion_.w};
}

Rect Panel::clipRect() const {
    const Vector4 r = finalClipRegion();
    return {r.x - r.z * 0.5f, r.y - r.w * 0.5f, r.z, r.w};
}

bool Panel::IsVisible(const Vector3& worldPoint) const {
    if (!hasClipping())
        return true;
    const Vector3 local = node().InverseTransformPoint(worldPoint);
    const Rect r = clipRect();
    return local.x >= r.x && local.x <= r.x + r.width && local.y >= r.y &&
           local.y <= r.y + r.height;
}

Vector2 Panel::CalculateConstrainOffset(Vector2 min, Vector2 max) const {
    Rect area = clipRect();
    if (clipping_ == Clipping::SoftClip) {
        area.x += clipSoftness_.x;
        area.y += clipSoftness_.y;
        area.width -= clipSoftness_.x * 2.0f;
        area.height -= clipSoftness_.y * 2.0f;
    }
    return {ConstrainAxis(min.x, max.x, area.x, area.x + area.width, true),
            ConstrainAxis(min.y, max.y, area.y, area.y + area.height, false)};
}

}  // namespace engine::ui
