/*
 * Builds the settings popup as a tree of nodes and hands its widgets to two components on the
 * popup's node. SettingPopup gets the sound switch and the developer buttons, DesktopSettingRows
 * the volume, fullscreen, frame-rate, vsync and FPS controls. The row helpers lay down a strip and
 * a name, add the control on the right, store a reference to it in the component and bind its
 * click to one of that component's handlers. Each component is therefore added before the rows
 * that point at it. The finished tree is left inactive.
 */
#include "content/scenes/setting_popup_layout.hpp"

#include <functional>
#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/ui_parts.hpp"
#include "content/scenes/utility_popups_layout.hpp"
#include "engine/ui/grid.hpp"
#include "lobby/screen_call.hpp"
#include "ui/desktop_setting_rows.hpp"
#include "ui/screen_names.hpp"
#include "ui/setting_popup.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using namespace ui_parts;
using namespace daily_parts;

const Color kText = Color::Rgb8(27, 38, 68);
const Color kFill = Color::Rgb8(63, 194, 74);

// The window: 600 wide (a 600 x 700 screen shows 617 units), its top edge clear of the header
// (84 tall) and its title bar; rows 48 apart. The developer card hangs below it.
constexpr float kWidth = 600.0f;
// Height of the window's top edge above the popup node's origin. BuildSettingPopup turns it into
// the window's centre: 236 - 402 / 2 = 35.
constexpr float kTop = 236.0f;
constexpr float kRowStep = 48.0f;
// Has to match the rows that BuildSettingPopup adds, numbered 0 to 6: it sizes the window but
// creates nothing.
constexpr int kRows = 7;
constexpr float kTitleRoom = 52.0f;
// 52 + 7 * 48 + 14 = 402, the last 14 being spare room under the bottom row. The developer card
// hangs from this height, so one more row moves it down by 48.
constexpr float kHeight = kTitleRoom + kRows * kRowStep + 14.0f;
constexpr float kControlX = 150.0f;  // centre of the controls column
constexpr float kDeveloperStep = 48.0f;
// Three lines of buttons: 3 * 48 + 24 = 168. At three buttons a line this holds nine; a tenth
// needs a fourth line here.
constexpr float kDeveloperHeight = 3 * kDeveloperStep + 24.0f;

// Centre of a row, measured from the window's centre with up as positive. Row 0 gives 201 - 52 -
// 24 = 125, row 6 gives -163.
float RowY(int row) {
    return 0.5f * kHeight - kTitleRoom - (static_cast<float>(row) + 0.5f) * kRowStep;
}

