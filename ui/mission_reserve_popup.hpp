#pragma once

#include <memory>

#include "game/race_records.hpp"
#include "ui/popup_base.hpp"

/// The daily mission popup ("DailyMissionPopup") as the race end sees it. The daily screens sit
/// above the race, so the race view reaches the popup through this base:
///
///     auto* popup = UIManager::instance()->ShowPopup<MissionReservePopup>("DailyMissionPopup");
///     if (popup)
///         popup->ShowWithReserve(raceActionHistory).SetCloseAction(showResultView);
///
/// A null result means the scene has no such popup; the race then goes straight on.
class MissionReservePopup : public PopupBase {
  public:
    /// Called right after `ShowPopup`: shows the missions as they were before the race, counts
    /// the race into them (a first place also as a won race, and as a won final in the final;
    /// a retired race counts no win) and animates the progress it added. Returns the popup,
    /// whose close action the caller sets. Null counts nothing.
    virtual MissionReservePopup& ShowWithReserve(
        std::shared_ptr<const RaceActionHistory> raceActionHistory) = 0;
};
