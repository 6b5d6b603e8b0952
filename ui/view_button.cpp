/*
 * Finds a tab's parts and shows one of its two faces at a time, skipping parts that are missing.
 */
#include "ui/view_button.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/tweens.hpp"

void ViewButton::Initialize() {
    if (on && off)
        return;
    on = node().Find("On");
    off = node().Find("Off");
    highLight = node().Find("Off/Button/HighLightEffect");
    // The tween sits on the unselected face, so off has to be found first; without it there is no
    // pulse.
    tweenScale = off ? off->GetComponent<engine::ui::TweenScale>() : nullptr;
}

void ViewButton::ActiveHighLight(bool active) {
    if (highLight)
        highLight->SetActive(active);
    if (!tweenScale)
        return;
    tweenScale->setEnabled(active);
    // A pulse stopped mid-way would leave the tab enlarged.
    if (!active)
        tweenScale->ResetToBeginning();
}

void ViewButton::On() {
    if (on)
        on->SetActive(true);
    if (off)
        off->SetActive(false);
}

void ViewButton::Off() {
    if (on)
        on->SetActive(false);
    if (off)
        off->SetActive(true);
}
