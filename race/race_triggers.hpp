#pragma once

// The trigger volumes on the track. Each component sits on a node whose BoxCollider is a
// trigger; the stage builder places them and sets their values. They react when a car's
// collider enters (and for corner areas and speed zones leaves) the volume. A car is a collider
// whose own node carries a CustomCarAIControl (for speed zones a CustomCarController); anything
// else is ignored. A trigger that needs the race finds it as the UI manager's current view when
// that is the race view, looking again at each event while it has none, and ignores the event
// until then (the stage is built while the lobby is current).

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "game/game_enums.hpp"
#include "race/tutorial_trigger_type.hpp"

namespace engine {
class WaypointCircuit;
}
class CustomCarAIControl;
class IngameView;

/// The lap line's distance along `circuit`: where the active lap trigger lies; 0 without one.
[[nodiscard]] float FindLapLineDistance(const engine::WaypointCircuit& circuit);

/// The part every race trigger shares: the race view it reports to.
class RaceTrigger : public engine::Component {
  public:
    engine::Ref<IngameView> ingameView;

  protected:
    void OnEnable() override;
    /// The race view, looked up again while there is none; null when no race runs.
    IngameView* View();
    /// The driver of a car's collider; null for anything else.
    [[nodiscard]] static CustomCarAIControl* Driver(engine::Collider& other);
    /// The driver of the player's car; null for anything else.
    [[nodiscard]] static CustomCarAIControl* UserDriver(engine::Collider& other);
    /// The finish panel shows, or the race was left: no car gets the race's boosts.
    [[nodiscard]] bool Finished();
    /// The player's race is over (finished, retired or left): its controls, counts and
    /// tutorials come no more.
    [[nodiscard]] bool PlayerDone();
};

/// The start and finish line. Counts a lap into the car's ranking data when the car has come
/// round the lap (or is leaving the grid), and reports it to the race.
class LabTrigger final : public RaceTrigger {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// A boost pad: the player's car gets the boost gauge, an AI car an immediate boost.
class BoostTrigger final : public RaceTrigger {
  public:
    float boostReadyTime = 1.0f;  ///< seconds the gauge fills (player), boost length (AI)
    float boostForce = 100.0f;    ///< m/s²

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// A volume over a whole corner: the player steers with the corner guide inside it.
class CornerAreaTrigger final : public RaceTrigger {
  public:
    CornerType cornerType = CornerType::NONE;

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

/// A thin gate at a corner's entry (opens the corner guide) or exit (closes it).
class CornerTrigger final : public RaceTrigger {
  public:
    bool isCornerEnter = false;
    CornerType cornerType = CornerType::NONE;

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// Past a jump's lip: arms the landing boost (automatic for AI cars and with the automatic
/// landing option, else the landing gauge) and the stabilizer.
class JumpTrigger final : public RaceTrigger {
  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// Off the track: puts the player's car back (one of its resets) or, with `forceRetire`,
/// retires it.
class RetireTrigger final : public RaceTrigger {
  public:
    bool forceRetire = false;

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};

/// A slow zone: every car's area speed limit is `areaSpeed` km/h inside, 0 after leaving.
/// Leaving one of two overlapping zones sets 0 even inside the other.
class SpeedTrigger final : public engine::Component {
  public:
    float areaSpeed = 0.0f;  ///< km/h

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

/// Shows a first-time tutorial when the player's car reaches it.
class TutorialTrigger final : public RaceTrigger {
  public:
    TutorialTriggerType tutorialTriggerType = TutorialTriggerType::CORNER;

  protected:
    void OnTriggerEnter(engine::Collider& other) override;
};
