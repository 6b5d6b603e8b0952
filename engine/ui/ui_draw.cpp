/*
 * Sends the gathered widgets of a scene to the 2D batch, panel by panel in the order the scene
 * holds them. For each panel a screen-space clip is worked out once; each widget's vertices are
 * then transformed to pixels, faded by the alpha inherited from above, culled against the clip
 * area and, for text, snapped to the pixel grid. Statistics count only widgets that get through
 * all of this.
 */
#include "engine/ui/ui_draw.hpp"

#include <cmath>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/ui_scene.hpp"
#include "engine/ui/ui_system.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {
namespace {

// Widgets whose combined alpha is below this are skipped before their geometry is asked for.
constexpr float kInvisibleAlpha = 0.002f;

// UI space of the root to screen pixels (y down, origin top-left).
Matrix4 UiToScreenMatrix(const Root& root) {
    const float s = root.pixelScale();
    const Vector2 size = root.screenSize();
    Matrix4 m(1.0f);
    // Puts the root's origin at the screen centre and flips y. On a 1920 x 1080 screen with scale
    // 2, UI point (100, 50) lands on (1160, 440).
    m[0][0] = s;
    m[1][1] = -s;
    m[3][0] = size.x * 0.5f;
    m[3][1] = size.y * 0.5f;
    return m * root.node().worldToLocalMatrix();
}

// The screen rectangle of one panel's clip region.
Rect ScreenClip(const Panel& panel, const Matrix4& worldToScreen) {
    const Rect r = panel.clipRect();
    const Matrix4 m = worldToScreen * panel.node().localToWorldMatrix();
    const Vector4 a = m * Vector4(r.x, r.y, 0.0f, 1.0f);
    const Vector4 b = m * Vector4(r.x + r.width, r.y + r.height, 0.0f, 1.0f);
    // The y flip swaps top and bottom, so the corners are sorted again before making the
    // rectangle.
    return Rect::FromMinMax(glm::min(Vector2(a), Vector2(b)), glm::max(Vector2(a), Vector2(b)));
}

ClipRect PanelClip(const UiScene::PanelEntry& entry, const Matrix4& worldToScreen, float pixelScale,
                   Rect& area) {
    ClipRect clip;
    // With no clipping panel, `area` stays as the caller set it, which is the whole screen.
    if (entry.clipChain.empty())
        return clip;
    area = ScreenClip(*entry.clipChain.front(), worldToScreen);
    for (std::size_t i = 1; i < entry.clipChain.size(); ++i)
        area = area.Intersect(ScreenClip(*entry.clipChain[i], worldToScreen));
    // An empty intersection still clips (everything away), so it must not read as "none".
    clip.x = area.x;
    clip.y = area.y;
    clip.width = std::max(area.width, 0.001f);
    clip.height = std::max(area.height, 0.001f);
    // The rectangle is the intersection of the whole chain, but the soft edge comes from the last
    // panel alone, converted from UI units to pixels.
    clip.softness = entry.clipChain.back()->clipping() == Clipping::SoftClip
                        ? entry.clipChain.back()->clipSoftness() * pixelScale
                        : Vector2(0.0f);
    return clip;
}

// Alpha is the lowest byte. Using 256 as full strength makes the shift exact: alpha 200 with fade
// 128 gives 25600 >> 8 = 100, and 256 leaves the colour unchanged.
std::uint32_t FadeRgba(std::uint32_t rgba, std::uint32_t fade) {
    if (fade >= 256)
        return rgba;
    return (rgba & 0xFFFFFF00u) | (((rgba & 0xFFu) * fade) >> 8);
}

bool IsAxisAligned(const Matrix4& m) {
    return std::abs(m[0][1]) < 1e-5f && std::abs(m[1][0]) < 1e-5f;
}

}  // namespace

void DrawUiScene(UiScene& scene, const Root& root, Batch2D& batch, DrawStats& stats) {
    const Matrix4 worldToScreen = UiToScreenMatrix(root);
    const Rect screen{0.0f, 0.0f, root.screenSize().x, root.screenSize().y};
    // Shared by all widgets so its storage is reused from one to the next.
    std::vector<Vertex2D> vertices;
    for (const UiScene::PanelEntry& entry : scene.panels()) {
        if (entry.widgets.empty())
            continue;
        Rect area = screen;
        const ClipRect clip = PanelClip(entry, worldToScreen, root.pixelScale(), area);
        int panelCalls = 0;
        const Texture* lastTexture = nullptr;
        for (const UiScene::WidgetEntry& item : entry.widgets) {
            Widget& widget = *item.widget;
            // The widget's own alpha counts in this test but is left out of the fade factor below,
            // which covers only what is inherited.
            if (item.inheritedAlpha * widget.alpha() < kInvisibleAlpha)
                continue;
            const WidgetGeometry& geometry = widget.geometry();
            if (geometry.indices.empty())
                continue;
            // The alpha of the panels and widgets above, as 0..256 for a byte multiply.
            const auto fade =
                static_cast<std::uint32_t>(Clamp01(item.inheritedAlpha) * 256.0f + 0.5f);
            const Matrix4 m = worldToScreen * widget.node().localToWorldMatrix();
            // Widgets are flat: only the 2D part of the transform matters.
            const Vector2 ax(m[0]), ay(m[1]), origin(m[3]);
            vertices.resize(geometry.vertices.size());
            // Starts inverted so the first vertex sets both bounds.
            Vector2 lo(1e30f), hi(-1e30f);
            for (std::size_t i = 0; i < vertices.size(); ++i) {
                const WidgetVertex& v = geometry.vertices[i];
                const Vector2 p = origin + ax * v.position.x + ay * v.position.y;
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
                vertices[i] = {p, v.uv, FadeRgba(geometry.rgba[i], fade)};
            }
            if (!Rect::FromMinMax(lo, hi).Overlaps(area))
                continue;
            // Glyph quads land on whole pixels so text stays as sharp as it was rasterised.
            if (widget.snapsToPixels() && IsAxisAligned(m)) {
                // Relies on four consecutive vertices per quad. All four get the same shift, so
                // the glyph keeps its size: a reference corner at (10.3, 20.6) moves the quad by
                // (-0.3, +0.4).
                for (std::size_t q = 0; q + 3 < vertices.size(); q += 4) {
                    const Vector2 p = vertices[q + 1].position;
                    const Vector2 shift = glm::round(p) - p;
                    for (std::size_t k = q; k < q + 4; ++k)
                        vertices[k].position += shift;
                }
            }
            const std::shared_ptr<Texture> texture = widget.mainTexture();
            // Estimates draw calls as runs of one texture: A, A, B, A counts 3. The zero test
            // makes the first widget count even when its texture is null, which would equal the
            // initial lastTexture.
            if (panelCalls == 0 || texture.get() != lastTexture)
                ++panelCalls;
            lastTexture = texture.get();
            batch.AddTriangles(texture, clip, vertices, geometry.indices);
            ++stats.widgets;
            stats.vertices += static_cast<int>(vertices.size());
        }
        // An entry may have no panel, in which case its count is dropped.
        if (entry.panel)
            entry.panel->setDrawCalls(panelCalls);
    }
}

}  // namespace engine::ui
