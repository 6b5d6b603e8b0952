#pragma once

#include <functional>

#include "engine/core/runtime.hpp"

/// Base of the scene controllers; `instance()` finds the loaded scene's controller on first read
/// and keeps it while it lives.
class SceneController : public engine::Component {
  public:
    [[nodiscard]] static SceneController* instance();

  private:
    static inline engine::Ref<SceneController> instance_;
};

/// The intro scene: cancels pending reminders, then moves to "Ingame" after `splashTime`.
class IntroSceneController final : public SceneController {
  public:
    float splashTime = 2.0f;  ///< seconds of scaled time

    void Start() override;
    /// Loads "Ingame" (without the fade).
    void MoveHome();
};

/// The "Ingame" scene's controller: shows the lobby when the scene starts.
class IngameSceneController final : public SceneController {
  public:
    /// Run when the scene starts. The scene's builder sets it to show the first screen, since
    /// the screens live in a layer above this one.
    std::function<void()> onStart;

    void Start() override;
};
