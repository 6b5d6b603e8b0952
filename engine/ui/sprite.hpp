#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/ui/atlas.hpp"
#include "engine/ui/widget.hpp"

namespace engine::ui {

/// How a sprite covers its widget rectangle.
enum class SpriteType : std::uint8_t {
    Simple,  ///< the whole image stretched over the rectangle
    Sliced,  ///< nine-slice: borders keep their size, edges and centre stretch
    Tiled,   ///< the image repeated at its own size
    Filled,  ///< a part of the image by `fillAmount` (bars, radial timers)
};
enum class FillDirection : std::uint8_t {
    Horizontal,  ///< from the left (from the right when inverted)
    Vertical,    ///< from the bottom (from the top when inverted)
    Radial360,   ///< clockwise from 12 o'clock (anticlockwise when inverted)
};
enum class Flip : std::uint8_t { Nothing, Horizontally, Vertically, Both };

/// A widget that draws one sprite of an atlas by name. Without an atlas of its own it uses
/// the interface's default atlas. A name the atlas lacks draws nothing.
class Sprite : public Widget {
  public:
    [[nodiscard]] const std::string& spriteName() const { return spriteName_; }
    void setSpriteName(std::string name);
    [[nodiscard]] const std::shared_ptr<Atlas>& atlas() const;
    void setAtlas(std::shared_ptr<Atlas> atlas);
    /// The sprite's data, or null when the atlas has no such sprite.
    [[nodiscard]] const SpriteData* spriteData() const;

    [[nodiscard]] SpriteType type() const { return type_; }
    void setType(SpriteType type);
    [[nodiscard]] FillDirection fillDirection() const { return fillDirection_; }
    void setFillDirection(FillDirection direction);
    /// Part shown by a Filled sprite, 0 to 1.
    [[nodiscard]] float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    [[nodiscard]] bool invert() const { return invert_; }
    void setInvert(bool invert);
    [[nodiscard]] Flip flip() const { return flip_; }
    void setFlip(Flip flip);
    /// Whether a sliced sprite draws its centre (false leaves a frame).
    [[nodiscard]] bool fillCenter() const { return fillCenter_; }
    void setFillCenter(bool fill);

    /// The sprite's own size in UI units (texture pixels / pixels per unit).
    [[nodiscard]] Vector2 spriteSize() const;
    /// Simple and filled sprites take the sprite's own size ("pixel perfect").
    void MakePixelPerfect() override;
    /// A sliced sprite's left plus right border, UI units, rounded up.
    [[nodiscard]] int minWidth() const override;
    [[nodiscard]] int minHeight() const override;
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const override;

  protected:
    void OnPrepare() override;
    void OnFill(WidgetGeometry& geometry) override;

  private:
    struct Uvs {
        float u0, v0, u1, v1;  // u0/v0 at the rect's left/bottom after flipping
    };
    [[nodiscard]] Uvs FlippedUvs(const SpriteData& sprite) const;
    void FillSimple(WidgetGeometry& geometry, const SpriteData& sprite) const;
    void FillSliced(WidgetGeometry& geometry, const SpriteData& sprite) const;
    void FillTiled(WidgetGeometry& geometry, const SpriteData& sprite) const;
    void FillFilled(WidgetGeometry& geometry, const SpriteData& sprite) const;

    std::string spriteName_;
    std::shared_ptr<Atlas> atlas_;  // empty: the interface's default atlas
    const Atlas* filledWith_ = nullptr;
    SpriteType type_ = SpriteType::Simple;
    FillDirection fillDirection_ = FillDirection::Horizontal;
    float fillAmount_ = 1.0f;
    bool invert_ = false;
    Flip flip_ = Flip::Nothing;
    bool fillCenter_ = true;
};

}  // namespace engine::ui
