#pragma once

#include "engine/core/component.hpp"
#include "ui/screen_names.hpp"
#include "ui/view_button.hpp"

/// The footer bar on the "FooterUI" node: three tabs that switch between the lobby, the car shop
/// and the tuning screen.
class FooterUI final : public engine::Component {
  public:
    engine::Ref<ViewButton> raceButton;
    engine::Ref<ViewButton> shopButton;
    engine::Ref<ViewButton> tuningButton;

    /// After every view switch: the shop tab calls attention while a car not yet owned is
    /// affordable, the tuning tab while an upgrade is. The race tab never does.
    void UpdateHighLight();

    /// Each plays "se_normal_btn", selects its own tab and shows its view.
    void OnClickRace();
    void OnClickShop();
    void OnClickTuning();

  private:
    void Select(ViewButton* selected, ViewName viewName);
};
