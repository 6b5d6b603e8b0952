/*
 * Keeps the nitro charge and redraws bar, button and effect from it in UpdateNitroBoost, which a
 * tap calls again with 0 after firing to show the emptied gauge.
 */
#include "race/controls/nitro_boost_ui.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/node.hpp"
#include "race/controls/control_sound.hpp"

void NitroBoostUI::UpdateNitroBoost(float increaseAmount) {
    nitroAmount = std::min(nitroAmount + increaseAmount, MAX_NITRO_AMOUNT);
    if (gaugeSprite) {
        // A charge of 30 gives 30 * 200 / 100 = 60 units; a width below the sprite's minimum hides
        // the bar.
        const int width = static_cast<int>(
            std::ceil(nitroAmount * static_cast<float>(gaugeSpriteWidth) / MAX_NITRO_AMOUNT));
        const bool visible = width >= gaugeSprite->minWidth() && width > 0;
        if (visible)
            gaugeSprite->setWidth(std::min(width, gaugeSpriteWidth));
        gaugeSprite->node().SetActive(visible);
    }
    // Read before the button is switched below, so the ready sound marks the change to full.
    const bool buttonShown = nitroButton && nitroButton->activeSelf();
    // Ends an earlier flash, whose delayed switch-off would otherwise cut the new one short.
    StopAllSequences();
    if (!buttonShown && full()) {
        PlayControlSound("se_manual_boost_enable");
        if (chargeEffect)
            chargeEffect->SetActive(false);
    } else if (node().activeInHierarchy()) {
        StartSequence(ShowChargeEffect());
    }
    if (nitroButton)
        nitroButton->SetActive(full());
    if (unchargeObject)
        unchargeObject->SetActive(!full());
}

engine::Sequence NitroBoostUI::ShowChargeEffect() {
    if (chargeEffect)
        chargeEffect->SetActive(true);
    co_await engine::Wait(0.3f);
    if (chargeEffect)
        chargeEffect->SetActive(false);
}

void NitroBoostUI::OnClickNitro() {
    if (!full())
        return;
    if (RaceControlHost* host = ingameView.get())
        host->NitroBoost(kNitroForce, kNitroTime);
    nitroAmount = 0.0f;
    UpdateNitroBoost(0.0f);
}
