#pragma once

#include "engine/core/component.hpp"

namespace engine::ui {
class Sprite;
}

/// Lets an animation drive a sprite's fill: copies `fillAmount` into the fill amount of the
/// sprite on the same node once per frame.
class AnimatedFill final : public engine::Component {
  public:
    float fillAmount = 1.0f;  ///< 0 to 1, set by an animation
    engine::Ref<engine::ui::Sprite> mSprite;

    void Update() override;
};
