#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace engine::ui {
class Tweener;
}

/// Plays every tween on its node and below (inactive ones included) from the beginning each
/// time the node becomes active. With `playTweenOnFirst` false the first activation is skipped.
class PlayTweenOnEnable final : public engine::Component {
  public:
    bool playTweenOnEnable = true;
    bool playTweenOnFirst = true;
    std::vector<engine::Ref<engine::ui::Tweener>> tweeners;  ///< collected when the node wakes

    /// Restarts every tween forward.
    void PlayTweeners();
    /// Plays every tween in reverse from where it is.
    void PlayReverseTweeners();

    void Awake() override;
    void OnEnable() override;
};
