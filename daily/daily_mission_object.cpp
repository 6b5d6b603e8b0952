/*
 * Draws one mission row and animates its progress. UpdateMission sets the whole row at once and
 * has to come first, because the animation and the button states read the mission it stores.
 * UpdateReservedMission then notes the gauge width on screen, swaps in the new record and starts
 * GrowGauge, which moves the fill after a delay and switches the buttons last. A collect press
 * hides the button and reports the mission id and icon position; paying and redrawing are left to
 * the callback.
 */
#include "daily/daily_mission_object.hpp"

#include <cmath>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/sequence.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "ui/button_sound.hpp"
#include "ui/counting_label.hpp"

namespace {

constexpr float kReservedDelay = 0.6f;  // seconds before the counter and the gauge move
constexpr float kCountingTime = 0.3f;   // seconds the counter takes
constexpr const char* kIconPath = "AlignRoot/CenterAlign/IconSprite";
constexpr const char* kAmountPath = "AlignRoot/CenterAlign/AmountLabel";

}  // namespace

int DailyMissionObject::GaugeWidth(int progressCount, int require) {
    if (require <= 0)
        return 0;
    // The division is done in double, since int division would give 0 for every unfinished
    // mission. 1 of 3 gives 76.67, rounded up to 77, so even the smallest progress shows a sliver.
    const double fill = static_cast<double>(progressCount) / require * kGaugeFullWidth;
    return static_cast<int>(std::ceil(fill));
}

void DailyMissionObject::UpdateMission(std::shared_ptr<DailyMission> dailyMission,
                                       std::shared_ptr<UserDailyMission> record,
                                       std::function<void(int, engine::Vector3)> onReceive) {
    mission = std::move(dailyMission);
    userDailyMission = std::move(record);
    OnReceiveMissionReward = std::move(onReceive);
    node().SetActive(true);
    // A GrowGauge still waiting from an earlier animation would later overwrite this gauge with
    // its old widths.
    StopAllSequences();
    if (missionTitleLabel)
        missionTitleLabel->setText(mission->missionTitle);
    SetReward(receiveImpossibleButton.get(), mission->reward.get());
    SetReward(receivePossibleButton.get(), mission->reward.get());
    const int progress = userDailyMission ? userDailyMission->progressCount : 0;
    SetGauge(GaugeWidth(progress, mission->require));
    if (progressLabel) {
        if (auto* counter = progressLabel->node().GetComponent<CountingLabel>())
            counter->showCounting = false;
        progressLabel->setText(engine::Format("{0}/{1}", progress, mission->require));
    }
    SetButtons(userDailyMission.get());
}

void DailyMissionObject::UpdateReservedMission(std::shared_ptr<UserDailyMission> updatedMission) {
    // The start is read from the gauge itself, not from the old record. SetGauge hides the sprite
    // at width 0, so a hidden gauge counts as 0 whatever width it still carries.
    const bool gaugeShown = progressGaugeSprite && progressGaugeSprite->node().activeSelf();
    gaugeWidthFrom = gaugeShown ? progressGaugeSprite->width() : 0;
    userDailyMission = std::move(updatedMission);
    // Both the new record and the stored mission are dereferenced here, so neither may be null.
    gaugeWidthTo = GaugeWidth(userDailyMission->progressCount, mission->require);
    if (progressLabel) {
        engine::Node& labelNode = progressLabel->node();
        auto* counter = labelNode.GetComponent<CountingLabel>();
        if (!counter)
            counter = &labelNode.AddComponent<CountingLabel>();
        counter->valueNum = 0.0f;
        // The same delay as the wait in GrowGauge, so the number and the fill start together.
        counter->delayTime = kReservedDelay;
        counter->StartLabelCounting(true, std::nullopt,
                                    static_cast<float>(userDailyMission->progressCount),
                                    engine::Format("/{0}", mission->require), 0, kCountingTime);
    }
    StartSequence(GrowGauge());
}

engine::Sequence DailyMissionObject::GrowGauge() {
    co_await engine::Wait(kReservedDelay);
    SetGauge(gaugeWidthFrom);
    if (progressGaugeSprite)
        progressGaugeSprite->node().SetActive(gaugeWidthTo > 0);
    // The fill grows the full width in a second and may end a few units past the target.
    float fill = static_cast<float>(gaugeWidthFrom) / kGaugeFullWidth;
    // The width is set before time is added, so the first pass draws the starting width. From 77
    // to 154 takes about a third of a second. A target at or below the start skips the loop.
    while (progressGaugeSprite && progressGaugeSprite->width() < gaugeWidthTo) {
        progressGaugeSprite->setWidth(static_cast<int>(std::ceil(fill * kGaugeFullWidth)));
        fill += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // Switched only now, so the collect button doesn't appear before the gauge has finished.
    SetButtons(userDailyMission.get());
}

void DailyMissionObject::OnClickReceiveReward() {
    if (!receivePossibleButton || !receivePossibleButton->activeInHierarchy())
        return;
    PlayButtonSound();
    const engine::Node* icon = receivePossibleButton->Find(kIconPath);
    const engine::Vector3 iconPos = icon ? icon->position() : receivePossibleButton->position();
    // The popup refreshes the row from the profile; until then a second press finds no button.
    receivePossibleButton->SetActive(false);
    // Called after the button is hidden: the popup's handler redraws the row through SetButtons,
    // and hiding it afterwards would undo that choice.
    if (OnReceiveMissionReward && mission)
        OnReceiveMissionReward(mission->missionId, iconPos);
}

void DailyMissionObject::SetGauge(int width) {
    if (!progressGaugeSprite)
        return;
    progressGaugeSprite->setWidth(width);
    progressGaugeSprite->node().SetActive(width > 0);
}

void DailyMissionObject::SetButtons(const UserDailyMission* record) {
    // No record counts as incomplete. With 3 required, 2 shows the incomplete button and 3 shows
    // collect until the reward is received.
    const bool complete = record && record->progressCount >= mission->require;
    const bool received = record && record->rewardReceived;
    SetActive(receiveImpossibleButton.get(), !complete);
    SetActive(receivePossibleButton.get(), complete && !received);
    SetActive(receivedButtion.get(), received);
}

void DailyMissionObject::SetReward(engine::Node* button, const Currency* reward) {
    if (!button || !reward)
        return;
    // Both buttons passed in by UpdateMission are searched by the same child paths; a missing icon
    // or amount node is skipped.
    if (auto* iconNode = button->Find(kIconPath)) {
        if (auto* icon = iconNode->GetComponent<engine::ui::Sprite>())
            icon->setSpriteName(std::string(Currency::GetCurrencyIconSpriteName(reward->type)));
    }
    if (auto* amountNode = button->Find(kAmountPath)) {
        if (auto* amount = amountNode->GetComponent<engine::ui::Label>())
            amount->setText(engine::FormatNumber(reward->amount, 0));
    }
}
