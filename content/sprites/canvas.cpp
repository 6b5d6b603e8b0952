/*
 * Rasterises shapes, given as signed distance functions (negative inside), into a premultiplied
 * float buffer and converts that to an 8-bit texture. Shapes and paints are functions of a point
 * in canvas units with y down, and the canvas maps pixel centres to those units. Fill turns each
 * distance into coverage and blends the paint over what is already there, so call order is layer
 * order. Shape functions wrap one another in closures and carry bounds that limit the pixels Fill
 * visits. ToTexture leaves the buffer untouched, so drawing can continue after it.
 */
#include "content/sprites/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace content {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;

Rect Expand(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.width + by * 2.0f, r.height + by * 2.0f};
}

Rect Hull(const Rect& a, const Rect& b) {
    return Rect::FromMinMax(glm::min(a.min(), b.min()), glm::max(a.max(), b.max()));
}

Rect BoundsOf(const std::vector<Vector2>& points) {
    Vector2 lo(1e9f), hi(-1e9f);
    for (const Vector2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::FromMinMax(lo, hi);
}

// Clamping `t` makes points beyond an end measure to that end. A segment of no length counts as
// the point `a`.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    const float t = len2 > 0.0f ? engine::Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// The direction of an angle measured clockwise from 12 o'clock, in y-down coordinates.
Vector2 Direction(float degrees) {
    // 0 degrees gives (0, -1), straight up, and 90 gives (1, 0), to the right.
    return {std::sin(degrees * kDegToRad), -std::cos(degrees * kDegToRad)};
}

}  // namespace

// Rounds to the nearest pixel but never below one, so a width of 0.2 at one pixel per unit still
// yields a pixel.
Canvas::Pixels Canvas::PixelSize(float width, float height, float pixelsPerUnit) {
    return {std::max(1, static_cast<int>(std::lround(width * pixelsPerUnit))),
            std::max(1, static_cast<int>(std::lround(height * pixelsPerUnit)))};
}

// The buffer starts fully transparent. Its size comes from pixelWidth_ and pixelHeight_, so the
// class must declare those two before pixels_.
Canvas::Canvas(float width, float height, float pixelsPerUnit)
    : width_(width),
      height_(height),
      ppu_(pixelsPerUnit),
      pixelWidth_(PixelSize(width, height, pixelsPerUnit).width),
      pixelHeight_(PixelSize(width, height, pixelsPerUnit).height),
      pixels_(static_cast<std::size_t>(pixelWidth_) * pixelHeight_, engine::Vector4(0.0f)) {}

// Source-over blending with premultiplied colour. Half-covered opaque white on a clear pixel
// stores 0.5 in all four channels, and a second such blend raises them to 0.75. There is no range
// check here: callers must clip x and y first.
void Canvas::Blend(int x, int y, const Color& color, float coverage) {
    const float a = color.a * coverage;
    if (a <= 0.0f)
        return;
    engine::Vector4& dst = pixels_[static_cast<std::size_t>(y) * pixelWidth_ + x];
    dst = engine::Vector4(color.r * a, color.g * a, color.b * a, a) + dst * (1.0f - a);
}

void Canvas::Fill(const Shape& shape, const Paint& paint, float blur) {
    // The soft edge reaches `blur` outside the shape, so the visited area grows by that plus two
    // pixels; otherwise the fade would be cut off at the bounds.
    const Rect area = Expand(shape.bounds, blur + 2.0f / ppu_);
    const int x0 = std::max(0, static_cast<int>(std::floor(area.x * ppu_)));
    const int y0 = std::max(0, static_cast<int>(std::floor(area.y * ppu_)));
    const int x1 = std::min(pixelWidth_, static_cast<int>(std::ceil((area.x + area.width) * ppu_)));
    const int y1 =
        std::min(pixelHeight_, static_cast<int>(std::ceil((area.y + area.height) * ppu_)));
    // Without blur the ramp is one pixel wide in total, which is the antialiasing. A blur under
    // half a pixel is widened to the same ramp.
    const float edge = std::max(blur, 0.5f / ppu_);  // half the width of the soft edge
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Vector2 p((static_cast<float>(x) + 0.5f) / ppu_,
                            (static_cast<float>(y) + 0.5f) / ppu_);
            const float d = shape.distance(p);
            if (d >= edge)
                continue;
            // Coverage is 1 at `edge` inside, 0.5 on the outline and 0 at `edge` outside. Blurred
            // edges are then smoothed: with a blur of 4, a point 2 units outside has t = 0.25 and
            // coverage of about 0.16.
            const float t = engine::Clamp01(0.5f - d / (2.0f * edge));
            const float coverage = blur > 0.0f ? t * t * (3.0f - 2.0f * t) : t;
            Blend(x, y, paint(p), coverage);
        }
    }
}

