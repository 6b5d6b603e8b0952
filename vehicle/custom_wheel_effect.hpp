#pragma once

#include "engine/core/component.hpp"

/// A wheel's slip feedback as the car controller and the driver trigger it: tyre smoke and skid
/// marks while the wheel slips, a spray when steered hard, and the skid sound request. This part
/// keeps the state the controller reads (`skidding`, `PlayingAudio`); the particles, marks and
/// the sound itself come with the car's effects.
class CustomWheelEffect final : public engine::Component {
  public:
    /// A skid mark is being laid.
    [[nodiscard]] bool skidding() const { return skidding_; }
    /// This wheel has started the skid sound.
    [[nodiscard]] bool PlayingAudio() const { return playingAudio_; }

    /// The wheel slips: smoke, and a skid mark when none is being laid.
    void EmitTyreSmoke();
    /// The wheel grips again: the current skid mark is left on the road.
    void EndSkidTrail();
    void PlayAudio();
    void StopAudio();
    /// The steering spray (the player steering through a corner).
    void EmitSteerEffect();

  private:
    bool skidding_ = false;
    bool playingAudio_ = false;
};
