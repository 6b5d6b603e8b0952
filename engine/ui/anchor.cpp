#include "engine/ui/anchor.hpp"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/core/node.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {
namespace {

// Fractions run from the bottom left (0, 0) to the top right (1, 1), with y pointing up.
Vector2 SideFraction(Anchor::Side side) {
    switch (side) {
        case Anchor::Side::BottomLeft:
            return {0.0f, 0.0f};
        case Anchor::Side::Left:
            return {0.0f, 0.5f};
        case Anchor::Side::TopLeft:
            return {0.0f, 1.0f};
        case Anchor::Side::Top:
            return {0.5f, 1.0f};
        case Anchor::Side::TopRight:
            return {1.0f, 1.0f};
        case Anchor::Side::Right:
            return {1.0f, 0.5f};
        case Anchor::Side::BottomRight:
            return {1.0f, 0.0f};
        case Anchor::Side::Bottom:
            return {0.5f, 0.0f};
        case Anchor::Side::Center:
            return {0.5f, 0.5f};
    }
    return {0.5f, 0.5f};
}

// Compares bytes, so T must have no padding. Zero and minus zero count as different, which here
// only costs a repeated calculation.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

Vector3 Anchor::LocalPositionFor(const Vector3& world) {
    const Node* parent = node().parent();
    if (!parent)
        return world;
    // The same point under an unmoved parent: the answer of last time, without an inverse.
    const Matrix4& parentMatrix = parent->localToWorldMatrix();
    if (!SameBits(world, placedWorld_) || !SameBits(parentMatrix, placedParent_)) {
        placedWorld_ = world;
        placedParent_ = parentMatrix;
        placedLocal_ = parent->InverseTransformPoint(world);
    }
    return placedLocal_;
}

Anchor::Inputs Anchor::InputsNow(const Root& root) const {
    static_assert(std::is_trivially_copyable_v<Inputs>);
    Inputs in;
    std::memset(&in, 0, sizeof in);
    in.root = &root;
    if (const Widget* widget = container.get()) {
        in.container = widget;
        in.containerVersion = widget->node().transformVersion();
        in.containerWidth = widget->width();
        in.containerHeight = widget->height();
        in.containerPivot = static_cast<std::uint8_t>(widget->pivot());
    } else {
        const Rect visible = root.visibleRect();
        std::memcpy(in.visible, &visible, sizeof in.visible);
        in.rootVersion = root.node().transformVersion();
    }
    if (const Node* parent = node().parent()) {
        in.parent = parent;
        in.parentVersion = parent->transformVersion();
    }
    in.side = side;
    in.stretch = stretch;
    in.relativeOffset = relativeOffset;
    in.pixelOffset = pixelOffset;
    in.narrowPixelOffset = narrowPixelOffset;
    in.stretchPadding = stretchPadding;
    in.narrowerThan = narrowerThan;
    if (stretch != Stretch::None) {
        if (const Widget* own = node().GetComponent<Widget>()) {
            in.stretchedWidth = own->width();
            in.stretchedHeight = own->height();
        }
    }
    return in;
}

void Anchor::ApplyLayout(const Root& root) {
    if (runOnlyOnce && done_)
        return;
    // Most frames nothing it reads has moved: the same inputs give the same place, which the
    // node still has unless other code moved it.
    if (done_ && SameBits(node().localPosition(), placedAt_)) {
        const Inputs now = InputsNow(root);
        if (std::memcmp(&now, &placedFrom_, sizeof now) == 0)
            return;
    }
    // The container's rectangle in world (UI) space.
    Vector2 lo, hi;
    if (const Widget* widget = container.get()) {
        Vector3 corners[4];
        widget->GetWorldCorners(corners);
        lo = Vector2(corners[0]);
        hi = Vector2(corners[2]);
    } else {
        const Rect screen = root.visibleRect();
        lo = Vector2(root.node().TransformPoint(Vector3(screen.min(), 0.0f)));
        hi = Vector2(root.node().TransformPoint(Vector3(screen.max(), 0.0f)));
    }
    const Vector2 size = hi - lo;
    const bool narrow = narrowerThan > 0.0f && size.x < narrowerThan;
    const Vector2 point = lo + size * SideFraction(side) + size * relativeOffset +
                          (narrow ? narrowPixelOffset : pixelOffset);
    // Most frames nothing moved: setting the same place again would still make the node and
    // everything below it work out their world matrices anew.
    const Vector3 local = LocalPositionFor({point.x, point.y, node().position().z});
    if (!SameBits(local, node().localPosition()))
        node().setLocalPosition(local);
    placedAt_ = local;

    if (stretch != Stretch::None) {
        if (Widget* widget = node().GetComponent<Widget>()) {
            const auto w = static_cast<int>(std::lround(size.x + stretchPadding.x));
            const auto h = static_cast<int>(std::lround(size.y + stretchPadding.y));
            if (stretch == Stretch::Horizontal || stretch == Stretch::Both)
                widget->setWidth(w);
            if (stretch == Stretch::Vertical || stretch == Stretch::Both)
                widget->setHeight(h);
        }
    }
    // After the stretch, and after the poses were read: a count moves only once a pose read
    // since has changed.
    placedFrom_ = InputsNow(root);
    done_ = true;
}

}  // namespace engine::ui
