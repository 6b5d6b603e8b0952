#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/ui_component.hpp"

namespace engine::ui {

/// Where a widget's node origin sits on its rectangle.
enum class Pivot : std::uint8_t {
    TopLeft,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};
/// The pivot as a fraction of the rectangle from its left (x) and bottom (y) edge.
[[nodiscard]] Vector2 PivotOffset(Pivot pivot);

/// One corner of a widget's cached geometry, in its node's local space (UI units, y up).
struct WidgetVertex {
    Vector2 position;
    Vector2 uv;   ///< texture coordinates, (0,0) top-left of the texture
    Color color;  ///< includes the widget's own colour and alpha
};

/// A widget's triangles in local space; rebuilt only when the widget changes.
struct WidgetGeometry {
    std::vector<WidgetVertex> vertices;
    std::vector<std::uint32_t> indices;
    /// Each vertex colour packed as 0xRRGGBBAA, filled after the widget's OnFill.
    std::vector<std::uint32_t> rgba;

    void Clear() {
        vertices.clear();
        indices.clear();
        rgba.clear();
    }
    /// An axis-aligned quad from corner p0 (uv0) to the opposite corner p1 (uv1).
    void AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color);
    /// A triangle fan around vertices[first] over the vertices added after it.
    void AddFan(std::uint32_t first);
};

/// The base of everything drawn in the interface: a rectangle of `width` x `height` UI units
/// placed on its node by `pivot`, with a draw `depth` inside its panel and a colour whose alpha
/// also fades every widget below it in the tree. A plain Widget draws nothing; it groups,
/// fades and gives size to its children (and to a 2D collider on its node).
class Widget : public UiComponent {
  public:
    Widget() : UiComponent(Kind::Widget) {}

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    void setWidth(int width) { SetDimensions(width, height_); }
    void setHeight(int height) { SetDimensions(width_, height); }
    void SetDimensions(int width, int height);
    [[nodiscard]] Pivot pivot() const { return pivot_; }
    void setPivot(Pivot pivot);
    /// Draw order inside the panel: higher depths draw later (on top).
    [[nodiscard]] int depth() const { return depth_; }
    void setDepth(int depth) { depth_ = depth; }
    [[nodiscard]] const Color& color() const { return color_; }
    void setColor(const Color& color);
    [[nodiscard]] float alpha() const { return color_.a; }
    void setAlpha(float alpha) { setColor(color_.WithAlpha(alpha)); }

    /// The rectangle in the node's local space (x, y = bottom-left corner).
    [[nodiscard]] Rect localRect() const;
    /// The four corners in world (UI) space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vector3 (&corners)[4]) const;

    /// Texture the geometry samples; null for a widget that draws nothing.
    [[nodiscard]] virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
    /// Local geometry, rebuilt after MarkChanged.
    [[nodiscard]] const WidgetGeometry& geometry();
    /// Asks for the geometry to be rebuilt before the next draw.
    void MarkChanged() { geometryDirty_ = true; }
    /// Sizes the widget to its content's natural size (a sprite's pixel size); no-op here.
    virtual void MakePixelPerfect() {}
    /// The smallest size the widget can be drawn at without overlapping parts (a sliced
    /// sprite's borders), UI units.
    [[nodiscard]] virtual int minWidth() const { return 0; }
    [[nodiscard]] virtual int minHeight() const { return 0; }
    /// True when the geometry is whole quads that should land on whole screen pixels (text).
    [[nodiscard]] virtual bool snapsToPixels() const { return false; }

  protected:
    /// Runs before the geometry is read; a widget may notice changes here and MarkChanged.
    virtual void OnPrepare() {}
    /// Fills `geometry` in local space; called only when the widget changed.
    virtual void OnFill(WidgetGeometry& /*geometry*/) {}
    /// Called after the size or pivot changed.
    virtual void OnResize() {}

  private:
    int width_ = 100;
    int height_ = 100;
    Pivot pivot_ = Pivot::Center;
    int depth_ = 0;
    Color color_ = kWhite;
    WidgetGeometry geometry_;
    bool geometryDirty_ = true;
};

}  // namespace engine::ui
