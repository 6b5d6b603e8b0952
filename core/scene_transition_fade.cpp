/*
 * Plays the screen cover's animations around a scene load: Start clears it, LoadScene closes it
 * and loads the scene after a fixed delay.
 */
#include "core/scene_transition_fade.hpp"

void SceneTransitionFade::Start() {
    if (animationRoot)
        animationRoot->SetActive(true);
    transitionAnimator = GetComponent<engine::Animator>();
    if (transitionAnimator)
        transitionAnimator->Play("SceneTransitionFadeOut");
}

void SceneTransitionFade::LoadScene(const std::string& sceneName) {
    if (animationRoot)
        animationRoot->SetActive(true);
    StartSequence(FadeInAndLoad(sceneName));
}

void SceneTransitionFade::Hide() {
    if (animationRoot)
        animationRoot->SetActive(false);
}

// The name is taken by value because the coroutine resumes after LoadScene's caller may have
// dropped its string.
engine::Sequence SceneTransitionFade::FadeInAndLoad(std::string sceneName) {
    if (transitionAnimator)
        transitionAnimator->Play("SceneTransitionFadeIn");
    co_await engine::Wait(kLoadDelay);
    engine::LoadScene(sceneName);
}
