#pragma once

#include "engine/ui/tween.hpp"

/// Plays `tween` forward from its beginning, whichever way it last ran.
inline void RestartForward(engine::ui::Tweener& tween) {
    tween.PlayForward();
    tween.ResetToBeginning();
}
