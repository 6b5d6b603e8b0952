/*
 * Holds the size, pivot and colour of a widget and caches the triangles built from them. Setters
 * that change the geometry mark it dirty, and geometry() rebuilds it on the next read. Subclasses
 * supply the shape through OnFill, usually with the quad and fan helpers here.
 */
#include "engine/ui/widget.hpp"

#include <algorithm>

#include "engine/core/node.hpp"

namespace engine::ui {

Vector2 PivotOffset(Pivot pivot) {
    switch (pivot) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

void WidgetGeometry::AddQuad(Vector2 p0, Vector2 p1, Vector2 uv0, Vector2 uv1, const Color& color) {
    // Indices are relative to the vertices already present: with four there, the new quad adds 4,
    // 5, 6 and 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({{p0.x, p0.y}, {uv0.x, uv0.y}, color});
    vertices.push_back({{p0.x, p1.y}, {uv0.x, uv1.y}, color});
    vertices.push_back({{p1.x, p1.y}, {uv1.x, uv1.y}, color});
    vertices.push_back({{p1.x, p0.y}, {uv1.x, uv0.y}, color});
    for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}

void WidgetGeometry::AddFan(std::uint32_t first) {
    const auto count = static_cast<std::uint32_t>(vertices.size());
    // Needs two vertices after the first to add anything; first = 0 with four vertices gives 0, 1,
    // 2 and 0, 2, 3.
    for (std::uint32_t i = first + 1; i + 1 < count; ++i) {
        indices.push_back(first);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
}

void Widget::SetDimensions(int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == width_ && height == height_)
        return;
    width_ = width;
    height_ = height;
    // The new size is stored before the hook runs, so an override sees it.
    OnResize();
    MarkChanged();
}

void Widget::setPivot(Pivot pivot) {
    if (pivot == pivot_)
        return;
    pivot_ = pivot;
    OnResize();
    MarkChanged();
}

void Widget::setColor(const Color& color) {
    // Alpha is part of each vertex colour, so a fade also rebuilds the geometry.
    if (color == color_)
        return;
    color_ = color;
    MarkChanged();
}

Rect Widget::localRect() const {
    const Vector2 offset = PivotOffset(pivot_);
    const auto w = static_cast<float>(width_);
    const auto h = static_cast<float>(height_);
    // The node origin is (0, 0): a 100 x 40 widget with a TopLeft pivot starts at (0, -40) and
    // reaches up to y = 0.
    return {-offset.x * w, -offset.y * h, w, h};
}

void Widget::GetWorldCorners(Vector3 (&corners)[4]) const {
    const Rect r = localRect();
    const Matrix4& m = node().localToWorldMatrix();
    const Vector2 lo = r.min();
    const Vector2 hi = r.max();
    corners[0] = Vector3(m * Vector4(lo.x, lo.y, 0.0f, 1.0f));
    corners[1] = Vector3(m * Vector4(lo.x, hi.y, 0.0f, 1.0f));
    corners[2] = Vector3(m * Vector4(hi.x, hi.y, 0.0f, 1.0f));
    corners[3] = Vector3(m * Vector4(hi.x, lo.y, 0.0f, 1.0f));
}

const WidgetGeometry& Widget::geometry() {
    // Must precede the dirty test, so a change noticed here is rebuilt in the same call.
    OnPrepare();
    if (geometryDirty_) {
        geometry_.Clear();
        OnFill(geometry_);
        for (const WidgetVertex& v : geometry_.vertices)
            geometry_.rgba.push_back(v.color.ToRGBA8());
        // Cleared after OnFill, so a MarkChanged made inside OnFill does not cause another
        // rebuild.
        geometryDirty_ = false;
    }
    return geometry_;
}

}  // namespace engine::ui
