/*
 * Counts a pretend ad down in Update and swaps the watching node for the finished one at zero.
 * Show with callbacks has to come first, because it stores both callbacks and restarts the clock
 * that Update runs on. Either click closes the popup and then passes its callback to Run, which
 * ignores an empty one.
 */
#include "ui/dummy_ads_popup.hpp"

#include <cmath>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/time.hpp"

void DummyAdsPopup::Show(std::function<void()> watchEnd, std::function<void()> watchCancel) {
    onWatchEnd = std::move(watchEnd);
    onWatchCancel = std::move(watchCancel);
    if (engine::Node* node = watchingObject.get())
        node->SetActive(true);
    if (engine::Node* node = watchEndObject.get())
        node->SetActive(false);
    adTime = kAdSeconds;
    Show();
}

void DummyAdsPopup::Update() {
    if (adTime <= 0.0f)
        return;
    // Clamped so the rounded-up label ends on "(0)": 4.2 s left shows "(5)". The frame that
    // reaches zero must swap the nodes too, since later frames return above.
    adTime = std::max(0.0f, adTime - engine::Time::deltaTime());
    if (engine::ui::Label* label = adTimeLabel.get())
        label->setText(engine::Format("({0})", static_cast<int>(std::ceil(adTime))));
    engine::Node* watching = watchingObject.get();
    if (adTime <= 0.0f && watching != nullptr && watching->activeSelf()) {
        watching->SetActive(false);
        if (engine::Node* node = watchEndObject.get())
            node->SetActive(true);
    }
}

void DummyAdsPopup::Run(const std::function<void()>& callback) {
    if (callback)
        callback();
}

void DummyAdsPopup::OnClickWatchEnd() {
    // Closed first: a callback that opens another popup must not have it closed at once.
    const std::function<void()> callback = onWatchEnd;
    OnClickClose();
    Run(callback);
}

void DummyAdsPopup::OnClickWatchCancel() {
    const std::function<void()> callback = onWatchCancel;
    OnClickClose();
    Run(callback);
}
