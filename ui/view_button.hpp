#pragma once

#include "engine/core/component.hpp"

namespace engine::ui {
class TweenScale;
}

/// One footer tab: `on` shows while the tab is selected, `off` while it is not; the unselected
/// tab can pulse (`tweenScale` on `off`) with an attention effect (`highLight`). Parts left unset
/// are looked up below the tab's node: "On", "Off", "Off/Button/HighLightEffect", and the scale
/// tween on "Off".
class ViewButton final : public engine::Component {
  public:
    engine::Ref<engine::Node> on;
    engine::Ref<engine::Node> off;
    engine::Ref<engine::Node> highLight;
    engine::Ref<engine::ui::TweenScale> tweenScale;

    /// Looks up the parts when `on` or `off` is unset.
    void Initialize();
    /// Switches the attention effect and the pulse on or off.
    void ActiveHighLight(bool active);
    void On();
    void Off();

    void Awake() override { Initialize(); }
};
