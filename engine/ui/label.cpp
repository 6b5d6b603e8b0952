/*
 * Turns a label's text into positioned glyphs and then into quads. Setters that affect measuring
 * go through Changed(), which marks the layout stale; setters for alignment, effect and gradient
 * only ask for a redraw, because those are applied when the quads are built. UpdateLayout() is the
 * one place that lays out, and it returns early while nothing it depends on has changed, so the
 * measuring calls and OnFill() can all call it first. The `resizing_` flag marks size changes the
 * label makes itself, so that OnResize() ignores them.
 */
#include "engine/ui/label.hpp"

#include <cmath>

#include "engine/ui/font.hpp"
#include "engine/ui/ui_system.hpp"

namespace engine::ui {
namespace {

// The share of the free space that goes before the text. A 60 unit line in a 100 unit box leaves
// 40 free, so it starts at 0, 20 or 40.
float AlignFraction(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Left:
            return 0.0f;
        case TextAlignment::Center:
            return 0.5f;
        case TextAlignment::Right:
            return 1.0f;
    }
    return 0.5f;
}

float AlignFraction(VerticalAlignment alignment) {
    switch (alignment) {
        case VerticalAlignment::Top:
            return 0.0f;
        case VerticalAlignment::Middle:
            return 0.5f;
        case VerticalAlignment::Bottom:
            return 1.0f;
    }
    return 0.5f;
}

// Rounds up to whole units but forgives a rounding error of up to 0.01: 20.005 gives 20, while
// 20.02 gives 21.
int Ceil(float v) {
    return static_cast<int>(std::ceil(v - 0.01f));
}

}  // namespace

void Label::Changed() {
    // Must be set before UpdateLayout() below, which would otherwise return early and keep the old
    // size.
    layoutDirty_ = true;
    MarkChanged();
    // A label that sizes itself does so at once, so bounds measured right after a change (to
    // centre it with an icon) see its new size.
    if (overflow_ == Overflow::ResizeFreely || overflow_ == Overflow::ResizeHeight)
        UpdateLayout();
}

void Label::OnResize() {
    // The label is fitting its rectangle to its text. Going on would call UpdateLayout() again
    // from inside itself while `layoutDirty_` is still set.
    if (resizing_)
        return;
    layoutDirty_ = true;
    if (overflow_ == Overflow::ResizeHeight)
        UpdateLayout();  // a new width re-wraps the text and so sets the height
}

void Label::setText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        Changed();
    }
}

const std::shared_ptr<Font>& Label::font() const {
    // The default is looked up each time, so new interface fonts take over.
    if (!font_) {
        if (const UiSystem* ui = UiSystem::Find(runtime()))
            return bold_ ? ui->boldFont() : ui->regularFont();
    }
    return font_;
}

void Label::setFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    Changed();
}

void Label::setBold(bool bold) {
    if (bold != bold_) {
        bold_ = bold;
        Changed();
    }
}

void Label::setFontSize(int size) {
    if (size != fontSize_) {
        fontSize_ = std::max(1, size);
        Changed();
    }
}

void Label::setOverflow(Overflow overflow) {
    overflow_ = overflow;
    Changed();
}

void Label::setAlignment(TextAlignment alignment) {
    alignment_ = alignment;
    // The stored layout does not depend on alignment; AddGlyphs() shifts the lines, so no new
    // layout is needed.
    MarkChanged();
}

void Label::setVerticalAlignment(VerticalAlignment alignment) {
    verticalAlignment_ = alignment;
    MarkChanged();
}

void Label::setSpacing(Vector2 spacing) {
    spacing_ = spacing;
    Changed();
}

void Label::setMaxLineCount(int lines) {
    maxLines_ = std::max(0, lines);
    Changed();
}

void Label::setMultiLine(bool multiLine) {
    multiLine_ = multiLine;
    Changed();
}