/// A row's pale strip and its name; the control goes on the right.
engine::Node& AddRow(engine::Node& rows, const std::string& name, const std::string& title,
                     int row) {
    engine::Node& node = AddNode(rows, name, {0.0f, RowY(row)});
    AddSprite(node, "Strip", "panel_card", {kWidth - 40.0f, kRowStep - 6.0f}, 2, {}, true);
    // The left pivot makes x the text's left end: it starts at -260 and its box ends at -30, just
    // before the volume value's box at -28.
    AddLabel(node, "Name", title, {230.0f, 36.0f}, 3,
             {24, true, kText, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
             {-kWidth * 0.5f + 40.0f, 0.0f});
    return node;
}

/// A small square button with a big sign on it.
void AddStepButton(engine::Node& row, const std::string& name, const char* sprite,
                   const std::string& sign, float x, std::function<void()> onClick) {
    engine::Node& button =
        AddTextButton(row, name, sprite, sign, {42.0f, 40.0f}, {x, 0.0f}, std::move(onClick));
    // The label is found by the name AddTextButton gives it and used without a null test, so that
    // name has to stay "Label".
    button.Find("Label")->GetComponent<engine::ui::Label>()->setFontSize(30);
}

/// [-] bar [+] with the value in per cent before them.
void AddVolumeRow(engine::Node& rows, DesktopSettingRows& settings, const std::string& name,
                  const std::string& title, int row, engine::Ref<engine::ui::Sprite>& bar,
                  engine::Ref<engine::ui::Label>& value, void (DesktopSettingRows::*down)(),
                  void (DesktopSettingRows::*up)()) {
    // `bar` and `value` refer to the component's own fields. Assigning them below is how
    // DesktopSettingRows gets hold of the widgets of this row.
    engine::Node& node = AddRow(rows, name, title, row);
    // The right pivot fixes the text's right end at 42, so a longer value grows to the left and
    // keeps clear of the minus button, which starts at 47.
    value = &AddLabel(node, "Value", "100%", {70.0f, 32.0f}, 3,
                      {22, true, kText, engine::ui::TextAlignment::Right, engine::ui::Pivot::Right},
                      {kControlX - 108.0f, 0.0f});
    AddStepButton(node, "DownButton", "button_orange", "-", kControlX - 82.0f,
                  ScreenCall(settings, down));
    AddSprite(node, "Track", "bar_bg", {104.0f, 24.0f}, 3, {kControlX, 0.0f}, true);
    // Leaves 6 units of the 104 x 24 track visible on each side. The Filled type can show a level
    // as a part of the sprite while its size stays 92 x 12.
    auto& fill = AddSprite(node, "Fill", "white", {92.0f, 12.0f}, 4, {kControlX, 0.0f});
    fill.setType(engine::ui::SpriteType::Filled);
    fill.setFillDirection(engine::ui::FillDirection::Horizontal);
    fill.setColor(kFill);
    bar = &fill;
    AddStepButton(node, "UpButton", "button_green", "+", kControlX + 82.0f,
                  ScreenCall(settings, up));
}

/// An on/off switch; the sprite's art shows the state.
void AddToggleRow(engine::Node& rows, DesktopSettingRows& settings, const std::string& name,
                  const std::string& title, int row, engine::Ref<engine::ui::Sprite>& toggle,
                  void (DesktopSettingRows::*handler)()) {
    engine::Node& node = AddRow(rows, name, title, row);
    auto& sprite = AddSprite(node, "Button", "toggle_off", {76.0f, 38.0f}, 4, {kControlX, 0.0f});
    MakeButton(sprite.node(), {76.0f, 38.0f}, ScreenCall(settings, handler));
    toggle = &sprite;
}

void AddDeveloperButtons(engine::Node& window, SettingPopup& popup) {
    // The card's top edge, 4 units under the window: -201 - 4 = -205. With a height of 168 its
    // centre comes to -289.
    const float top = -0.5f * kHeight - 4.0f;
    engine::Node& card = AddNode(window, "DeveloperPanel", {0.0f, top - 0.5f * kDeveloperHeight});
    AddSprite(card, "Card", "panel_card_dark", {kWidth - 16.0f, kDeveloperHeight}, 1, {}, true);
    // This node holds just the card's sprite. The buttons hang from the sibling node "Developer",
    // so hiding one of the two leaves the other as it is.
    popup.developerPanel = &card;

    engine::Node& developer = AddNode(window, "Developer", {0.0f, top - 14.0f});
    auto& grid = developer.AddComponent<engine::ui::Grid>();
    grid.cellWidth = 186.0f;
    grid.cellHeight = kDeveloperStep;
    // The seven buttons fall into lines of 3, 3 and 1. Three cells of 186 take 558 units, inside
    // the card's 584.
    grid.maxPerLine = 3;
    grid.pivot = engine::ui::Pivot::Top;
    popup.buttonGrid = &grid;
    // Each entry names a click handler and the popup field that keeps the button, both as pointers
    // to members, so one loop can bind the first and fill the second. A new button needs an entry
    // here and a field in SettingPopup.
    const struct {
        const char* name;
        const char* text;
        void (SettingPopup::*handler)();
        engine::Ref<engine::Node> SettingPopup::*field;
    } buttons[] = {
        {"NextRaceButton", "Next round", &SettingPopup::OnClickNextRaceStep,
         &SettingPopup::nextRaceButton},
        {"MoneyButton", "Money", &SettingPopup::OnClickCheatMoney, &SettingPopup::moneyButton},
        {"ResetDataButton", "Reset data", &SettingPopup::OnClickResetData,
         &SettingPopup::resetDataButton},
        {"ChangeTimeZoneButton", "Lighting", &SettingPopup::OnClickChangeLightTimeZone,
         &SettingPopup::changeTimeZoneButton},
        {"IncreaseAttendanceDayButton", "Attendance day",
         &SettingPopup::OnClickIncreaseAttendanceDay, &SettingPopup::increaseAttendanceDayButton},
        {"CheatUpgradeButton", "Upgrades +25", &SettingPopup::OnClickCheatUpgrade,
         &SettingPopup::cheatUpgradeButton},
        {"AutoLandingBoostButton", "AutoLandingBoost:OFF",
         &SettingPopup::OnClickToggleAutoLandingBoost, &SettingPopup::autoLandingBoostButton},
    };
    for (const auto& button : buttons) {
        popup.*button.field =
            &AddTextButton(developer, button.name, "button_purple", button.text, {180.0f, 42.0f},
                           {}, ScreenCall(popup, button.handler));
    }
}

}  // namespace

void BuildSettingPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::Setting.c_str());
    auto& popup = node.AddComponent<SettingPopup>();
    popup.topHeaderUI = true;
    engine::Node& window = AddWindow(node, "SETTINGS", {kWidth, kHeight});
    window.setLocalPosition({0.0f, kTop - 0.5f * kHeight, 0.0f});
    AddCloseButton(window, {0.5f * kWidth - 32.0f, 0.5f * kHeight - 8.0f},
                   ScreenCall<SettingPopup, PopupBase>(popup, &PopupBase::OnClickClose));

    engine::Node& rows = AddNode(window, "Rows");
    auto& settings = node.AddComponent<DesktopSettingRows>();
    AddRow(rows, "Sound", "SOUND", 0);
    // The switch goes under the window rather than under "Rows", which gives the paths
    // "Window/SoundOn" and "Window/SoundOff". "Rows" has no offset of its own, so RowY(0) still
    // lines it up with the "SOUND" strip.
    AddSoundSwitch(window, popup.soundSwitch, ScreenCall(popup, &SettingPopup::OnClickSoundOff),
                   ScreenCall(popup, &SettingPopup::OnClickSoundOn), {kControlX, RowY(0)},
                   {204.0f, 40.0f});
    AddVolumeRow(rows, settings, "Music", "MUSIC", 1, settings.musicBar, settings.musicValue,
                 &DesktopSettingRows::OnClickMusicDown, &DesktopSettingRows::OnClickMusicUp);
    AddVolumeRow(rows, settings, "Effects", "EFFECTS", 2, settings.effectsBar,
                 settings.effectsValue, &DesktopSettingRows::OnClickEffectsDown,
                 &DesktopSettingRows::OnClickEffectsUp);
    AddToggleRow(rows, settings, "Fullscreen", "FULLSCREEN", 3, settings.fullscreenToggle,
                 &DesktopSettingRows::OnClickFullscreen);
    engine::Node& frameCap = AddRow(rows, "FrameCap", "FRAME RATE", 4);
    engine::Node& capButton = AddTextButton(
        frameCap, "Button", "button_blue", "60 FPS", {204.0f, 40.0f}, {kControlX, 0.0f},
        ScreenCall(settings, &DesktopSettingRows::OnClickFrameCap));
    settings.frameCapLabel = capButton.Find("Label")->GetComponent<engine::ui::Label>();
    settings.frameCapLabel->setFontSize(22);
    AddToggleRow(rows, settings, "Vsync", "VSYNC", 5, settings.vsyncToggle,
                 &DesktopSettingRows::OnClickVsync);
    AddToggleRow(rows, settings, "ShowFps", "SHOW FPS", 6, settings.fpsToggle,
                 &DesktopSettingRows::OnClickShowFps);

    AddDeveloperButtons(window, popup);
    node.SetActive(false);
}

}  // namespace content
