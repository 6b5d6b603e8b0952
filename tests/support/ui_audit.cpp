#include "tests/support/ui_audit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/node.hpp"
#include "engine/math/math.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/rect.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/ui_scene.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {
namespace {

// Below this a widget counts as not drawn (fading in or out, or a hit area).
constexpr float kDrawnAlpha = 0.3f;
// A sample point with less interface than this behind it lies over the 3D world.
constexpr float kPanelCoverage = 0.9f;
// Screen pixels two boxes may share before they count as overlapping (antialiased edges).
constexpr float kTouchSlack = 2.0f;

struct Rgba {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};
// What a camera's picture (a render texture) paints: as unknown as the 3D world.
constexpr Rgba kUnknown{0.0f, 0.0f, 0.0f, -1.0f};

Rgba Unpack(std::uint32_t rgba) {
    return {static_cast<float>(rgba >> 24) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFFu) / 255.0f,
            static_cast<float>((rgba >> 8) & 0xFFu) / 255.0f,
            static_cast<float>(rgba & 0xFFu) / 255.0f};
}

float Linear(float channel) {
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float Luminance(const Rgba& c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

float ContrastRatio(const Rgba& a, const Rgba& b) {
    const float la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgba Over(const Rgba& top, const Rgba& below) {
    const float a = top.a;
    return {top.r * a + below.r * (1.0f - a), top.g * a + below.g * (1.0f - a),
            top.b * a + below.b * (1.0f - a), a + below.a * (1.0f - a)};
}

/// One widget as the renderer draws it: its triangles in screen pixels (y down) with their
/// colours, where its panels let it show, and its texture.
struct DrawnWidget {
    const Widget* widget = nullptr;
    std::vector<Vector2> points;
    std::vector<Vector2> uvs;
    std::vector<Rgba> colours;
    const std::vector<std::uint32_t>* indices = nullptr;
    std::shared_ptr<Texture> texture;
    Rect clip;
    Rect bounds;
    std::string path;
};

std::string PathOf(const Node& node) {
    std::string path = node.name();
    for (const Node* up = node.parent(); up && up->name() != "UI Root"; up = up->parent())
        path = up->name() + "/" + path;
    return path;
}

Rect ScreenRect(const Root& root, const Node& node, const Rect& local) {
    const Matrix4 m = node.localToWorldMatrix();
    const Vector2 a = root.WorldToScreen(Vector3(m * Vector4(local.x, local.y, 0.0f, 1.0f)));
    const Vector2 b = root.WorldToScreen(
        Vector3(m * Vector4(local.x + local.width, local.y + local.height, 0.0f, 1.0f)));
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

bool IsText(const DrawnWidget& d) {
    return dynamic_cast<const Label*>(d.widget) != nullptr;
}

/// Every drawn widget under `root` in draw order.
std::vector<DrawnWidget> CollectDrawn(Root& root) {
    UiScene scene;
    scene.Collect(root);
    const Rect screen{0.0f, 0.0f, root.screenSize().x, root.screenSize().y};
    std::vector<DrawnWidget> drawn;
    for (const UiScene::PanelEntry& entry : scene.panels()) {
        Rect clip = screen;
        for (const Panel* panel : entry.clipChain)
            clip = clip.Intersect(ScreenRect(root, panel->node(), panel->clipRect()));
        for (const UiScene::WidgetEntry& item : entry.widgets) {
            Widget& widget = *item.widget;
            const float fade = Clamp01(item.inheritedAlpha);
            if (fade * widget.alpha() < kDrawnAlpha)
                continue;
            const WidgetGeometry& geometry = widget.geometry();
            if (geometry.indices.empty())
                continue;
            DrawnWidget d;
            d.widget = &widget;
            d.texture = widget.mainTexture();
            d.indices = &geometry.indices;
            d.clip = clip;
            d.path = PathOf(widget.node());
            const Matrix4 m = widget.node().localToWorldMatrix();
            Vector2 lo(1e30f), hi(-1e30f);
            for (std::size_t i = 0; i < geometry.vertices.size(); ++i) {
                const WidgetVertex& v = geometry.vertices[i];
                const Vector2 p = root.WorldToScreen(Vector3(m * Vector4(v.position, 0.0f, 1.0f)));
                Rgba c = Unpack(geometry.rgba[i]);
                c.a *= fade;
                d.points.push_back(p);
                d.uvs.push_back(v.uv);
                d.colours.push_back(c);
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
            d.bounds = Rect::FromMinMax(lo, hi).Intersect(clip);
            // A text wholly past the screen's edge is kept: it is a fault, not nothing.
            if ((d.bounds.width > 0.0f && d.bounds.height > 0.0f) || IsText(d))
                drawn.push_back(std::move(d));
        }
    }
    return drawn;
}

Rgba Texel(const Texture& texture, Vector2 uv) {
    const int x = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture.width())), 0,
                             texture.width() - 1);
    const int y = std::clamp(static_cast<int>(uv.y * static_cast<float>(texture.height())), 0,
                             texture.height() - 1);
    return Unpack(texture.GetPixel(x, y));
}

/// The colour a widget paints at screen point `p`, if it paints there (kUnknown for a
/// camera's picture).
std::optional<Rgba> PaintAt(const DrawnWidget& d, Vector2 p) {
    if (!d.bounds.Contains(p))
        return std::nullopt;
    // A picture widget shows a camera's picture, or (headless, before its camera is made) none.
    if (dynamic_cast<const TextureWidget*>(d.widget))
        return kUnknown;
    const auto& idx = *d.indices;
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector2 a = d.points[idx[t]], b = d.points[idx[t + 1]], c = d.points[idx[t + 2]];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-6f)
            continue;
        const float w1 = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
        const float w2 = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
        const float w3 = 1.0f - w1 - w2;
        if (w1 < 0.0f || w2 < 0.0f || w3 < 0.0f)
            continue;
        const Rgba ca = d.colours[idx[t]], cb = d.colours[idx[t + 1]], cc = d.colours[idx[t + 2]];
        Rgba colour{ca.r * w1 + cb.r * w2 + cc.r * w3, ca.g * w1 + cb.g * w2 + cc.g * w3,
                    ca.b * w1 + cb.b * w2 + cc.b * w3, ca.a * w1 + cb.a * w2 + cc.a * w3};
        if (d.texture && !d.texture->pixels().empty()) {
            const Vector2 uv = d.uvs[idx[t]] * w1 + d.uvs[idx[t + 1]] * w2 + d.uvs[idx[t + 2]] * w3;
            const Rgba texel = Texel(*d.texture, uv);
            colour = {colour.r * texel.r, colour.g * texel.g, colour.b * texel.b,
                      colour.a * texel.a};
        }
        return colour;
    }
    return std::nullopt;
}

