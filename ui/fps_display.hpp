#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace engine::ui {
class Label;
}

/// Developer overlay: the smoothed frame time, the frame rate and the player's target place of
/// the next race, written each frame into the label on its node (laid out as a strip across
/// the top of the screen, its text 2 % of the screen height tall). A display on the game
/// manager's own node is switched off as the game's data initialises, so it stays silent there.
class FPSDisplay final : public engine::Component {
  public:
    float deltaTime = 0.0f;  ///< smoothed real frame time, seconds

    /// "16.7 ms (60 fps  [RANK_TARGET:3])".
    [[nodiscard]] std::string Text() const;

    /// Switches itself off when it sits on the game manager's node.
    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    engine::Ref<engine::ui::Label> label_;
};
