#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/sequence.hpp"
#include "game/game_enums.hpp"

namespace engine::ui {
class Sprite;
}
struct RaceInfo;

/// The four rounds of the grand prix on the result screen, with a gauge along them that grows
/// to a newly opened round, and marks for the rounds a failed race did not qualify for.
class ResultRaceStepObject final : public engine::Component {
  public:
    enum class ResultRaceStepState { FINISH = 0, NEXT = 1, NOT_OPEN = 2 };

    /// One round node, found by child name: "Open", "Next", "NotOpen" (each with "NumLabel"),
    /// "TryangleSprite" (the arrow at the current round) and "NotQualifiedSprite".
    class RaceStepObject final : public engine::Component {
      public:
        engine::Ref<engine::Node> open, next, notOpen, currentArrow, notQualified;

        void Initialize();
        void SetStep(RaceStep step, ResultRaceStepState raceStepState, bool currentStep = false);
        void ShowNotQualified();

      private:
        bool initialized_ = false;
    };

    std::shared_ptr<RaceInfo> raceInfo;
    std::vector<engine::Ref<engine::Node>> raceStepNodes;  ///< layout: one per round, in order
    std::vector<engine::Ref<RaceStepObject>> raceStepObjects;
    engine::Ref<engine::ui::Sprite> gaugeSprite;
    int gaugeMaxWidth = 600;  ///< gauge width at the final round, UI units

    void Initialize();
    void UpdateRaceInfo(std::shared_ptr<RaceInfo> info);
    void ShowNextOpen(RaceStep openStep);
    void ShowNotQualified(RaceStep currentStep);

  private:
    engine::Sequence PlayNextOpen(RaceStep openStep);
    engine::Sequence PlayNotQualified();
    [[nodiscard]] RaceStepObject* StepObject(int index) const;

    bool initialized_ = false;
};
