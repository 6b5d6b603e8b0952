// The race view's back key and its answer to the window losing focus.
#include "engine/core/time.hpp"
#include "game/game_manager.hpp"
#include "race/ingame_view.hpp"
#include "services/sound_manager.hpp"
#include "ui/pause_popup.hpp"
#include "ui/ui_manager.hpp"
#include "vehicle/custom_car_audio.hpp"

void IngameView::OnRaceBackKey() {
    PopupBase* popup = UIManager::instance()->currentPopup.get();
    if (popup == nullptr) {
        OnClickPause();
        return;
    }
    // The pause closes and the race resumes through its onClose; a tutorial must stay up for
    // its 3 s and the mission popup hands on to the result, so the back key leaves them alone.
    if (dynamic_cast<PausePopup*>(popup) != nullptr)
        popup->OnClickClose();
}

void IngameView::OnApplicationPause(bool paused) {
    SoundManager* sound = SoundManager::Instance();
    RaceStatus& race = status();
    if (!paused) {
        if (race.IsPaused() && race.pausedBy() == PauseCause::Focus &&
            race.Resume(PauseCause::Focus))
            engine::Time::setTimeScale(focusHeldTimeScale_);
        if (sound->BgmOn())
            sound->ResumeBGM();
        return;
    }
    sound->PauseBGM();
    if (CustomCarAudio::HasInstance())
        CustomCarAudio::Instance()->StopSound();
    // The pause popup holds the race already; a race left or not begun has nothing to hold.
    if (race.IsPaused() || race.IsLeft())
        return;
    if (UIManager::instance()->currentPopup.get() == nullptr && !ended()) {
        OnClickPause();
        return;
    }
    // A popup stays as it is (a tutorial already stored as shown would be lost for good).
    if (!race.Pause(PauseCause::Focus))
        return;
    focusHeldTimeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
}
