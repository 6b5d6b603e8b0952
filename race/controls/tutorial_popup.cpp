/*
 * Shows one tutorial page and remembers which tutorials have run. RaceTutorials::Load must come
 * before the first trigger, since the flags start as false, meaning nothing is pending. A trigger
 * then opens the popup, freezes the game time and stores the flag; closing the popup starts the
 * time again.
 */
#include "race/controls/tutorial_popup.hpp"

#include "engine/core/node.hpp"
#include "engine/core/time.hpp"
#include "engine/store/key_value_store.hpp"
#include "game/saved_state.hpp"
#include "ui/ui_manager.hpp"

namespace {

// The order must match the values of TutorialType, which index this list.
constexpr const char* kPages[] = {"CORNER", "BOOST", "LANDING"};

}  // namespace

TutorialPopup& TutorialPopup::Show(TutorialType type) {
    const int page = static_cast<int>(type);
    if (page >= 0 && page < 3) {
        for (int i = 0; i < 3; ++i) {
            if (engine::Node* child = node().Find(kPages[i]))
                child->SetActive(i == page);
        }
    }
    // Starts the wait afresh, so a popup shown again is locked for the full time too.
    showTime = 0.0f;
    if (tapToPlayLabel)
        tapToPlayLabel->node().SetActive(false);
    return *this;
}

void TutorialPopup::Update() {
    // Real time: the game time is frozen while a tutorial shows.
    if (showTime < kMinShowTime) {
        showTime += engine::Time::unscaledDeltaTime();
        return;
    }
    if (tapToPlayLabel && !tapToPlayLabel->node().activeSelf())
        tapToPlayLabel->node().SetActive(true);
}

void TutorialPopup::OnClickCloseTutorial() {
    if (closable())
        OnClickClose();
}

const char* RaceTutorials::Key(TutorialPopup::TutorialType type) {
    switch (type) {
        case TutorialPopup::TutorialType::CORNER:
            return "tutorial_corner";
        case TutorialPopup::TutorialType::BOOST:
            return "tutorial_boost";
        case TutorialPopup::TutorialType::LANDING:
            return "tutorial_landing";
    }
    return "";
}

bool& RaceTutorials::Flag(TutorialPopup::TutorialType type) {
    switch (type) {
        case TutorialPopup::TutorialType::BOOST:
            return tutorial_Boost;
        case TutorialPopup::TutorialType::LANDING:
            return tutorial_Landing;
        case TutorialPopup::TutorialType::CORNER:
            break;
    }
    // CORNER leaves the switch to end here, which gives every path a flag to refer to.
    return tutorial_Corner;
}

void RaceTutorials::Load() {
    const engine::KeyValueStore& store = SavedStore();
    // The stored meaning is inverted: 0 is not yet shown, so the flag becomes true.
    for (const auto type : {TutorialPopup::TutorialType::CORNER, TutorialPopup::TutorialType::BOOST,
                            TutorialPopup::TutorialType::LANDING})
        Flag(type) = store.GetInt(Key(type)) == 0;
}

bool RaceTutorials::Pending(TutorialPopup::TutorialType type) const {
    // The cast lets a const method share Flag's lookup; the flag is only read.
    return const_cast<RaceTutorials*>(this)->Flag(type);
}

bool RaceTutorials::OnTutorialTriggered(TutorialPopup::TutorialType type) {
    if (!Flag(type))
        return false;
    auto* popup = UIManager::instance()->ShowPopup<TutorialPopup>(Popups::Tutorial);
    if (popup != nullptr) {
        popup->Show(type);
        // Time stops only when a popup opened, because its close action is what sets the scale
        // back to 1.
        popup->SetCloseAction([] { engine::Time::setTimeScale(1.0f); });
        engine::Time::setTimeScale(0.0f);
    }
    Flag(type) = false;
    SavedStore().SetInt(Key(type), 1);
    return popup != nullptr;
}
