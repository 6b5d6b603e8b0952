#include "engine/ui/texture_widget.hpp"

namespace engine::ui {

void TextureWidget::setTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    MarkChanged();
}

void TextureWidget::setUvRect(const Rect& rect) {
    uvRect_ = rect;
    MarkChanged();
}

void TextureWidget::MakePixelPerfect() {
    if (texture_)
        SetDimensions(texture_->width(), texture_->height());
}

void TextureWidget::OnFill(WidgetGeometry& geometry) {
    if (!texture_)
        return;
    const Rect r = localRect();
    // Local y runs up, texture v down: the rectangle's bottom shows the part's bottom row.
    geometry.AddQuad(r.min(), r.max(), {uvRect_.x, uvRect_.y + uvRect_.height},
                     {uvRect_.x + uvRect_.width, uvRect_.y}, color());
}

}  // namespace engine::ui
