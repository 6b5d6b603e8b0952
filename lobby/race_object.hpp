#pragma once

#include <vector>

#include "engine/core/component.hpp"
#include "game/game_enums.hpp"

namespace engine::ui {
class Label;
class Sprite;
}  // namespace engine::ui
struct RaceInfo;

/// One round of a grand prix on the lobby and the next-race popup: one node per state (done,
/// current, not yet open); the done state shows the round's place ("2/8") and time.
class RaceViewRaceStepObject final : public engine::Component {
  public:
    engine::Ref<engine::Node> finishRoot;
    engine::Ref<engine::Node> currentRoot;
    engine::Ref<engine::Node> notOpenRoot;
    engine::Ref<engine::ui::Label> rankLabel;    ///< inside `finishRoot`
    engine::Ref<engine::ui::Label> recordLabel;  ///< inside `finishRoot`

    /// Shows `stepState`; a done round with a record also shows its place and time.
    void UpdateStepObject(const RaceInfo& raceInfo, RaceStep raceStep, RaceStepState stepState);
};

/// A grand prix: its logo and its four rounds in order.
class RaceObject final : public engine::Component {
  public:
    engine::Ref<engine::ui::Sprite> logoSprite;
    std::vector<engine::Ref<RaceViewRaceStepObject>> raceStepObjects;  ///< round order

    /// Rounds before the current one done, the current one current, later ones not open.
    void UpdateUI(const RaceInfo& raceInfo);
    /// Every round in `state`.
    void UpdateUI(const RaceInfo& raceInfo, RaceStepState state);

  private:
    void UpdateLogo(const RaceInfo& raceInfo);
};