void Canvas::Fill(const Shape& shape, const Color& color, float blur) {
    Fill(shape, Solid(color), blur);
}

// The mask is copied pixel for pixel, never scaled, with its corner snapped to a whole pixel.
// Parts off the canvas are skipped. The paint is sampled in canvas units, so a gradient is placed
// relative to the canvas, not the mask.
void Canvas::FillMask(const Mask& mask, Vector2 topLeft, const Paint& paint) {
    const int ox = static_cast<int>(std::lround(topLeft.x * ppu_));
    const int oy = static_cast<int>(std::lround(topLeft.y * ppu_));
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            const int px = ox + x;
            const int py = oy + y;
            if (px < 0 || py < 0 || px >= pixelWidth_ || py >= pixelHeight_)
                continue;
            const float c = mask.coverage[static_cast<std::size_t>(y) * mask.width + x];
            if (c > 0.0f)
                Blend(px, py, paint({(px + 0.5f) / ppu_, (py + 0.5f) / ppu_}), c);
        }
    }
}

// Converts to straight alpha, then spreads colour into the clear pixels around shapes. Without
// that, filtering the texture would mix in the black of empty pixels and darken the edges.
engine::Texture Canvas::ToTexture() const {
    engine::Texture image(pixelWidth_, pixelHeight_);
    std::vector<engine::Vector4> straight(pixels_.size());
    std::vector<bool> known(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const engine::Vector4& p = pixels_[i];
        // Dividing by a tiny alpha would blow up rounding errors, so nearly clear pixels count as
        // having no colour of their own.
        known[i] = p.w > 1e-4f;
        straight[i] = known[i] ? engine::Vector4(engine::Vector3(p) / p.w, p.w) : p;
    }
    // A few rings of clear pixels take the colour of their shaped neighbours.
    for (int pass = 0; pass < 3; ++pass) {
        // Pixels filled in this pass are marked only in `next`, so they do not act as sources
        // until the following pass and each pass grows exactly one ring.
        std::vector<bool> next = known;
        for (int y = 0; y < pixelHeight_; ++y) {
            for (int x = 0; x < pixelWidth_; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * pixelWidth_ + x;
                if (known[i])
                    continue;
                engine::Vector3 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= pixelWidth_ || ny >= pixelHeight_)
                            continue;
                        const std::size_t j = static_cast<std::size_t>(ny) * pixelWidth_ + nx;
                        if (known[j]) {
                            sum += engine::Vector3(straight[j]);
                            ++count;
                        }
                    }
                }
                if (count > 0) {
                    // Alpha stays 0, so the borrowed colour does not make the shape larger.
                    straight[i] = engine::Vector4(sum / static_cast<float>(count), 0.0f);
                    next[i] = true;
                }
            }
        }
        known = std::move(next);
    }
    for (int y = 0; y < pixelHeight_; ++y) {
        for (int x = 0; x < pixelWidth_; ++x) {
            const engine::Vector4& p = straight[static_cast<std::size_t>(y) * pixelWidth_ + x];
            image.SetPixel(x, y, Color{p.x, p.y, p.z, p.w}.ToRGBA8());
        }
    }
    return image;
}

