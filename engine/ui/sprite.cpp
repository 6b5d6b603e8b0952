/*
 * Draws an atlas sprite as a widget and keeps the settings that shape its geometry. Setters call
 * MarkChanged, all but setAtlas only when the value differs; OnFill looks the sprite up and hands
 * it to the fill routine for its type. Lookups go through atlas(), which falls back to the
 * interface's default, and OnPrepare notices when that default was replaced. Flipping is settled
 * in the texture coordinates from FlippedUvs, so the corners of the quads stay put.
 */
#include "engine/ui/sprite.hpp"

#include <cmath>

#include "engine/ui/ui_system.hpp"

namespace engine::ui {

void Sprite::setSpriteName(std::string name) {
    if (name == spriteName_)
        return;
    spriteName_ = std::move(name);
    MarkChanged();
}

const std::shared_ptr<Atlas>& Sprite::atlas() const {
    // The default is looked up each time, so a new default atlas (painted for a new screen
    // scale) takes over.
    if (!atlas_) {
        // Without a UiSystem the empty `atlas_` is returned, so callers have to test for null.
        if (const UiSystem* ui = UiSystem::Find(runtime()))
            return ui->defaultAtlas();
    }
    return atlas_;
}

void Sprite::OnPrepare() {
    // A replaced default atlas reaches this sprite through no setter, so the pointer is compared
    // with the one seen last; geometry filled from the old atlas may hold the wrong coordinates.
    if (atlas().get() != filledWith_) {
        filledWith_ = atlas().get();
        MarkChanged();
    }
}

void Sprite::setAtlas(std::shared_ptr<Atlas> atlas) {
    atlas_ = std::move(atlas);
    MarkChanged();
}

const SpriteData* Sprite::spriteData() const {
    const std::shared_ptr<Atlas>& a = atlas();
    return a && !spriteName_.empty() ? a->Find(spriteName_) : nullptr;
}

void Sprite::setType(SpriteType type) {
    if (type != type_) {
        type_ = type;
        MarkChanged();
    }
}

void Sprite::setFillDirection(FillDirection direction) {
    if (direction != fillDirection_) {
        fillDirection_ = direction;
        MarkChanged();
    }
}

void Sprite::setFillAmount(float amount) {
    // Clamped before the comparison, so going from 1 to 1.5 changes nothing and marks nothing.
    amount = Clamp01(amount);
    if (amount != fillAmount_) {
        fillAmount_ = amount;
        MarkChanged();
    }
}

void Sprite::setInvert(bool invert) {
    if (invert != invert_) {
        invert_ = invert;
        MarkChanged();
    }
}

void Sprite::setFlip(Flip flip) {
    if (flip != flip_) {
        flip_ = flip;
        MarkChanged();
    }
}

void Sprite::setFillCenter(bool fill) {
    if (fill != fillCenter_) {
        fillCenter_ = fill;
        MarkChanged();
    }
}

Vector2 Sprite::spriteSize() const {
    const SpriteData* sprite = spriteData();
    if (!sprite)
        return Vector2(0.0f);
    const float ppu = atlas()->pixelsPerUnit();
    return Vector2(static_cast<float>(sprite->rect.width),
                   static_cast<float>(sprite->rect.height)) /
           ppu;
}

void Sprite::MakePixelPerfect() {
    if (type_ == SpriteType::Sliced || type_ == SpriteType::Tiled || !spriteData())
        return;
    // 65 pixels at 2 per unit are 32.5 units; lround takes halves away from zero, giving 33.
    const Vector2 size = spriteSize();
    SetDimensions(static_cast<int>(std::lround(size.x)), static_cast<int>(std::lround(size.y)));
}

int Sprite::minWidth() const {
    const SpriteData* sprite = spriteData();
    if (type_ != SpriteType::Sliced || !sprite)
        return 0;
    // Borders of 9 and 10 pixels at 2 per unit need 9.5 units, so 10; rounding down would squeeze
    // them.
    return static_cast<int>(
        std::ceil((sprite->border.left + sprite->border.right) / atlas()->pixelsPerUnit()));
}

int Sprite::minHeight() const {
    const SpriteData* sprite = spriteData();
    if (type_ != SpriteType::Sliced || !sprite)
        return 0;
    return static_cast<int>(
        std::ceil((sprite->border.bottom + sprite->border.top) / atlas()->pixelsPerUnit()));
}

std::shared_ptr<Texture> Sprite::mainTexture() const {
    const std::shared_ptr<Atlas>& a = atlas();
    return a ? a->texture() : nullptr;
}

Sprite::Uvs Sprite::FlippedUvs(const SpriteData& sprite) const {
    // The atlas must exist here, which holds for a sprite that came from spriteData().
    const Atlas& a = *atlas();
    const PixelRect& r = sprite.rect;
    const Vector2 topLeft = a.Uv(static_cast<float>(r.x), static_cast<float>(r.y));
    const Vector2 bottomRight =
        a.Uv(static_cast<float>(r.x + r.width), static_cast<float>(r.y + r.height));
    // Pixel rows count down from the top while v0 belongs to the lower edge, hence v0 from
    // `bottomRight`.
    Uvs uv{topLeft.x, bottomRight.y, bottomRight.x, topLeft.y};
    if (flip_ == Flip::Horizontally || flip_ == Flip::Both)
        std::swap(uv.u0, uv.u1);
    if (flip_ == Flip::Vertically || flip_ == Flip::Both)
        std::swap(uv.v0, uv.v1);
    return uv;
}

void Sprite::OnFill(WidgetGeometry& geometry) {
    const SpriteData* sprite = spriteData();
    if (!sprite || width() <= 0 || height() <= 0)
        return;
    switch (type_) {
        case SpriteType::Simple:
            FillSimple(geometry, *sprite);
            break;
        case SpriteType::Sliced:
            FillSliced(geometry, *sprite);
            break;
        case SpriteType::Tiled:
            FillTiled(geometry, *sprite);
            break;
        case SpriteType::Filled:
            FillFilled(geometry, *sprite);
            break;
    }
}

void Sprite::FillSimple(WidgetGeometry& geometry, const SpriteData& sprite) const {
    const Rect r = localRect();
    const Uvs uv = FlippedUvs(sprite);
    geometry.AddQuad(r.min(), r.max(), {uv.u0, uv.v0}, {uv.u1, uv.v1}, color());
}

void Sprite::FillSliced(WidgetGeometry& geometry, const SpriteData& sprite) const {
    const Rect r = localRect();
    const Uvs uv = FlippedUvs(sprite);
    const float ppu = atlas()->pixelsPerUnit();
    // One edge length serves both axes; border pixels divided by it become texture coordinates: 16
    // of 512 is 0.03125.
    const auto texels = static_cast<float>(atlas()->size());
    const bool flipX = flip_ == Flip::Horizontally || flip_ == Flip::Both;
    const bool flipY = flip_ == Flip::Vertically || flip_ == Flip::Both;
    // Border pixels on each side of the rectangle as drawn (a flip swaps the sides).
    const auto left = static_cast<float>(flipX ? sprite.border.right : sprite.border.left);
    const auto right = static_cast<float>(flipX ? sprite.border.left : sprite.border.right);
    const auto bottom = static_cast<float>(flipY ? sprite.border.top : sprite.border.bottom);
    const auto top = static_cast<float>(flipY ? sprite.border.bottom : sprite.border.top);
    // Borders shrink together when the rectangle is smaller than both of them.
    const float fx = std::min(1.0f, r.width / std::max((left + right) / ppu, 1e-6f));
    const float fy = std::min(1.0f, r.height / std::max((bottom + top) / ppu, 1e-6f));
    // Two borders of 20 pixels at 2 per unit want 20 units; in a width of 10, fx is 0.5 and each
    // gets 5. The middle column is then empty.
    const float x[4] = {r.x, r.x + left / ppu * fx, r.x + r.width - right / ppu * fx,
                        r.x + r.width};
    const float y[4] = {r.y, r.y + bottom / ppu * fy, r.y + r.height - top / ppu * fy,
                        r.y + r.height};
    // The sign tells which way u and v run after flipping, so border steps go inwards: with u0 =
    // 0.5, u1 = 0.25 and a step of 0.03125, u[1] is 0.46875.
    const float su = uv.u1 >= uv.u0 ? 1.0f : -1.0f;
    const float sv = uv.v1 >= uv.v0 ? 1.0f : -1.0f;
    // A shrunk border still shows all its pixels, since fx and fy do not enter here.
    const float u[4] = {uv.u0, uv.u0 + su * left / texels, uv.u1 - su * right / texels, uv.u1};
    const float v[4] = {uv.v0, uv.v0 + sv * bottom / texels, uv.v1 - sv * top / texels, uv.v1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter_)
                continue;
            // Skips the cells of a missing border or of a middle squeezed to nothing.
            if (x[col + 1] - x[col] <= 0.0f || y[row + 1] - y[row] <= 0.0f)
                continue;
            geometry.AddQuad({x[col], y[row]}, {x[col + 1], y[row + 1]}, {u[col], v[row]},
                             {u[col + 1], v[row + 1]}, color());
        }
    }
}

}  // namespace engine::ui
