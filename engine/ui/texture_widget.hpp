#pragma once

#include <memory>

#include "engine/ui/widget.hpp"

namespace engine::ui {

/// A widget that shows a whole texture (or a part of it, `uvRect`), such as the render
/// texture a thumbnail camera draws a car into. It draws in its own batch, since its texture
/// is not the atlas.
class TextureWidget : public Widget {
  public:
    [[nodiscard]] const std::shared_ptr<Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<Texture> texture);
    /// The part shown, in texture coordinates (x, y from the top-left, then width, height).
    [[nodiscard]] const Rect& uvRect() const { return uvRect_; }
    void setUvRect(const Rect& rect);
    /// Takes the texture's size in pixels as UI units.
    void MakePixelPerfect() override;
    [[nodiscard]] std::shared_ptr<Texture> mainTexture() const override { return texture_; }

  protected:
    void OnFill(WidgetGeometry& geometry) override;

  private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine::ui
