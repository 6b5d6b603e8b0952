#pragma once

#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/layout_element.hpp"

namespace engine::ui {

class Widget;

/// Keeps a node at a side or corner of the screen (or of a container widget), so headers stay
/// at the top, footers at the bottom and corner buttons in their corners whatever the aspect
/// ratio. Optionally stretches the widget on the same node to the container's width and/or
/// height. Runs in the interface's layout pass each frame (once with `runOnlyOnce`), and works
/// the place out again only when something it was worked out from changed.
class Anchor : public Component, public LayoutElement {
  public:
    enum class Side : std::uint8_t {
        BottomLeft,
        Left,
        TopLeft,
        Top,
        TopRight,
        Right,
        BottomRight,
        Bottom,
        Center
    };
    enum class Stretch : std::uint8_t { None, Horizontal, Vertical, Both };

    Side side = Side::Center;
    /// Extra offset as a fraction of the container's size.
    Vector2 relativeOffset{0.0f};
    /// Extra offset in UI units (inwards from a left/bottom edge is positive x/y).
    Vector2 pixelOffset{0.0f};
    /// The widget to anchor to; the whole screen when empty.
    Ref<Widget> container;
    /// A container narrower than this many UI units (a 4:3 or portrait screen) places the node
    /// by `narrowPixelOffset` instead of `pixelOffset`, for a corner too crowded there; 0: never.
    float narrowerThan = 0.0f;
    Vector2 narrowPixelOffset{0.0f};
    Stretch stretch = Stretch::None;
    /// Added to the container's size when stretching, UI units (negative leaves a margin).
    Vector2 stretchPadding{0.0f};
    bool runOnlyOnce = false;

    void ApplyLayout(const Root& root) override;
    void OnEnable() override { Enlist(*this); }
    void OnDisable() override { Delist(*this); }

  private:
    /// Everything a placement is worked out from besides the node's own local position: the
    /// settings above, the root, and the counts of the nodes whose poses it reads. Compared
    /// bytewise (a placement must repeat exactly), so it is zeroed padding and all first.
    struct Inputs {
        const Root* root;
        float visible[4];  // the root's visible rectangle
        std::uint32_t rootVersion;
        const Widget* container;
        std::uint32_t containerVersion;
        int containerWidth, containerHeight;
        std::uint8_t containerPivot;
        const Node* parent;
        std::uint32_t parentVersion;
        Side side;
        Stretch stretch;
        Vector2 relativeOffset, pixelOffset, narrowPixelOffset, stretchPadding;
        float narrowerThan;
        int stretchedWidth, stretchedHeight;  // what the stretch set on the node's widget
    };
    [[nodiscard]] Inputs InputsNow(const Root& root) const;
    /// The local position that puts the node at a world point.
    Vector3 LocalPositionFor(const Vector3& world);

    bool done_ = false;
    Inputs placedFrom_{};
    Vector3 placedAt_{0.0f};  // the local position the last placement gave the node
    // The last world point placed, the parent's matrix then and the local position found.
    Vector3 placedWorld_{0.0f};
    Matrix4 placedParent_{0.0f};
    Vector3 placedLocal_{0.0f};
};

}  // namespace engine::ui
