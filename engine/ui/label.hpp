#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/text_layout.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

class Font;

/// What a label does when its text does not fit its rectangle.
enum class Overflow : std::uint8_t {
    ShrinkContent,  ///< the font size steps down until the text fits
    ClampContent,   ///< lines that do not fit are dropped
    ResizeFreely,   ///< the rectangle takes the text's size (one line per '\n')
    ResizeHeight,   ///< lines wrap at the width; the height follows
};
enum class TextAlignment : std::uint8_t { Left, Center, Right };
enum class VerticalAlignment : std::uint8_t { Top, Middle, Bottom };
enum class TextEffect : std::uint8_t {
    None,
    Shadow,   ///< one copy behind, moved by `effectDistance` (x right, y down)
    Outline,  ///< eight copies around the text
};

/// A widget that draws text with a TrueType font. The text is laid out inside the rectangle
/// (wrapped at its width unless the overflow is ResizeFreely), aligned by `alignment` and
/// `verticalAlignment`; `printedSize` is the size the text takes, which callers use to centre
/// an icon with its amount. Without a font of its own it uses the interface's regular font (or
/// bold one when `bold`).
class Label : public Widget {
  public:
    [[nodiscard]] const std::string& text() const { return text_; }
    void setText(std::string text);
    [[nodiscard]] const std::shared_ptr<Font>& font() const;
    void setFont(std::shared_ptr<Font> font);
    [[nodiscard]] bool bold() const { return bold_; }
    void setBold(bool bold);
    /// UI units per em, and the height of one line.
    [[nodiscard]] int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    [[nodiscard]] Overflow overflow() const { return overflow_; }
    void setOverflow(Overflow overflow);
    [[nodiscard]] TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    [[nodiscard]] VerticalAlignment verticalAlignment() const { return verticalAlignment_; }
    void setVerticalAlignment(VerticalAlignment alignment);
    /// Extra UI units between letters (x) and lines (y).
    void setSpacing(Vector2 spacing);
    /// At most this many lines (0 = no limit).
    void setMaxLineCount(int lines);
    /// False keeps the text on one line (ShrinkContent then shrinks until it fits the width).
    void setMultiLine(bool multiLine);

    void setEffect(TextEffect effect, const Color& color = kBlack, Vector2 distance = {1.5f, 1.5f});
    [[nodiscard]] TextEffect effect() const { return effect_; }
    /// A vertical gradient multiplied into the text colour (top and bottom colours).
    void setGradient(const Color& top, const Color& bottom);
    void clearGradient();

    /// The size the laid-out text takes, UI units.
    [[nodiscard]] Vector2 printedSize();
    /// The font size actually used after shrinking.
    [[nodiscard]] int finalFontSize();
    /// Sizes the rectangle to the text.
    void MakePixelPerfect() override;
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const override;
    [[nodiscard]] bool snapsToPixels() const override { return true; }

  protected:
    void OnFill(WidgetGeometry& geometry) override;
    void OnResize() override;
    void OnPrepare() override { UpdateLayout(); }

  private:
    void Changed();
    void UpdateLayout();
    [[nodiscard]] TextLayout Lay(int fontSize, float maxWidth, int maxLines,
                                 bool measureOnly) const;
    void AddGlyphs(WidgetGeometry& geometry, Vector2 offset, const Color& color,
                   bool applyGradient) const;

    std::string text_;
    std::shared_ptr<Font> font_;  // empty: the interface's regular or bold font
    const Font* laidWith_ = nullptr;
    bool bold_ = false;
    int fontSize_ = 24;
    Overflow overflow_ = Overflow::ShrinkContent;
    TextAlignment alignment_ = TextAlignment::Center;
    VerticalAlignment verticalAlignment_ = VerticalAlignment::Middle;
    Vector2 spacing_{0.0f};
    int maxLines_ = 0;
    bool multiLine_ = true;
    TextEffect effect_ = TextEffect::None;
    Color effectColor_ = kBlack;
    Vector2 effectDistance_{1.5f, 1.5f};
    bool gradient_ = false;
    Color gradientTop_ = kWhite;
    Color gradientBottom_ = kWhite;

    TextLayout layout_;
    int finalFontSize_ = 24;
    float layoutScale_ = 0.0f;  // pixel scale the layout was made for
    bool layoutDirty_ = true;
    bool resizing_ = false;
};

}  // namespace engine::ui