/// The interface's colour at `p` below the widget `above` (labels left out), and how much of it
/// is interface rather than the 3D world.
Rgba BackgroundAt(const std::vector<DrawnWidget>& drawn, std::size_t above, Vector2 p) {
    Rgba colour;
    for (std::size_t i = 0; i < above; ++i) {
        if (IsText(drawn[i]))
            continue;
        const std::optional<Rgba> paint = PaintAt(drawn[i], p);
        if (!paint)
            continue;
        if (paint->a < 0.0f) {
            colour = {};
            continue;
        }
        colour = Over(*paint, colour);
    }
    return colour;
}

/// The label's own letters: the last copy of its glyph quads (shadow and outline copies come
/// first), their box and their mean colour.
struct Letters {
    Rect box;    ///< empty when no letter shows (clipped away, or past the screen)
    Rect whole;  ///< before the panels' clipping
    Rgba colour;
    std::optional<Rgba> outline;
};

std::optional<Letters> LettersOf(const DrawnWidget& d) {
    const auto& label = static_cast<const Label&>(*d.widget);
    if (label.text().empty() || d.points.empty())
        return std::nullopt;
    const std::size_t copies = label.effect() == TextEffect::Outline  ? 9
                               : label.effect() == TextEffect::Shadow ? 2
                                                                      : 1;
    const std::size_t first = d.points.size() - d.points.size() / copies;
    Letters letters;
    Vector2 lo(1e30f), hi(-1e30f);
    for (std::size_t i = first; i < d.points.size(); ++i) {
        lo = glm::min(lo, d.points[i]);
        hi = glm::max(hi, d.points[i]);
        letters.colour.r += d.colours[i].r;
        letters.colour.g += d.colours[i].g;
        letters.colour.b += d.colours[i].b;
        letters.colour.a += d.colours[i].a;
    }
    const auto n = static_cast<float>(d.points.size() - first);
    letters.colour = {letters.colour.r / n, letters.colour.g / n, letters.colour.b / n,
                      letters.colour.a / n};
    letters.whole = Rect::FromMinMax(lo, hi);
    letters.box = letters.whole.Intersect(d.clip);
    if (label.effect() == TextEffect::Outline)
        letters.outline = d.colours.front();
    return letters;
}

