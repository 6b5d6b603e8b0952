#pragma once

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"

namespace engine {
class Camera;
}
struct CarData;

/// The lit garage where the shop and the tuning screen show a car, built once per scene far from
/// the race stage. While one of those screens is current the garage's own camera draws the
/// picture and the lobby's camera rests, so the frame draws one stage, not two.
class ShopGarage final : public engine::Component {
  public:
    /// Where the garage stands, far enough that no other camera sees it.
    static constexpr float kPositionX = 4000.0f;

    /// The scene's garage, built on first use.
    static ShopGarage& Open();

    /// The garage takes the screen in its own lighting.
    void Enter();
    /// The lobby's camera takes the screen back.
    void Leave();
    /// Replaces the car on the turntable; `unlock` false shows it grey. Returns the car's node.
    engine::Node* ShowCar(std::string_view carId, std::string_view carName,
                          std::string_view decalName, int decalLevel, bool unlock);
    /// Plays the car's small pop again (after an upgrade).
    void PopCar();

  private:
    engine::Ref<engine::Node> carPosition_;
    engine::Ref<engine::Camera> camera_;
    engine::Ref<engine::Camera> restingCamera_;
    engine::Ref<engine::Node> car_;
};