void Label::setEffect(TextEffect effect, const Color& color, Vector2 distance) {
    effect_ = effect;
    effectColor_ = color;
    effectDistance_ = distance;
    MarkChanged();
}

void Label::setGradient(const Color& top, const Color& bottom) {
    gradient_ = true;
    gradientTop_ = top;
    gradientBottom_ = bottom;
    MarkChanged();
}

void Label::clearGradient() {
    gradient_ = false;
    MarkChanged();
}

Vector2 Label::printedSize() {
    UpdateLayout();
    return layout_.size;
}

int Label::finalFontSize() {
    UpdateLayout();
    return finalFontSize_;
}

void Label::MakePixelPerfect() {
    UpdateLayout();
    // The guard keeps this resize from marking the layout just measured as stale.
    resizing_ = true;
    SetDimensions(Ceil(layout_.size.x), Ceil(layout_.size.y));
    resizing_ = false;
}

std::shared_ptr<Texture> Label::mainTexture() const {
    const std::shared_ptr<Font>& f = font();
    return f ? f->atlas()->texture() : nullptr;
}

TextLayout Label::Lay(int fontSize, float maxWidth, int maxLines, bool measureOnly) const {
    TextSettings settings;
    settings.font = font().get();
    settings.fontSize = fontSize;
    settings.pixelsPerUnit = layoutScale_;
    settings.spacingX = spacing_.x;
    settings.spacingY = spacing_.y;
    settings.maxWidth = maxWidth;
    // A single-line label overrides the caller's limit, whatever `maxLines_` says.
    settings.maxLines = multiLine_ ? maxLines : 1;
    settings.measureOnly = measureOnly;
    return LayoutText(text_, settings);
}

void Label::UpdateLayout() {
    const UiSystem* ui = UiSystem::Find(runtime());
    const float scale = ui ? ui->pixelScale() : 1.0f;
    // The font is compared by address, which catches a replaced default font that no setter
    // reported. `layoutScale_` starts at 0, so a first call with a real scale never matches.
    if (!layoutDirty_ && scale == layoutScale_ && font().get() == laidWith_)
        return;
    // Stored before the switch because Lay() reads `layoutScale_` for its pixels per unit.
    layoutScale_ = scale;
    laidWith_ = font().get();
    const auto w = static_cast<float>(width());
    const auto h = static_cast<float>(height());
    // A width of 0 means no wrapping.
    const float wrap = multiLine_ ? w : 0.0f;
    finalFontSize_ = fontSize_;
    switch (overflow_) {
        case Overflow::ResizeFreely:
            layout_ = Lay(fontSize_, 0.0f, maxLines_, false);
            resizing_ = true;
            SetDimensions(Ceil(layout_.size.x), Ceil(layout_.size.y));
            resizing_ = false;
            break;
        case Overflow::ResizeHeight:
            layout_ = Lay(fontSize_, wrap, maxLines_, false);
            resizing_ = true;
            setHeight(Ceil(layout_.size.y));
            resizing_ = false;
            break;
        case Overflow::ClampContent: {
            // n lines need n font sizes but only n - 1 gaps, hence the spacing added to the
            // height. With height 100, size 24 and spacing 4, 104 / 28 gives 3 lines (80 units); a
            // fourth would need 108. The minimum of 1 also matters because 0 would lift the limit.
            const int fit = std::max(
                1,
                static_cast<int>((h + spacing_.y) / (static_cast<float>(fontSize_) + spacing_.y)));
            layout_ = Lay(fontSize_, wrap, maxLines_ > 0 ? std::min(maxLines_, fit) : fit, false);
            break;
        }
        case Overflow::ShrinkContent:
            // Sizes are tried by measuring only, so no glyphs of discarded sizes fill the atlas.
            for (int size = fontSize_; size >= 1; --size) {
                finalFontSize_ = size;
                const TextLayout trial = Lay(size, wrap, maxLines_, true);
                // Half a unit of overshoot is tolerated. Text cut off by the line limit does not
                // count as fitting, even if what remains is small enough. When no size passes, the
                // loop ends with size 1.
                if (trial.size.x <= w + 0.5f && trial.size.y <= h + 0.5f && !trial.truncated)
                    break;
            }
            layout_ = Lay(finalFontSize_, wrap, maxLines_, false);
            break;
    }
    layoutDirty_ = false;
    MarkChanged();
}