bool Shows(const Letters& letters) {
    return letters.box.width >= 1.0f && letters.box.height >= 1.0f;
}

std::string Figure(float value) {
    char text[16];
    std::snprintf(text, sizeof(text), "%.2f", value);
    return text;
}

/// The box of the pixels of one quad of `d` whose alpha is at least half, in screen pixels.
std::optional<Rect> OpaqueBoxOfQuad(const DrawnWidget& d, std::size_t first) {
    const Vector2 p0 = d.points[first], p2 = d.points[first + 2];
    const Vector2 uv0 = d.uvs[first], uv2 = d.uvs[first + 2];
    const Rect quad = Rect::FromMinMax(glm::min(p0, p2), glm::max(p0, p2));
    if (!d.texture || d.texture->isRenderTarget() || d.texture->pixels().empty())
        return quad;
    const Texture& texture = *d.texture;
    const auto w = static_cast<float>(texture.width()), h = static_cast<float>(texture.height());
    const int x0 = static_cast<int>(std::min(uv0.x, uv2.x) * w);
    const int x1 = static_cast<int>(std::ceil(std::max(uv0.x, uv2.x) * w));
    const int y0 = static_cast<int>(std::min(uv0.y, uv2.y) * h);
    const int y1 = static_cast<int>(std::ceil(std::max(uv0.y, uv2.y) * h));
    int minX = x1, maxX = x0 - 1, minY = y1, maxY = y0 - 1;
    for (int y = std::max(0, y0); y < std::min(y1, texture.height()); ++y) {
        for (int x = std::max(0, x0); x < std::min(x1, texture.width()); ++x) {
            if ((texture.GetPixel(x, y) & 0xFFu) < 128u)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x + 1);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y + 1);
        }
    }
    if (maxX < minX || x1 == x0 || y1 == y0)
        return std::nullopt;
    // Texel box back to the screen through the quad's linear map.
    auto toScreen = [&](float u, float v) {
        const float tx = (u / w - uv0.x) / (uv2.x - uv0.x);
        const float ty = (v / h - uv0.y) / (uv2.y - uv0.y);
        return Vector2(p0.x + (p2.x - p0.x) * tx, p0.y + (p2.y - p0.y) * ty);
    };
    const Vector2 a = toScreen(static_cast<float>(minX), static_cast<float>(minY));
    const Vector2 b = toScreen(static_cast<float>(maxX), static_cast<float>(maxY));
    return Rect::FromMinMax(glm::min(a, b), glm::max(a, b));
}

/// The box of a widget's visible pixels on screen (its quads' opaque parts), before its clip.
std::optional<Rect> VisibleBox(const DrawnWidget& d) {
    const bool quads = d.indices->size() * 2 == d.points.size() * 3;
    if (!quads) {
        Vector2 lo(1e30f), hi(-1e30f);
        for (const Vector2 p : d.points) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        return Rect::FromMinMax(lo, hi);
    }
    std::optional<Rect> box;
    for (std::size_t q = 0; q + 3 < d.points.size(); q += 4) {
        const std::optional<Rect> part = OpaqueBoxOfQuad(d, q);
        if (!part)
            continue;
        box = box ? Rect::FromMinMax(glm::min(box->min(), part->min()),
                                     glm::max(box->max(), part->max()))
                  : *part;
    }
    return box;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kTouchSlack && inner.y >= outer.y - kTouchSlack &&
           inner.x + inner.width <= outer.x + outer.width + kTouchSlack &&
           inner.y + inner.height <= outer.y + outer.height + kTouchSlack;
}

bool Meet(const Rect& a, const Rect& b) {
    const Rect shared = a.Intersect(b);
    return shared.width > kTouchSlack && shared.height > kTouchSlack;
}

// A widget drawn after the text at this alpha or more hides it (a popup's dimmer or window).
constexpr float kCoveringAlpha = 0.5f;

/// Whether `d` paints `box`'s centre at kCoveringAlpha or more.
bool Opaque(const DrawnWidget& d, const Rect& box) {
    const std::optional<Rgba> centre = PaintAt(d, box.center());
    return centre && centre->a >= kCoveringAlpha;
}

/// Whether something drawn after widget `index` hides all of `box`: the text is behind a popup.
bool Covered(const std::vector<DrawnWidget>& drawn, std::size_t index, const Rect& box) {
    for (std::size_t j = index + 1; j < drawn.size(); ++j) {
        const DrawnWidget& d = drawn[j];
        if (!IsText(d) && Inside(box, d.bounds) && Opaque(d, box))
            return true;
    }
    return false;
}

