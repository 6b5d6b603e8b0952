#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "game/game_enums.hpp"
#include "ui/popup_base.hpp"

namespace engine::ui {
class Grid;
class Label;
class Sprite;
}  // namespace engine::ui
struct Race;

/// One round of a grand prix on the awards popup: its name and the best lap ever driven in it.
class AwardsRaceStepObject final : public engine::Component {
  public:
    engine::Ref<engine::ui::Label> stepLabel;
    engine::Ref<engine::ui::Label> bestLapTimeLabel;  ///< "--:--.--" for a round never finished

    void UpdateStepObject(const Race& raceData, RaceStep raceStep);
};

/// One grand prix on the awards popup: logo, its four rounds and the trophies of its finals.
class AwardsRaceObject final : public engine::Component {
  public:
    engine::Ref<engine::ui::Sprite> logoSprite;
    std::vector<engine::Ref<AwardsRaceStepObject>> raceStepObjects;  ///< round order
    engine::Ref<engine::ui::Label> goldCountLabel;
    engine::Ref<engine::ui::Label> silverCountLabel;
    engine::Ref<engine::ui::Label> bronzeCountLabel;

    void UpdateUI(const Race& raceData);
};

/// "AwardsPopup", opened from the header: every grand prix with its trophies and best laps.
/// It only reads the profile and the saved best times.
class AwardsPopup final : public PopupBase {
  public:
    std::vector<engine::Ref<AwardsRaceObject>> awardsRaceObjects;  ///< one per grand prix
    engine::Ref<engine::ui::Grid> raceGrid;

    void Show() override;
};