void Label::AddGlyphs(WidgetGeometry& geometry, Vector2 offset, const Color& color,
                      bool applyGradient) const {
    const Rect r = localRect();
    // Upper edge of the text block, with y up. For a rectangle from -50 to 50 and text 40 high, it
    // is 50 for Top, 20 for Middle and -10 for Bottom, where the block then ends at -50.
    const float blockTop =
        r.y + r.height - (r.height - layout_.size.y) * AlignFraction(verticalAlignment_);
    const float align = AlignFraction(alignment_);
    const float lineStep = static_cast<float>(finalFontSize_) + spacing_.y;
    for (const LaidGlyph& g : layout_.glyphs) {
        // Each line is aligned by its own width, so short lines are centred or pushed right
        // independently of the longest one.
        const float lineWidth = layout_.lineWidths[static_cast<std::size_t>(g.line)];
        const Vector2 shift(r.x + (r.width - lineWidth) * align + offset.x, blockTop + offset.y);
        const Vector2 lo = g.min + shift;
        const Vector2 hi = g.max + shift;
        if (!applyGradient) {
            geometry.AddQuad(lo, hi, g.uvMin, g.uvMax, color);
            continue;
        }
        // The gradient runs over each line box, top colour at its top.
        const float lineTop = blockTop - static_cast<float>(g.line) * lineStep;
        // The blend is 0 at the top of the line and 1 one font size below it, so every line
        // repeats the full gradient.
        const auto at = [&](float y) {
            return color * Lerp(gradientTop_, gradientBottom_,
                                (lineTop - y) / static_cast<float>(finalFontSize_));
        };
        // Taken before AddQuad() so that it indexes the first of the four vertices about to be
        // appended, whose colours are then replaced. Vertices 0 and 3 are the low edge, 1 and 2
        // the high edge.
        const auto base = static_cast<std::uint32_t>(geometry.vertices.size());
        geometry.AddQuad(lo, hi, g.uvMin, g.uvMax, color);
        geometry.vertices[base + 0].color = at(lo.y);
        geometry.vertices[base + 1].color = at(hi.y);
        geometry.vertices[base + 2].color = at(hi.y);
        geometry.vertices[base + 3].color = at(lo.y);
    }
}

void Label::OnFill(WidgetGeometry& geometry) {
    UpdateLayout();
    if (layout_.glyphs.empty())
        return;
    // The effect fades with the text: an effect alpha of 0.5 under a text alpha of 0.5 draws at
    // 0.25.
    const Color effect = effectColor_.WithAlpha(effectColor_.a * color().a);
    // The distance is given with y down, the geometry has y up.
    const Vector2 d(effectDistance_.x, -effectDistance_.y);
    if (effect_ == TextEffect::Shadow) {
        AddGlyphs(geometry, d, effect, false);
    } else if (effect_ == TextEffect::Outline) {
        // Diagonal copies are scaled by 0.7071 so they sit as far out as the straight ones: a
        // distance of 1.5 moves them about 1.06 along each axis.
        for (const Vector2 dir : {Vector2(-1, 1), Vector2(0, 1), Vector2(1, 1), Vector2(-1, 0),
                                  Vector2(1, 0), Vector2(-1, -1), Vector2(0, -1), Vector2(1, -1)})
            AddGlyphs(geometry, dir * glm::abs(d) * (dir.x != 0 && dir.y != 0 ? 0.7071f : 1.0f),
                      effect, false);
    }
    // Added last so the text comes after its effect copies in the geometry.
    AddGlyphs(geometry, Vector2(0.0f), color(), gradient_);
}

}  // namespace engine::ui
