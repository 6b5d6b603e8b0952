/*
 * Builds the pause, quit, review and advertisement popups and calls the builder of the settings
 * popup, each as a hidden node under the popup root. Each builder here follows the same path:
 * create the popup node, attach its component, add a window, then fill it with controls whose
 * clicks are bound to that component's methods. Components that switch between parts of their
 * window receive pointers to those nodes during the build. The sound switch is built by a function
 * of its own that works in any window.
 */
#include "content/scenes/utility_popups_layout.hpp"

#include <algorithm>
#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/setting_popup_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "lobby/screen_call.hpp"
#include "ui/app_review_popup.hpp"
#include "ui/dummy_ads_popup.hpp"
#include "ui/menu_focus.hpp"
#include "ui/pause_popup.hpp"
#include "ui/quit_popup.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using namespace ui_parts;
using namespace daily_parts;

constexpr Vector2 kWideButton{300.0f, 76.0f};

engine::ui::Label& AddText(engine::Node& window, const std::string& text, Vector2 position,
                           Vector2 size = {480.0f, 120.0f}) {
    auto& label = AddLabel(window, "Text", text, size, 4, {30, false, kCardInk}, position);
    // Overrides the single-line setting of AddLabel so that longer messages wrap within `size`.
    label.setMultiLine(true);
    return label;
}

}  // namespace

void AddSoundSwitch(engine::Node& window, SoundSwitch& soundSwitch, std::function<void()> turnOff,
                    std::function<void()> turnOn, Vector2 position, Vector2 size) {
    // All parts scale from the button's size. For 300 x 76 the icon is about 44 across and centred
    // at x = -110, which leaves 18 units between it and the left edge.
    const float iconSize = size.y * 0.58f;
    const Vector2 iconAt{-0.5f * size.x + 0.5f * iconSize + 18.0f, 0.0f};
    // The text fills the room between the icon and the button's right edge.
    const float textLeft = iconAt.x + 0.5f * iconSize + 4.0f;
    // With the same 300 x 76 button the text runs from about -84 to 140, so its box is 224 wide
    // and centred at x = 28.
    const float textRight = 0.5f * size.x - 10.0f;
    const Vector2 textSize{textRight - textLeft, size.y * 0.52f};
    const Vector2 textAt{0.5f * (textLeft + textRight), 2.0f};
    // Half the height caps the font on low buttons: a height of 40 gives 20, while 52 or more
    // gives the full 26.
    const int fontSize = std::min(26, static_cast<int>(size.y * 0.5f));
    // The button shows the present state and its click does the opposite, so "SOUND ON" runs
    // `turnOff`. Its own caption is empty because the State label, placed beside the icon, carries
    // the text.
    engine::Node& on =
        AddTextButton(window, "SoundOn", "button_green", "", size, position, std::move(turnOff));
    AddSprite(on, "Icon", "icon_sound_on", {iconSize, iconSize}, 6, iconAt);
    AddInkRim(AddLabel(on, "State", "SOUND ON", textSize, 6, {fontSize, true}, textAt));
    // Takes the same place and size as the other button. Neither is hidden here, so whoever uses
    // `soundSwitch` has to leave just one of them showing.
    engine::Node& off =
        AddTextButton(window, "SoundOff", "button_gray", "", size, position, std::move(turnOn));
    AddSprite(off, "Icon", "icon_sound_off", {iconSize, iconSize}, 6, iconAt);
    AddInkRim(AddLabel(off, "State", "SOUND OFF", textSize, 6, {fontSize, true}, textAt));
    // The switch keeps plain pointers, so both nodes have to outlive its use of them.
    soundSwitch.soundOn = &on;
    soundSwitch.soundOff = &off;
}

namespace {

void BuildPausePopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::Pause.c_str());
    auto& popup = node.AddComponent<PausePopup>();
    engine::Node& window = AddWindow(node, "PAUSED", {520.0f, 470.0f});
    // OnClickClose is a member of PopupBase, not of PausePopup, so both types are named
    // explicitly. The three buttons stand 90 apart and are 76 high, which leaves gaps of 14.
    AddTextButton(window, "ResumeButton", "button_green", "RESUME", kWideButton, {0.0f, 120.0f},
                  ScreenCall<PausePopup, PopupBase>(popup, &PopupBase::OnClickClose));
    AddTextButton(window, "RestartButton", "button_orange", "RESTART", kWideButton, {0.0f, 30.0f},
                  ScreenCall(popup, &PausePopup::OnClickRestart));
    AddTextButton(window, "MainButton", "button_blue", "LEAVE RACE", kWideButton, {0.0f, -60.0f},
                  ScreenCall(popup, &PausePopup::OnClickMain));
    AddSoundSwitch(window, popup.soundSwitch, ScreenCall(popup, &PausePopup::OnClickSoundOff),
                   ScreenCall(popup, &PausePopup::OnClickSoundOn), {0.0f, -160.0f});
    // Hidden last, once the whole window has been built.
    node.SetActive(false);
}

void BuildQuitPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::Quit.c_str());
    auto& popup = node.AddComponent<QuitPopup>();
    engine::Node& window = AddWindow(node, "QUIT", {520.0f, 320.0f});
    AddText(window, "Leave Apex Sprint?", {0.0f, 40.0f}, {460.0f, 60.0f});
    // The two buttons are 220 wide and centred at -120 and 120, which leaves a gap of 20 between
    // them.
    AddTextButton(window, "QuitButton", "button_red", "QUIT", {220.0f, 76.0f}, {-120.0f, -80.0f},
                  ScreenCall(popup, &QuitPopup::OnClickQuit));
    AddTextButton(window, "StayButton", "button_green", "KEEP PLAYING", {220.0f, 76.0f},
                  {120.0f, -80.0f},
                  ScreenCall<QuitPopup, PopupBase>(popup, &PopupBase::OnClickClose))
        .AddComponent<FocusDefault>();
    // The offset is 24 units in from the top right corner of the 520 x 320 window, whose half size
    // is 260 x 160. It runs the same close call as KEEP PLAYING.
    AddCloseButton(window, {236.0f, 136.0f},
                   ScreenCall<QuitPopup, PopupBase>(popup, &PopupBase::OnClickClose));
    node.SetActive(false);
}

void BuildAppReviewPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::AppReview.c_str());
    auto& popup = node.AddComponent<AppReviewPopup>();
    engine::Node& window = AddWindow(node, "ENJOYING THE RACE?", {560.0f, 420.0f});
    AddSprite(window, "Stars", "icon_star", {90.0f, 90.0f}, 4, {0.0f, 110.0f});
    AddText(window, "A rating in the store helps a lot.", {0.0f, 30.0f}, {480.0f, 60.0f});
    AddPulse(AddTextButton(window, "RateButton", "button_green", "RATE NOW", kWideButton,
                           {0.0f, -50.0f}, ScreenCall(popup, &AppReviewPopup::OnClickPlayStore)));
    // The two ways to decline go to separate handlers, so the popup can tell a postponement from a
    // refusal. They are smaller than the rating button and sit side by side below it.
    AddTextButton(window, "LaterButton", "button_blue", "LATER", {200.0f, 64.0f},
                  {-110.0f, -140.0f}, ScreenCall(popup, &AppReviewPopup::OnClickLater));
    AddTextButton(window, "NoButton", "button_gray", "NO THANKS", {200.0f, 64.0f},
                  {110.0f, -140.0f}, ScreenCall(popup, &AppReviewPopup::OnClickNo));
    node.SetActive(false);
}

void BuildDummyAdsPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::DummyAds.c_str());
    auto& popup = node.AddComponent<DummyAdsPopup>();
    engine::Node& window = AddWindow(node, "ADVERTISEMENT", {560.0f, 380.0f});
    // The window has two alternative contents, each under its own node, so that one SetActive call
    // can swap the icon, text and button together.
    engine::Node& watching = AddNode(window, "Watching");
    AddSprite(watching, "Icon", "icon_ad", {110.0f, 110.0f}, 4, {0.0f, 60.0f});
    // "(5)" is only the initial text; the popup gets the label's pointer so it can change it.
    // Being a child of the watching node, the label is hidden along with it.
    popup.adTimeLabel = &AddLabel(watching, "AdTimeLabel", "(5)", {200.0f, 50.0f}, 4,
                                  {36, true, kCardInk}, {0.0f, -30.0f});
    AddTextButton(watching, "CancelButton", "button_gray", "CANCEL", {220.0f, 70.0f},
                  {0.0f, -120.0f}, ScreenCall(popup, &DummyAdsPopup::OnClickWatchCancel));
    engine::Node& watchEnd = AddNode(window, "WatchEnd");
    AddSprite(watchEnd, "Icon", "icon_check", {110.0f, 110.0f}, 4, {0.0f, 60.0f});
    AddPulse(AddTextButton(watchEnd, "RewardButton", "button_green", "GET REWARD", kWideButton,
                           {0.0f, -90.0f}, ScreenCall(popup, &DummyAdsPopup::OnClickWatchEnd)));
    // Both contents are still active at this point, and both use the middle of the window, so they
    // would overlap unless the popup hides one of them.
    popup.watchingObject = &watching;
    popup.watchEndObject = &watchEnd;
    node.SetActive(false);
}

}  // namespace

// The one entry point for these popups; call it once per popup root, since each call adds a new
// set of nodes. The popups become children of `popupRoot` in the order of the calls.
void BuildUtilityPopups(engine::Node& popupRoot) {
    BuildPausePopup(popupRoot);
    BuildQuitPopup(popupRoot);
    BuildSettingPopup(popupRoot);
    BuildAppReviewPopup(popupRoot);
    BuildDummyAdsPopup(popupRoot);
}

}  // namespace content