Shape RoundedRect(const Rect& rect, float radius) {
    const Vector2 center = rect.center();
    const Vector2 half = rect.size() * 0.5f;
    // A radius beyond half the shorter side would break the formula, so it is capped: a 100 by 40
    // rectangle with radius 50 gets 20 and becomes a pill.
    radius = std::min(radius, std::min(half.x, half.y));
    return {[=](Vector2 p) {
                // Symmetry folds the point into one quadrant, where `q` is its offset from the
                // corner's centre. The length term measures outside that centre and the min term
                // inside it. At the middle of a 100 by 40 rectangle with radius 10, q is (-40,
                // -10) and the distance is -10 - 10 = -20.
                const Vector2 q = glm::abs(p - center) - half + Vector2(radius);
                return glm::length(glm::max(q, Vector2(0.0f))) +
                       std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            rect};
}

Shape Circle(Vector2 center, float radius) {
    return {[=](Vector2 p) { return glm::length(p - center) - radius; },
            {center.x - radius, center.y - radius, radius * 2.0f, radius * 2.0f}};
}

Shape Ring(Vector2 center, float radius, float thickness) {
    return Outline(Circle(center, radius), thickness);
}

// Angles run clockwise from 12 o'clock and `toDegrees` must not be below `fromDegrees`: an arc
// across the top is 350 to 370, not 350 to 10. The bounds cover the whole ring, whatever the span.
Shape Arc(Vector2 center, float radius, float thickness, float fromDegrees, float toDegrees,
          bool roundEnds) {
    const float span = toDegrees - fromDegrees;
    const Vector2 a = center + Direction(fromDegrees) * radius;
    const Vector2 b = center + Direction(toDegrees) * radius;
    const float half = thickness * 0.5f;
    const float outer = radius + half;
    return {
        [=](Vector2 p) {
            const Vector2 v = p - center;
            const float len = glm::length(v);
            float angle = std::atan2(v.x, -v.y) / kDegToRad - fromDegrees;
            // Wraps the angle into one turn from the start. For an arc from 350 to 370, a point at
            // 5 degrees becomes 15, within the span of 20.
            angle -= 360.0f * std::floor(angle / 360.0f);
            const float band = std::abs(len - radius) - half;
            if (angle <= span) {
                // Inside the wedge: the band, cut by the radial lines at the ends.
                const float toEnd = std::min(angle, span - angle) * kDegToRad * len;
                // Round ends need no cut here, because the caps added outside the wedge continue
                // the band.
                return roundEnds ? band : std::max(band, -toEnd);
            }
            if (roundEnds)
                return std::min(glm::length(p - a), glm::length(p - b)) - half;
            const Vector2 da = Direction(fromDegrees), db = Direction(toDegrees);
            // Past a flat end, the nearest part of the arc is taken to be one of the two straight
            // end edges.
            return std::min(
                SegmentDistance(p, center + da * (radius - half), center + da * (radius + half)),
                SegmentDistance(p, center + db * (radius - half), center + db * (radius + half)));
        },
        {center.x - outer, center.y - outer, outer * 2.0f, outer * 2.0f}};
}

// The outline closes itself from the last point to the first. It needs at least one point, and
// neighbouring points must differ, since each edge is divided by its squared length.
Shape Polygon(std::vector<Vector2> points) {
    const Rect bounds = BoundsOf(points);
    return {[pts = std::move(points)](Vector2 p) {
                float d = glm::dot(p - pts[0], p - pts[0]);
                float sign = 1.0f;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    const Vector2 e = pts[j] - pts[i];
                    const Vector2 w = p - pts[i];
                    const Vector2 b = w - e * engine::Clamp01(glm::dot(w, e) / glm::dot(e, e));
                    // Squared distances are compared so that a single square root at the end is
                    // enough.
                    d = std::min(d, glm::dot(b, b));
                    const bool c1 = p.y >= pts[i].y;
                    const bool c2 = p.y < pts[j].y;
                    const bool c3 = e.x * w.y > e.y * w.x;
                    // Each edge crossed by a horizontal ray from `p` flips the sign, so an odd
                    // count leaves it negative, meaning inside. Using >= at one end and < at the
                    // other counts a vertex level with `p` once, not twice.
                    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3))
                        sign = -sign;
                }
                return sign * std::sqrt(d);
            },
            bounds};
}