/// Whether a panel no larger than the screen runs past its edge outside any clipping panel (a
/// button cut off; a backdrop larger than the screen is cut on purpose).
bool CutByTheEdge(const DrawnWidget& panel, const Rect& whole, const Rect& screen) {
    const bool fits =
        whole.width <= screen.width + kTouchSlack && whole.height <= screen.height + kTouchSlack;
    return panel.clip == screen && fits && !Inside(whole, screen);
}

}  // namespace

std::vector<TextFault> LowContrastTexts(Root& root, float minimumRatio) {
    const std::vector<DrawnWidget> drawn = CollectDrawn(root);
    std::vector<TextFault> faults;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!IsText(drawn[i]))
            continue;
        const std::optional<Letters> letters = LettersOf(drawn[i]);
        if (!letters || !Shows(*letters) || Covered(drawn, i, letters->box))
            continue;
        // Points spread over the text (its inner four fifths).
        Rgba panel;
        int samples = 0;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 7; ++column) {
                const Vector2 p{letters->box.x + letters->box.width * (0.1f + 0.8f * column / 6),
                                letters->box.y + letters->box.height * (0.2f + 0.3f * row)};
                const Rgba behind = BackgroundAt(drawn, i, p);
                if (behind.a < kPanelCoverage)
                    continue;
                panel.r += behind.r;
                panel.g += behind.g;
                panel.b += behind.b;
                ++samples;
            }
        }
        if (samples < 7)
            continue;  // over the 3D world: the text's own outline or shadow carries it
        const auto n = static_cast<float>(samples);
        panel = {panel.r / n, panel.g / n, panel.b / n, 1.0f};
        const Rgba ground = letters->outline ? Over(*letters->outline, panel) : panel;
        const Rgba ink = Over(letters->colour, ground);
        const float ratio = ContrastRatio(ink, ground);
        if (ratio < minimumRatio) {
            const auto& label = static_cast<const Label&>(*drawn[i].widget);
            faults.push_back({drawn[i].path, label.text(),
                              "contrast " + Figure(ratio) + ":1 with its " +
                                  (letters->outline ? "outline" : "panel")});
        }
    }
    return faults;
}

std::vector<TextFault> CrowdedTexts(Root& root) {
    const std::vector<DrawnWidget> drawn = CollectDrawn(root);
    const Rect screen{0.0f, 0.0f, root.screenSize().x, root.screenSize().y};
    // Each sprite's visible pixels, whole and inside its panels' clip.
    std::vector<std::optional<Rect>> wholeBoxes, boxes;
    for (const DrawnWidget& d : drawn) {
        wholeBoxes.push_back(IsText(d) ? std::nullopt : VisibleBox(d));
        boxes.push_back(wholeBoxes.back() ? std::optional(wholeBoxes.back()->Intersect(d.clip))
                                          : std::nullopt);
    }
    std::vector<TextFault> faults;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const DrawnWidget& text = drawn[i];
        if (!IsText(text))
            continue;
        const std::optional<Letters> letters = LettersOf(text);
        if (!letters || (Shows(*letters) && Covered(drawn, i, letters->box)))
            continue;
        const auto& label = static_cast<const Label&>(*text.widget);
        // A text no clipping panel holds must stay on the screen (a scrolled list's clip hides
        // what lies past its edge on purpose).
        if (text.clip == screen && !Inside(letters->whole, screen))
            faults.push_back({text.path, label.text(), "meets the screen's edge"});
        if (!Shows(*letters))
            continue;
        // The text's panel: the last sprite under it that holds all of it; what lies below the
        // panel is hidden by it.
        std::size_t panel = 0;
        for (std::size_t j = i; j-- > 0;) {
            if (boxes[j] && Inside(letters->box, *boxes[j]) && Opaque(drawn[j], letters->box)) {
                panel = j;
                break;
            }
        }
        if (panel > 0 && CutByTheEdge(drawn[panel], *wholeBoxes[panel], screen))
            faults.push_back({text.path, label.text(),
                              "its panel " + drawn[panel].path + " meets the screen's edge"});
        for (std::size_t j = panel; j < drawn.size(); ++j) {
            if (j == i || !boxes[j] || !Meet(letters->box, *boxes[j]) ||
                Inside(letters->box, *boxes[j]))
                continue;
            faults.push_back({text.path, label.text(), "meets " + drawn[j].path});
        }
    }
    return faults;
}

}  // namespace engine::ui
