/*
 * Runs one boost gauge at a time: a sequence moves the fill from 0 to 1 frame by frame, and a tap
 * on the way scores it and hands the scaled force to the user's driver. The tap stops that
 * sequence and starts another, which holds the result for half a second. A missed gauge and a
 * shown result both end in HideAndReset, which restores the zero fill the next gauge starts from.
 */
#include "race/controls/boost_control.hpp"

#include <algorithm>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "game/race_records.hpp"
#include "game/static_game_data.hpp"
#include "race/controls/control_sound.hpp"
#include "race/controls/corner_enum_helper.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_ai_control.hpp"

// The outer bounds are tested first, so what remains after the perfect zone is the good band on
// either side of it: 0.5 and 0.8 are Good, 0.7 is Perfect, 0.93 is already Bad.
BoostResult BoostControl::Classify(float position) {
    if (position <= kIgnoredUpTo)
        return BoostResult::None;
    if (position < kGoodFrom || position >= kGoodTo)
        return BoostResult::Bad;
    if (position >= kPerfectFrom && position < kPerfectTo)
        return BoostResult::Perfect;
    return BoostResult::Good;
}

float BoostControl::ForceShare(BoostResult result) {
    switch (result) {
        case BoostResult::Perfect:
            return 1.0f;
        case BoostResult::Good:
            return 0.75f;
        // Bad, and None too. With a base of 50 the three shares give 50, 37.5 and 25.
        default:
            return 0.5f;
    }
}

bool BoostControl::showing() const {
    return node().activeSelf();
}

RaceControlHost* BoostControl::Host() {
    return ingameView.get();
}

void BoostControl::StartBoostGauge(float timeAmount, float force) {
    // With no host yet, the current view is tried; if none is found the gauge still runs, but a
    // tap boosts nothing.
    if (!ingameView) {
        if (UIManager::HasInstance())
            ingameView = RaceHostRef::From(UIManager::instance()->GetCurrentView());
        HideAndReset();
    }
    // Stays set while a result shows, so a trigger in that half second is ignored as well.
    if (boostGaugeOn)
        return;
    boostPossible = true;
    node().SetActive(true);
    boostForceAmountBase = force;
    StartSequence(StartGauge(timeAmount));
}

void BoostControl::UpdateNeedle() {
    if (needleObject)
        needleObject->setLocalPosition({maxNeedleMoveX * gaugefillAmount, 0.0f, 0.0f});
    // Same bounds as Classify, so the big button shows exactly where a tap is Good or Perfect.
    const bool scoring = gaugefillAmount >= kGoodFrom && gaugefillAmount < kGoodTo;
    if (bigButton)
        bigButton->SetActive(scoring);
    if (smallButton)
        smallButton->SetActive(!scoring);
}

engine::Sequence BoostControl::StartGauge(float timeAmount) {
    PlayControlSound("se_control_ui_pop");
    if (RaceControlHost* host = Host())
        host->raceActionHistory().boostAppearanceCount += 1;
    if (needleObject)
        needleObject->setLocalPosition({0.0f, 0.0f, 0.0f});
    boostGaugeOn = true;
    while (true) {
        // Tested before advancing, so the full needle stands for one frame before the miss. With a
        // timeAmount of 2, a 0.02 s frame adds 0.01.
        if (gaugefillAmount >= 1.0f) {
            PlayControlSound("se_control_fail");
            HideAndReset();
            co_return;
        }
        gaugefillAmount = std::min(gaugefillAmount + engine::Time::deltaTime() / timeAmount, 1.0f);
        UpdateNeedle();
        co_await engine::NextFrame();
    }
}

void BoostControl::OnClickBoost() {
    if (!boostGaugeOn || !boostPossible || gaugefillAmount <= kIgnoredUpTo)
        return;
    // One tap per gauge: a second is refused until HideAndReset sets this again.
    boostPossible = false;
    const BoostResult result = Classify(gaugefillAmount);
    RaceControlHost* host = Host();
    if (result == BoostResult::Bad) {
        PlayControlSound("se_boost_low");
        PlayControlSound("se_boost_bad");
    } else {
        const bool perfect = result == BoostResult::Perfect;
        if (zoneColorSprite)
            zoneColorSprite->setColor(ToUiColor(perfect ? StaticGameData::customColor_Green
                                                        : StaticGameData::customColor_Yellow));
        if (host != nullptr) {
            host->UpdateNitroBoost(perfect ? 20.0f : 15.0f);
            RaceActionHistory& history = host->raceActionHistory();
            (perfect ? history.perfectBoostCount : history.goodBoostCount) += 1;
        }
        PlayControlSound(perfect ? "se_boost_strong" : "se_boost_mid");
        PlayControlSound(perfect ? "se_boost_perfect" : "se_boost_good");
        if (effectObject)
            effectObject->SetActive(true);
    }
    // A bad tap still boosts at half force, but earns no nitro and no history count.
    const float force = boostForceAmountBase * ForceShare(result);
    if (host != nullptr) {
        if (CustomCarAIControl* driver = host->userDriver()) {
            driver->manualBoosting = false;
            driver->currentBoostingTimeBase = driver->remainBoostingTime = 1.0f;
            driver->boostForceAmountFromBoostControl = force;
        }
        host->ShowBoostEffect(force, 1.0f);
    }
    shownResult_ = result;
    if (resultLabel) {
        resultLabel->setText(result == BoostResult::Perfect ? "PERFECT!"
                             : result == BoostResult::Good  ? "GOOD!"
                                                            : "BAD");
        resultLabel->node().SetActive(true);
    }
    // Freezes the needle where it was tapped and keeps the miss from following. It must come
    // before ShowResult starts, or it would stop that too.
    StopAllSequences();
    StartSequence(ShowResult());
}

engine::Sequence BoostControl::ShowResult() {
    co_await engine::Wait(0.5f);
    HideAndReset();
}

void BoostControl::HideAndReset() {
    StopAllSequences();
    gaugefillAmount = 0.0f;
    boostGaugeOn = false;
    boostPossible = true;
    shownResult_ = BoostResult::None;
    if (zoneColorSprite)
        zoneColorSprite->setColor(ToUiColor(StaticGameData::customColor_Gray));
    node().SetActive(false);
    if (effectObject)
        effectObject->SetActive(false);
    if (resultLabel)
        resultLabel->node().SetActive(false);
}
