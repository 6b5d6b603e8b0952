#pragma once

#include "engine/core/object.hpp"
#include "ui/popup_base.hpp"
#include "ui/sound_switch.hpp"

namespace engine::ui {
class Grid;
}

/// "SettingPopup", opened from the header: the sound switch (the desktop's own rows beside it
/// are DesktopSettingRows), and seven developer buttons that only a game started with
/// --debug-menu shows (`DebugMenu`).
class SettingPopup final : public PopupBase {
  public:
    /// The label of the automatic landing boost button, "AutoLandingBoost:ON" or ":OFF".
    static constexpr const char* kAutoLandingBoostText = "AutoLandingBoost:{0}";

    SoundSwitch soundSwitch;
    engine::Ref<engine::Node> nextRaceButton;
    engine::Ref<engine::Node> moneyButton;
    engine::Ref<engine::Node> resetDataButton;
    engine::Ref<engine::Node> changeTimeZoneButton;
    engine::Ref<engine::Node> increaseAttendanceDayButton;
    engine::Ref<engine::Node> cheatUpgradeButton;
    engine::Ref<engine::Node> autoLandingBoostButton;  ///< has a child "Label"
    engine::Ref<engine::ui::Grid> buttonGrid;
    engine::Ref<engine::Node> developerPanel;  ///< the card behind the developer buttons

    /// Each opening: the developer buttons hidden (shown under --debug-menu), the switch as the
    /// sound is, the grid re-packed.
    void Initialize() override;
    void OnClickSoundOff();
    void OnClickSoundOn();

    /// Deletes every saved key and starts from a new game's data.
    void OnClickResetData();
    /// The next round of the grand prix (after a final, a new grand prix).
    void OnClickNextRaceStep();
    /// 1,000 diamonds and 100,000 coins.
    void OnClickCheatMoney();
    /// Another of the event's lightings, chosen at random, for the grand prix.
    void OnClickChangeLightTimeZone();
    /// Moves the lobby's last shown day one day back, so it counts a new attendance day.
    void OnClickIncreaseAttendanceDay();
    /// Each upgrade 25 levels up, capped at its maximum.
    void OnClickCheatUpgrade();
    void OnClickToggleAutoLandingBoost();

  private:
    void Repack();
    void ShowAutoLandingBoostLabel();
};
