/*
 * Shows how far the player has come through a race's rounds, as a row of round markers and a
 * gauge. UpdateRaceInfo sets the resting picture and must come first, since it creates the marker
 * objects that the two animations look up. ShowNextOpen then fills the gauge and opens a round,
 * while ShowNotQualified marks the remaining rounds one after another. Both run as sequences over
 * several frames.
 */
#include "lobby/result_race_step_object.hpp"

#include <cmath>
#include <string>

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/math/math.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/sprite.hpp"
#include "game/race_info.hpp"
#include "services/sound_manager.hpp"

namespace {

constexpr int kRoundCount = 4;

// Four rounds have three gaps, so round 0 gives 0 and round 3 the full width. With a maximum of
// 100, round 1 gives 33 and round 2 gives 67.
int GaugeWidth(int roundIndex, int maxWidth) {
    return static_cast<int>(std::lround(roundIndex * maxWidth / 3.0));
}

void SetNumber(engine::Node* state, int number) {
    engine::Node* label = state ? state->Find("NumLabel") : nullptr;
    if (auto* text = label ? label->GetComponent<engine::ui::Label>() : nullptr)
        text->setText(std::to_string(number));
}

}  // namespace

void ResultRaceStepObject::RaceStepObject::Initialize() {
    if (initialized_)
        return;
    initialized_ = true;
    open = node().Find("Open");
    next = node().Find("Next");
    notOpen = node().Find("NotOpen");
    currentArrow = node().Find("TryangleSprite");
    notQualified = node().Find("NotQualifiedSprite");
}

// Resets the marker completely, including the not-qualified sign of an earlier result. The arrow
// needs both the current step and the finished state.
void ResultRaceStepObject::RaceStepObject::SetStep(RaceStep step, ResultRaceStepState state,
                                                   bool currentStep) {
    Initialize();
    const auto set = [](const engine::Ref<engine::Node>& node, bool active) {
        if (node)
            node->SetActive(active);
    };
    set(notQualified, false);
    set(open, state == ResultRaceStepState::FINISH);
    set(next, state == ResultRaceStepState::NEXT);
    set(notOpen, state == ResultRaceStepState::NOT_OPEN);
    set(currentArrow, currentStep && state == ResultRaceStepState::FINISH);
    // Steps count from 0 and labels from 1. All three state nodes get the number, so it is right
    // whichever one is visible.
    const int number = static_cast<int>(step) + 1;
    for (const auto* state_node : {&open, &next, &notOpen})
        SetNumber(state_node->get(), number);
}

void ResultRaceStepObject::RaceStepObject::ShowNotQualified() {
    // The node is found by Initialize, which SetStep calls; before that this does nothing.
    if (notQualified)
        notQualified->SetActive(true);
}

void ResultRaceStepObject::Initialize() {
    if (initialized_)
        return;
    initialized_ = true;
    // A missing node still adds an empty slot, so that an index in raceStepObjects remains the
    // round number. The guard above prevents adding the components twice.
    for (const auto& round : raceStepNodes)
        raceStepObjects.emplace_back(round ? &round->AddComponent<RaceStepObject>() : nullptr);
}

ResultRaceStepObject::RaceStepObject* ResultRaceStepObject::StepObject(int index) const {
    if (index < 0 || index >= static_cast<int>(raceStepObjects.size()))
        return nullptr;
    return raceStepObjects[index].get();
}

// The info must not be null, as its step is read at once. The current round counts as finished: at
// step 1, rounds 0 and 1 are finished and 2 and 3 are not open.
void ResultRaceStepObject::UpdateRaceInfo(std::shared_ptr<RaceInfo> info) {
    raceInfo = std::move(info);
    Initialize();
    const int current = static_cast<int>(raceInfo->raceStep);
    for (int i = 0; i < kRoundCount; ++i) {
        RaceStepObject* round = StepObject(i);
        if (!round)
            continue;
        if (i <= current)
            round->SetStep(static_cast<RaceStep>(i), ResultRaceStepState::FINISH, i == current);
        else
            round->SetStep(static_cast<RaceStep>(i), ResultRaceStepState::NOT_OPEN, false);
    }
    if (gaugeSprite)
        gaugeSprite->setWidth(GaugeWidth(current, gaugeMaxWidth));
}

void ResultRaceStepObject::ShowNextOpen(RaceStep openStep) {
    StartSequence(PlayNextOpen(openStep));
}

void ResultRaceStepObject::ShowNotQualified(RaceStep /*currentStep*/) {
    StartSequence(PlayNotQualified());
}

engine::Sequence ResultRaceStepObject::PlayNextOpen(RaceStep openStep) {
    const int open = static_cast<int>(openStep);
    const int target = GaugeWidth(open, gaugeMaxWidth);
    // Covers a share of the remaining way each frame, so the gauge slows towards the end. From 0
    // to 100 with a frame time of 0.125 s the share is 0.25, giving 25 and then 44. Without a
    // gauge the round opens at once.
    while (gaugeSprite && gaugeSprite->width() < target) {
        const float t = engine::Clamp01(2.0f * engine::Time::deltaTime());
        const float width =
            engine::Lerp(static_cast<float>(gaugeSprite->width()), static_cast<float>(target), t);
        // At least one unit a frame, so the gauge arrives even on a frame of no time.
        gaugeSprite->setWidth(
            std::max(gaugeSprite->width() + 1, static_cast<int>(std::ceil(width))));
        co_await engine::NextFrame();
    }
    // Sets the previous round again without its arrow, now that the next round is marked.
    if (RaceStepObject* done = StepObject(open - 1))
        done->SetStep(static_cast<RaceStep>(open - 1), ResultRaceStepState::FINISH, false);
    if (RaceStepObject* opened = StepObject(open))
        opened->SetStep(openStep, ResultRaceStepState::NEXT, false);
    SoundManager::Instance()->PlaySound("se_round_pass_success");
}

engine::Sequence ResultRaceStepObject::PlayNotQualified() {
    // Without race info this starts at the round count, so the loop does not run. At step 1 it
    // marks rounds 2 and 3, 0.3 s apart, each with its own sound.
    const int current = raceInfo ? static_cast<int>(raceInfo->raceStep) : kRoundCount;
    for (int i = current + 1; i < kRoundCount; ++i) {
        if (RaceStepObject* round = StepObject(i))
            round->ShowNotQualified();
        SoundManager::Instance()->PlaySound("se_round_pass_fail");
        co_await engine::Wait(0.3f);
    }
}
