/*
 * Finds the sprite when first needed, retrying each frame until one exists, and passes fillAmount
 * on unclamped.
 */
#include "ui/animated_fill.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/sprite.hpp"

void AnimatedFill::Update() {
    if (!mSprite)
        mSprite = GetComponent<engine::ui::Sprite>();
    if (mSprite)
        mSprite->setFillAmount(fillAmount);
}
