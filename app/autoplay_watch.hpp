#pragma once

#include "engine/core/object.hpp"
#include "engine/core/runtime.hpp"

class IngameView;

namespace apex {

/// Watches the player's car at every fixed step of a race, for the autoplay report, and counts
/// its rollovers. It only reads the simulation.
class RaceWatch final : public engine::System {
  public:
    void FixedStep(float seconds) override;
    /// Rollovers in the race shown last (cleared when a new race shows): times the car went
    /// past 90 degrees from upright. One rollover lasts until the car has stood upright for a
    /// second or has been put back, so a car tumbling over twice counts once.
    [[nodiscard]] int rollovers() const { return rollovers_; }

  private:
    engine::Ref<IngameView> race_;
    int rollovers_ = 0;
    int resets_ = 0;        ///< the race's position resets seen so far
    bool rolling_ = false;  ///< in a rollover
    float uprightSeconds_ = 0.0f;
};

}  // namespace apex
