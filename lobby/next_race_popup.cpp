/*
 * Plays a timed hand-over between two race panels and then loads the "Ingame" scene. Show fills
 * both panels, InitNodes hides their parts, and the PlayChangeRace sequence reveals them step by
 * step until the OK button appears. A click on that button starts GoToRaceView, which does the
 * loading.
 */
#include "lobby/next_race_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/tweens.hpp"
#include "game/race_info.hpp"
#include "lobby/race_object.hpp"
#include "ui/button_sound.hpp"
#include "ui/ui_manager.hpp"

namespace {

engine::Node* Title(RaceObject* race) {
    return race ? race->node().Find("TitleLabel") : nullptr;
}

engine::Node* Logo(RaceObject* race) {
    return race && race->logoSprite ? &race->logoSprite->node() : nullptr;
}

// Null for an index past the end as well: the second loop of PlayChangeRace asks the current panel
// with the next panel's indices.
engine::Node* Entry(RaceObject* race, std::size_t i) {
    if (!race || i >= race->raceStepObjects.size() || !race->raceStepObjects[i])
        return nullptr;
    return &race->raceStepObjects[i]->node();
}

std::size_t EntryCount(RaceObject* race) {
    return race ? race->raceStepObjects.size() : 0;
}

// Rewinds before playing, so a tween that has already run starts again from its first frame.
void Replay(engine::ui::Tweener* tween) {
    if (!tween)
        return;
    tween->ResetToBeginning();
    tween->PlayForward();
}

}  // namespace

NextRacePopup& NextRacePopup::Show(const std::shared_ptr<RaceInfo>& currentRaceInfo,
                                   const std::shared_ptr<RaceInfo>& nextRaceInfo) {
    if (currentRaceObject && currentRaceInfo)
        currentRaceObject->UpdateUI(*currentRaceInfo, RaceStepState::FINISH);
    if (nextRaceObject && nextRaceInfo)
        nextRaceObject->UpdateUI(*nextRaceInfo, RaceStepState::NOT_OPEN);
    // Runs before the base class shows the popup, so parts left on by an earlier showing are not
    // visible at the start.
    InitNodes();
    PopupBase::Show();
    // A second Show during the animation would otherwise leave two sequences switching the same
    // nodes.
    StopSequence(changeRaceSequence_);
    changeRaceSequence_ = StartSequence(PlayChangeRace());
    return *this;
}

void NextRacePopup::InitNodes() {
    if (engine::Node* bg = node().Find("BgSprite")) {
        if (auto* tween = bg->GetComponent<engine::ui::TweenAlpha>())
            tween->ResetToBeginning();
    }
    SetActive(clearStamp.get(), false);
    for (RaceObject* race : {currentRaceObject.get(), nextRaceObject.get()}) {
        if (!race)
            continue;
        race->node().SetActive(true);
        SetActive(Logo(race), false);
        SetActive(Title(race), false);
        for (std::size_t i = 0; i < EntryCount(race); ++i)
            SetActive(Entry(race, i), false);
    }
    SetActive(closeButton.get(), false);
}

// The fixed waits add up to 4.65 s, and each round of either panel adds 0.5 s, so four and four
// give 8.65 s.
engine::Sequence NextRacePopup::PlayChangeRace() {
    RaceObject* current = currentRaceObject.get();
    RaceObject* next = nextRaceObject.get();
    SetActive(Title(current), true);
    co_await engine::Wait(0.5f);
    SetActive(Logo(current), true);
    for (std::size_t i = 0; i < EntryCount(current); ++i) {
        co_await engine::Wait(0.5f);
        SetActive(Entry(current, i), true);
    }
    co_await engine::Wait(1.5f);
    SetActive(clearStamp.get(), true);
    co_await engine::Wait(1.5f);
    SetActive(Title(current), false);
    SetActive(Title(next), true);
    // The old logo gets 0.15 s of its scale tween before the next logo replaces it.
    if (engine::Node* logo = Logo(current))
        Replay(logo->GetComponent<engine::ui::TweenScale>());
    co_await engine::Wait(0.15f);
    SetActive(Logo(current), false);
    SetActive(Title(current), false);
    SetActive(Logo(next), true);
    for (std::size_t i = 0; i < EntryCount(next); ++i) {
        co_await engine::Wait(0.5f);
        SetActive(Entry(current, i), false);
        SetActive(Entry(next, i), true);
    }
    // Also takes away old rounds beyond the next panel's count, which the loop above does not
    // reach.
    if (current)
        current->node().SetActive(false);
    co_await engine::Wait(1.0f);
    SetActive(closeButton.get(), true);
}

void NextRacePopup::OnClickOk() {
    // The button's visibility doubles as the lock: it is hidden on the first click, so a second
    // click cannot start another load.
    if (!closeButton || !closeButton->activeSelf())
        return;
    PlayButtonSound();
    closeButton->SetActive(false);
    if (engine::Node* bg = node().Find("BgSprite"))
        Replay(bg->GetComponent<engine::ui::TweenAlpha>());
    StartSequence(GoToRaceView());
}

engine::Sequence NextRacePopup::GoToRaceView() {
    if (RaceObject* next = nextRaceObject.get())
        Replay(next->node().GetComponent<engine::ui::Tweener>());
    co_await engine::Wait(1.0f);
    UIManager::instance()->LoadSceneWithTransition("Ingame");
}
