#pragma once

#include <string>

#include "engine/core/animator.hpp"
#include "engine/core/runtime.hpp"

/// The cover that fades the screen between scene loads. Its animator has the states
/// "SceneTransitionFadeOut" (the cover clears away) and "SceneTransitionFadeIn" (the cover closes);
/// the next scene loads 0.5 s after the fade-in starts.
class SceneTransitionFade final : public engine::Component {
  public:
    static constexpr float kLoadDelay = 0.5f;  ///< seconds from fade-in to the load

    engine::Ref<engine::Animator> transitionAnimator;
    engine::Ref<engine::Node> animationRoot;

    void Start() override;
    /// Closes the cover and loads `sceneName` behind it.
    void LoadScene(const std::string& sceneName);
    void Hide();

  private:
    engine::Sequence FadeInAndLoad(std::string sceneName);
};
