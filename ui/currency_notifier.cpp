/*
 * Shows short toasts in which a coin or diamond amount counts from its old to its new value.
 * ShowNotification picks one of two slots, and that slot's StartCounting either extends the toast
 * already up or starts a new Display sequence, which counts, waits and hides. The two sides share
 * exposeTime: StartCounting adds to it and Display uses it up frame by frame. A slot's active flag
 * marks it as in use.
 */
#include "ui/currency_notifier.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "game/currency.hpp"
#include "ui/counting_label.hpp"
#include "ui/tween_restart.hpp"

namespace {

constexpr float kExposeTimePerNotice = 2.0f;  // seconds a toast stays up per notice
constexpr float kCountDelay = 0.4f;           // seconds from showing to counting
constexpr float kCountTime = 0.5f;            // seconds
constexpr float kHideTime = 0.5f;             // seconds the hide tween plays

}  // namespace

// Runs its search once and is called on every notice, so nobody has to set the notifier up first.
// A slot node without the component gets one; a missing node is skipped, and with fewer than two
// slots ShowNotification does nothing.
void CurrencyNotifier::Initialize() {
    if (initialized)
        return;
    initialized = true;
    for (const char* name : {"CurrencyNotification_1", "CurrencyNotification_2"}) {
        engine::Node* slot = node().Find(name);
        if (!slot)
            continue;
        auto* notification = slot->GetComponent<CurrencyNotification>();
        notifications.emplace_back(notification ? notification
                                                : &slot->AddComponent<CurrencyNotification>());
    }
}

void CurrencyNotifier::ShowNotification(CurrencyType currencyType, int from, int to) {
    Initialize();
    if (notifications.size() < 2 || !notifications[0] || !notifications[1])
        return;
    CurrencyNotification& first = *notifications[0];
    CurrencyNotification& second = *notifications[1];
    const bool firstUp = first.node().activeSelf();
    const bool secondUp = second.node().activeSelf();
    // The first slot is the default. With coins up in the first, more coins go there too and
    // diamonds go to the second. If only the second is up, it takes a notice of its own currency
    // unless it is already hiding; otherwise the first slot opens.
    CurrencyNotification* slot = &first;
    if (firstUp) {
        if (first.currencyType != currencyType)
            slot = &second;
    } else if (secondUp && second.currencyType == currencyType && !second.hiding) {
        slot = &second;
    }
    slot->StartCounting(currencyType, from, to);
}

void CurrencyNotifier::CurrencyNotification::Initialize() {
    if (initialized)
        return;
    initialized = true;
    for (engine::ui::Tweener* tween : node().GetComponents<engine::ui::Tweener>()) {
        // Group 0 holds the tween that shows the toast, and any other group counts as the hiding
        // one. If several tweens share a role, the last one found is used.
        if (tween->tweenGroup == 0) {
            showingTweener = tween;
        } else {
            hideTweener = tween;
        }
    }
    if (engine::Node* icon = node().Find("IconSprite"))
        iconSprite = icon->GetComponent<engine::ui::Sprite>();
    if (engine::Node* amount = node().Find("AmountLabel"))
        countingLabel = amount->GetComponent<CountingLabel>();
}

void CurrencyNotifier::CurrencyNotification::StartCounting(CurrencyType type, int from, int to) {
    Initialize();
    currencyType = type;
    if (iconSprite)
        iconSprite->setSpriteName(std::string(Currency::GetCurrencyIconSpriteName(type)));
    // Has to be read before the time is added, because the sum would look like a toast already up.
    // A toast with 1 s left goes to 3 s and keeps its running sequence.
    const bool showing = exposeTime > 0.0f;
    exposeTime += kExposeTimePerNotice;
    if (showing) {
        // The count goes on from the number now on screen, so `from` is not used here and the
        // label does not jump back.
        if (countingLabel)
            countingLabel->StartLabelCounting(false, std::nullopt, static_cast<float>(to),
                                              std::nullopt, 0, kCountTime);
        return;
    }
    // Active with no time left means that the toast is on its way out. The old sequence has to be
    // stopped, or it would switch the node off in the middle of the new toast.
    if (node().activeSelf()) {
        StopSequence(displaySequence_);
    } else {
        node().SetActive(true);
    }
    // A hide tween that is still running would work against the showing one.
    if (hideTweener)
        hideTweener->setEnabled(false);
    if (showingTweener)
        RestartForward(*showingTweener);
    // Puts the old amount on the label as the start of the count, which Display sets off after 0.4
    // s.
    if (countingLabel)
        countingLabel->SetValue(static_cast<float>(from));
    displaySequence_ = StartSequence(Display(to));
}

engine::Sequence CurrencyNotifier::CurrencyNotification::Display(int to) {
    co_await engine::Wait(kCountDelay);
    if (countingLabel)
        countingLabel->StartLabelCounting(false, static_cast<float>(to), 0, kCountTime);
    // The time is read again each frame, so a notice that arrives meanwhile prolongs this same
    // loop. A single notice lasts about 0.4 + 2 + 0.5 = 2.9 s in all.
    while (exposeTime > 0.0f) {
        exposeTime -= engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    hiding = true;
    if (hideTweener)
        RestartForward(*hideTweener);
    // The wait matches the hide tween's time, so the node is switched off only after the tween has
    // played. Switching it off is also what frees the slot for ShowNotification.
    co_await engine::Wait(kHideTime);
    hiding = false;
    node().SetActive(false);
}
