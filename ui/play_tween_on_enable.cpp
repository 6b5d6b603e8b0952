/*
 * Replays a node's tweens on activation. Awake fills the list once, so a tween added below the
 * node later does not join in.
 */
#include "ui/play_tween_on_enable.hpp"

#include "engine/core/node.hpp"
#include "ui/tween_restart.hpp"

void PlayTweenOnEnable::Awake() {
    tweeners.clear();
    for (engine::ui::Tweener* tween : node().GetComponentsInChildren<engine::ui::Tweener>(true))
        tweeners.emplace_back(tween);
}

void PlayTweenOnEnable::OnEnable() {
    if (!playTweenOnEnable)
        return;
    if (playTweenOnFirst)
        PlayTweeners();
    // Uses up the skip: with the flag false, the first activation only sets it and the second one
    // plays.
    playTweenOnFirst = true;
}

void PlayTweenOnEnable::PlayTweeners() {
    for (const auto& tween : tweeners) {
        if (tween)
            RestartForward(*tween);
    }
}

void PlayTweenOnEnable::PlayReverseTweeners() {
    for (const auto& tween : tweeners) {
        if (tween)
            tween->PlayReverse();
    }
}
