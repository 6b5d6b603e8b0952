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
    if (!paused) {
        if (focusFrozenTimeScale_ >= 0.0f)
            engine::Time::setTimeScale(focusFrozenTimeScale_);
        focusFrozenTimeScale_ = -1.0f;
        if (sound->BgmOn())
            sound->ResumeBGM();
        return;
    }
    sound->PauseBGM();
    if (UIManager::instance()->currentPopup.get() == nullptr && !ended()) {
        OnClickPause();
        return;
    }
    // A popup stays as it is (a tutorial already stored as shown would be lost for good).
    if (focusFrozenTimeScale_ < 0.0f)
        focusFrozenTimeScale_ = engine::Time::timeScale();
    engine::Time::setTimeScale(0.0f);
    if (CustomCarAudio::HasInstance())
        CustomCarAudio::Instance()->StopSound();
}
