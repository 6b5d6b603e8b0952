/*
 * Matches the settings popup to the game's state as it opens and carries out its button clicks.
 * Initialize asks the DebugMenu service whether the developer buttons show, and the sound handlers
 * set the sound, then the switch, then repack the grid. The developer clicks work directly on
 * GameManager or the saved store, and several end by loading "Ingame" again through UIManager's
 * fade.
 */
#include "ui/setting_popup.hpp"

#include "engine/core/date_time.hpp"
#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/core/random.hpp"
#include "engine/core/runtime.hpp"
#include "engine/store/key_value_store.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/label.hpp"
#include "game/game_manager.hpp"
#include "game/saved_state.hpp"
#include "ui/button_sound.hpp"
#include "ui/debug_menu.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/ui_manager.hpp"

namespace {

constexpr const char* kAutoShownKey = "auto_shown_daily_mission_dtm";
constexpr int kCheatUpgradeStep = 25;

// The change made before this call stays even when the scene has no fade node; then nothing is
// loaded.
void ReloadIngame() {
    UIManager::instance()->LoadSceneWithTransition("Ingame");
}

}  // namespace

void SettingPopup::Initialize() {
    const auto* debug = runtime().service<DebugMenu>();
    const bool shown = debug != nullptr && debug->shown;
    // An unset reference is skipped, so a layout may leave out some of these nodes.
    for (const engine::Ref<engine::Node>* button :
         {&nextRaceButton, &moneyButton, &resetDataButton, &changeTimeZoneButton,
          &increaseAttendanceDayButton, &cheatUpgradeButton, &autoLandingBoostButton,
          &developerPanel}) {
        if (engine::Node* node = button->get())
            node->SetActive(shown);
    }
    if (shown)
        ShowAutoLandingBoostLabel();
    soundSwitch.Show(SoundIsOn());
    Repack();
}

void SettingPopup::Repack() {
    if (engine::ui::Grid* grid = buttonGrid.get())
        grid->Reposition();
}

void SettingPopup::OnClickSoundOff() {
    SetSoundOn(false);
    soundSwitch.Show(false);
    Repack();
}

void SettingPopup::OnClickSoundOn() {
    SetSoundOn(true);
    soundSwitch.Show(true);
    Repack();
    // Played after SetSoundOn, while effects are on again; the off handler plays nothing.
    PlayButtonSound();
}

void SettingPopup::OnClickResetData() {
    PlayButtonSound();
    RedDotNotifier::instance()->ClearAllNotification();
    engine::KeyValueStore& store = SavedStore();
    // The emptied store is flushed before InitializeData sets up the new game, and the reload
    // comes last so the scene starts from that data.
    store.DeleteAll();
    store.Flush();
    GameManager::instance()->InitializeData();
    ReloadIngame();
}

void SettingPopup::OnClickNextRaceStep() {
    PlayButtonSound();
    GameManager::instance()->UpdateNextRace();
    ReloadIngame();
}

void SettingPopup::OnClickCheatMoney() {
    PlayButtonSound();
    GameManager& game = *GameManager::instance();
    game.IncreaseCurrency(CurrencyType::DIAMOND, 1000);
    game.IncreaseCurrency(CurrencyType::COIN, 100000);
}

void SettingPopup::OnClickChangeLightTimeZone() {
    PlayButtonSound();
    GameManager& game = *GameManager::instance();
    RaceInfo* race = game.raceInfo.get();
    if (race == nullptr || race->raceData == nullptr || race->raceData->lightTimeZones.empty())
        return;
    const auto& zones = race->raceData->lightTimeZones;
    // The pick indexes `zones` directly, so the upper bound must be exclusive: three zones give 0,
    // 1 or 2. The current zone is not left out, so a click can choose it again.
    const int pick = runtime().random().NextInt(0, static_cast<int>(zones.size()));
    game.SetLightTimeZone(zones[static_cast<std::size_t>(pick)]);
    ReloadIngame();
}

void SettingPopup::OnClickIncreaseAttendanceDay() {
    engine::KeyValueStore& store = SavedStore();
    const auto text = store.FindString(kAutoShownKey);
    const auto shown = text ? engine::DateTime::Parse(*text) : std::nullopt;
    // No saved day, or text that does not parse, leaves the store untouched and skips the reload.
    if (!shown)
        return;
    // Clicks add up: a saved 10th becomes the 9th, then the 8th.
    store.SetString(kAutoShownKey, shown->AddDays(-1).ToString());
    ReloadIngame();
}

void SettingPopup::OnClickCheatUpgrade() {
    PlayButtonSound();
    GameManager& game = *GameManager::instance();
    game.RaiseAllUpgrades(kCheatUpgradeStep);
}

void SettingPopup::OnClickToggleAutoLandingBoost() {
    GameManager& game = *GameManager::instance();
    game.autoLandingBoost = !game.autoLandingBoost;
    ShowAutoLandingBoostLabel();
}

// Does nothing when the button, its "Label" child or the label component is absent.
void SettingPopup::ShowAutoLandingBoostLabel() {
    engine::Node* button = autoLandingBoostButton.get();
    engine::Node* child = button ? button->Find("Label") : nullptr;
    if (auto* label = child ? child->GetComponent<engine::ui::Label>() : nullptr)
        label->setText(engine::Format(kAutoLandingBoostText,
                                      GameManager::instance()->autoLandingBoost ? "ON" : "OFF"));
}
