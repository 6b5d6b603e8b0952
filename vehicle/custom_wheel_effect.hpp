#pragma once

#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/sequence.hpp"

namespace engine {
class Node;
class ParticleSystem;
class WheelCollider;
}  // namespace engine

/// A wheel's slip feedback as the car controller and the driver trigger it: tyre smoke and a skid
/// mark while the wheel slips, a spray when it is steered hard, and the skid sound request. A
/// finished mark is left on the road under one shared node, "Skid Trails - Detached", and goes
/// 10 s later; at most MAX_DETACHED_SKID_TRAILS of them lie on the road at once (the oldest goes
/// first), so a long race cannot pile them up.
class CustomWheelEffect final : public engine::Component {
  public:
    static constexpr float SKID_TRAIL_LIFETIME = 10.0f;  ///< seconds a finished mark stays
    static constexpr int MAX_DETACHED_SKID_TRAILS = 48;

    /// Builds a fresh skid mark on the node it is given (the car's template).
    std::function<void(engine::Node&)> SkidTrailTemplate;
    engine::Ref<engine::ParticleSystem> skidParticles;     ///< tyre smoke; may be empty
    engine::Ref<engine::ParticleSystem> steeringParticle;  ///< spray; may be empty

    /// A skid mark is being laid.
    [[nodiscard]] bool skidding() const { return skidding_; }
    /// This wheel has started the skid sound.
    [[nodiscard]] bool PlayingAudio() const { return playingAudio_; }
    /// The mark being laid now; empty when none.
    [[nodiscard]] engine::Node* currentSkidTrail() const { return m_SkidTrail.get(); }
    /// The scene's parent of finished marks; empty before the first wheel starts.
    [[nodiscard]] static engine::Node* skidTrailsDetachedParent() { return detachedParent_.get(); }

    /// The wheel slips: smoke (and spray while a mark is laid), and a new mark when none is.
    void EmitTyreSmoke();
    /// The wheel grips again: the current mark stays on the road where it was laid.
    void EndSkidTrail();
    void PlayAudio();
    void StopAudio();
    /// The steering spray (the player steering through a corner).
    void EmitSteerEffect();

  protected:
    void Start() override;

  private:
    engine::Sequence StartSkidTrail();
    [[nodiscard]] float Radius() const;

    static inline engine::Ref<engine::Node> detachedParent_;
    engine::Ref<engine::Node> m_SkidTrail;
    engine::Ref<engine::WheelCollider> m_WheelCollider;
    bool skidding_ = false;
    bool playingAudio_ = false;
};