// An open line. Measuring distance to the segments gives round ends and joins, and fewer than two
// points draw nothing.
Shape Stroke(std::vector<Vector2> points, float thickness) {
    const Rect bounds = Expand(BoundsOf(points), thickness * 0.5f);
    return {[pts = std::move(points), half = thickness * 0.5f](Vector2 p) {
                float d = 1e9f;
                for (std::size_t i = 0; i + 1 < pts.size(); ++i)
                    d = std::min(d, SegmentDistance(p, pts[i], pts[i + 1]));
                return d - half;
            },
            bounds};
}

// The nearer shape wins. Where the two overlap, the result can understate the depth, which affects
// wide blurs and outlines built on it.
Shape Union(const Shape& a, const Shape& b) {
    return {[a, b](Vector2 p) { return std::min(a.distance(p), b.distance(p)); },
            Hull(a.bounds, b.bounds)};
}

// Negating b's distance swaps its inside and outside. Cutting never enlarges `a`, so its bounds
// still hold.
Shape Subtract(const Shape& a, const Shape& b) {
    return {[a, b](Vector2 p) { return std::max(a.distance(p), -b.distance(p)); }, a.bounds};
}

Shape Intersect(const Shape& a, const Shape& b) {
    return {[a, b](Vector2 p) { return std::max(a.distance(p), b.distance(p)); },
            a.bounds.Intersect(b.bounds)};
}

// Folding the distance at zero leaves a band centred on the edge: a width of 4 covers 2 units on
// each side.
Shape Outline(const Shape& shape, float width) {
    return {[shape, half = width * 0.5f](Vector2 p) { return std::abs(shape.distance(p)) - half; },
            Expand(shape.bounds, width * 0.5f)};
}

// A negative amount shrinks the shape. The bounds then stay as they were, which costs some extra
// pixels but cuts nothing off.
Shape Grow(const Shape& shape, float amount) {
    return {[shape, amount](Vector2 p) { return shape.distance(p) - amount; },
            Expand(shape.bounds, std::max(amount, 0.0f))};
}

// Moving the shape by `by` is the same as sampling it at the point moved back.
Shape Offset(const Shape& shape, Vector2 by) {
    return {
        [shape, by](Vector2 p) { return shape.distance(p - by); },
        {shape.bounds.x + by.x, shape.bounds.y + by.y, shape.bounds.width, shape.bounds.height}};
}

Paint Solid(const Color& color) {
    return [color](Vector2) { return color; };
}

// Colour depends only on the position projected onto the axis, 0 at `from` and 1 at `to`. If both
// points coincide, the floor on `len2` prevents a division by zero and every point gets `a`.
Paint LinearGradient(Vector2 from, const Color& a, Vector2 to, const Color& b) {
    const Vector2 axis = to - from;
    const float len2 = std::max(glm::dot(axis, axis), 1e-6f);
    return [=](Vector2 p) { return engine::ui::Lerp(a, b, glm::dot(p - from, axis) / len2); };
}

Paint RadialGradient(Vector2 center, float radius, const Color& inner, const Color& outer) {
    return [=](Vector2 p) {
        return engine::ui::Lerp(inner, outer, glm::length(p - center) / std::max(radius, 1e-6f));
    };
}

// `rgb` is 0xRRGGBB, so 0xFF8000 gives 255, 128, 0; higher bits are ignored.
Color Hex(unsigned rgb, float alpha) {
    return Color::Rgb8(static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                       static_cast<int>(rgb & 0xFF))
        .WithAlpha(alpha);
}

// The sign picks white or black and the size says how far to go: -0.3 moves 30% towards black. The
// target takes the colour's own alpha, so opacity does not change.
Color Shade(const Color& color, float amount) {
    const Color target = amount >= 0.0f ? engine::ui::kWhite : engine::ui::kBlack;
    return engine::ui::Lerp(color, target.WithAlpha(color.a), std::abs(amount));
}

}  // namespace content
