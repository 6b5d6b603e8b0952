#pragma once

#include <functional>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/color.hpp"
#include "engine/ui/rect.hpp"

namespace content {

using engine::Vector2;
using engine::ui::Color;
using engine::ui::Rect;

/// A shape as a signed distance field: the distance from a point to its outline in design
/// units, negative inside, with the box it fits in (points outside are never asked).
struct Shape {
    std::function<float(Vector2)> distance;
    Rect bounds;
};

/// The colour of a shape at a point (solid, gradients).
using Paint = std::function<Color(Vector2)>;

/// A coverage image (glyphs of a word) to paint through, in pixels of the canvas.
struct Mask {
    int width = 0, height = 0;
    std::vector<float> coverage;  ///< 0..1, row-major, top row first
};

/// An image the sprite art is painted on, in design units with the origin at the top-left and
/// y down, `pixelsPerUnit` pixels to the unit. Shapes are antialiased over one pixel (or
/// blurred over `blur` units for shadows and glows) and laid over what is there.
class Canvas {
  public:
    struct Pixels {
        int width = 0, height = 0;
    };

    Canvas(float width, float height, float pixelsPerUnit);
    /// The image size in pixels of a canvas made with these arguments.
    [[nodiscard]] static Pixels PixelSize(float width, float height, float pixelsPerUnit);

    [[nodiscard]] float width() const { return width_; }
    [[nodiscard]] float height() const { return height_; }
    [[nodiscard]] float pixelsPerUnit() const { return ppu_; }

    void Fill(const Shape& shape, const Paint& paint, float blur = 0.0f);
    void Fill(const Shape& shape, const Color& color, float blur = 0.0f);
    /// Paints `paint` through a mask whose top-left pixel lands at `topLeft` (units).
    void FillMask(const Mask& mask, Vector2 topLeft, const Paint& paint);

    /// The image with straight alpha; colours bleed into the clear pixels next to shapes so
    /// filtering never darkens their edges.
    [[nodiscard]] engine::Texture ToTexture() const;

  private:
    void Blend(int x, int y, const Color& color, float coverage);

    float width_, height_, ppu_;
    int pixelWidth_, pixelHeight_;
    std::vector<engine::Vector4> pixels_;  // premultiplied
};

// Shapes. Coordinates and sizes in design units; angles in degrees, clockwise from 12 o'clock.
[[nodiscard]] Shape RoundedRect(const Rect& rect, float radius);
[[nodiscard]] Shape Circle(Vector2 center, float radius);
[[nodiscard]] Shape Ring(Vector2 center, float radius, float thickness);
/// A band along a circle between two angles, with round or square ends.
[[nodiscard]] Shape Arc(Vector2 center, float radius, float thickness, float fromDegrees,
                        float toDegrees, bool roundEnds = true);
[[nodiscard]] Shape Polygon(std::vector<Vector2> points);
/// A line of `thickness` with round ends through the points.
[[nodiscard]] Shape Stroke(std::vector<Vector2> points, float thickness);
[[nodiscard]] Shape Union(const Shape& a, const Shape& b);
[[nodiscard]] Shape Subtract(const Shape& a, const Shape& b);
[[nodiscard]] Shape Intersect(const Shape& a, const Shape& b);
/// The shape's outline as a band `width` wide centred on it.
[[nodiscard]] Shape Outline(const Shape& shape, float width);
/// The shape grown (positive) or shrunk by `amount` units.
[[nodiscard]] Shape Grow(const Shape& shape, float amount);
[[nodiscard]] Shape Offset(const Shape& shape, Vector2 by);

// Paints.
[[nodiscard]] Paint Solid(const Color& color);
[[nodiscard]] Paint LinearGradient(Vector2 from, const Color& a, Vector2 to, const Color& b);
[[nodiscard]] Paint RadialGradient(Vector2 center, float radius, const Color& inner,
                                   const Color& outer);

/// A colour from 0xRRGGBB (and an alpha 0..1).
[[nodiscard]] Color Hex(unsigned rgb, float alpha = 1.0f);
/// A colour made lighter (amount > 0, towards white) or darker (amount < 0, towards black).
[[nodiscard]] Color Shade(const Color& color, float amount);

}  // namespace content
