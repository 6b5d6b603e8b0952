/*
 * Builds the two bars of the in-game screens: a header with currency counters and round buttons,
 * and a footer with three tabs. BuildHeader and BuildFooter both start from AddBar, put the
 * controlling component on the node it returns, then add the parts and store pointers to them in
 * that component. Clicks run back through lambdas that hold an engine::Ref to the same component.
 * The icon bumps, tab pulses and red dots are prepared but left switched off, so other code has to
 * start them.
 */
#include "content/scenes/ingame_bars.hpp"

#include "content/scenes/ui_parts.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "ui/counting_label.hpp"
#include "ui/footer_ui.hpp"
#include "ui/header_ui.hpp"
#include "ui/red_dot_notification.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Anchor;
using engine::ui::Color;
using namespace ui_parts;

// Draw depths: views 0-49, bars 50, the counters 60 (600 above a popup that asks), popups
// 100-599, flying icons 700, the touch cover 1000.
constexpr int kBarDepth = 50;
constexpr int kCounterDepth = 60;

// Also sets the middle line of the header: counters and buttons are anchored half of it, 42 units,
// below the top edge.
constexpr float kHeaderHeight = 84.0f;
// The tabs take half of it as their y, 54 units up, which centres them in the bar.
constexpr float kFooterHeight = 108.0f;
const Color kCounterText = Color::Rgb8(255, 244, 214);
const Color kTabOffText = Color::Rgb8(176, 190, 214);

/// A bar across the whole width at the top or bottom of the screen, with its own panel.
engine::Node& AddBar(engine::Node& uiRoot, const char* name, bool top, float height,
                     const char* spriteName) {
    // The node is anchored to the screen's edge and its children count from there, so y runs
    // negative into the header and positive into the footer.
    engine::Node& node = AddNode(uiRoot, name);
    AnchorTo(node, top ? Anchor::Side::Top : Anchor::Side::Bottom);
    node.AddComponent<engine::ui::Panel>().setDepth(kBarDepth);
    auto& bar = AddSprite(node, "Bar", spriteName, {1280.0f, height}, 0,
                          {0.0f, top ? -0.5f * height : 0.5f * height}, true);
    // The sprite needs an Anchor of its own to stretch across the screen. That anchor also places
    // it, so the inward offset is given again: -42 for the header, 54 for the footer.
    auto& stretch = bar.node().AddComponent<Anchor>();
    stretch.side = top ? Anchor::Side::Top : Anchor::Side::Bottom;
    stretch.pixelOffset = {0.0f, top ? -0.5f * height : 0.5f * height};
    stretch.stretch = Anchor::Stretch::Horizontal;
    return node;
}

/// One counter: a box with the currency's icon (which bumps when icons land) and the amount.
engine::ui::Label& AddCounter(engine::Node& panel, const char* name, const char* icon, float x,
                              engine::Ref<engine::Node>& iconTransform) {
    engine::Node& group = AddNode(panel, name, {x, 0.0f});
    // The x values count from the group's left end. The box covers 0 to 250 and the icon -4 to 48,
    // while the number ends at 234 and has room back to 54, clear of the icon.
    AddSprite(group, "Box", "panel_card_dark", {250.0f, 54.0f}, 0, {125.0f, 0.0f}, true);
    auto& iconSprite = AddSprite(group, "Icon", icon, {52.0f, 52.0f}, 2, {22.0f, 0.0f});
    auto& bump = iconSprite.node().AddComponent<engine::ui::TweenScale>();
    bump.from = engine::Vector3(1.35f);
    bump.to = engine::Vector3(1.0f);
    bump.duration = 0.25f;
    bump.setEnabled(false);
    // Writes into the caller's field, so HeaderUI keeps hold of the icon's node, the one that
    // carries the bump.
    iconTransform = &iconSprite.node();
    auto& label = AddLabel(
        group, "Label", "0", {180.0f, 40.0f}, 2,
        {30, true, kCounterText, engine::ui::TextAlignment::Right, engine::ui::Pivot::Right},
        {234.0f, 0.0f});
    label.node().AddComponent<CountingLabel>();
    return label;
}

// Takes no position, because the buttons' parent has a Grid that lays them out. Its cells of 84
// leave 16 units between circles of 68.
engine::Node& AddRoundButton(engine::Node& parent, const char* name, const char* icon,
                             std::function<void()> onClick) {
    auto& button = AddSprite(parent, name, "button_circle_dark", {68.0f, 68.0f}, 1);
    AddSprite(button.node(), "Icon", icon, {40.0f, 40.0f}, 2);
    MakeButton(button.node(), {68.0f, 68.0f}, std::move(onClick));
    return button.node();
}

/// A red dot for one key, or with `subKeys` for every key that contains one of them.
void AddRedDot(engine::Node& parent, Vector2 position, std::string key,
               std::vector<std::string> subKeys = {}) {
    auto& dot = AddSprite(parent, "RedDot", "red_dot", {22.0f, 22.0f}, 8, position);
    auto& marker = dot.node().AddComponent<RedDotNotification>();
    marker.notificationKey = std::move(key);
    // Has to be worked out before `subKeys` is moved away, since a moved-from vector can't be
    // relied on to keep its entries.
    marker.containSubKey = !subKeys.empty();
    marker.subKeys = std::move(subKeys);
    // The dot starts hidden and needs other code to activate it.
    dot.node().SetActive(false);
}

}  // namespace

void BuildHeader(engine::Node& uiRoot) {
    engine::Node& node = AddBar(uiRoot, "HeaderUI", true, kHeaderHeight, "panel_dark");
    auto& header = node.AddComponent<HeaderUI>();
    const engine::Ref<HeaderUI> target(&header);

    engine::Node& counters = AddNode(node, "CurrencyPanel");
    AnchorTo(counters, Anchor::Side::TopLeft, {28.0f, -0.5f * kHeaderHeight});
    // The counters get a panel apart from the bar's, so their depth can be raised through
    // `currencyPanel` without lifting the buttons along with them.
    header.currencyPanel = &counters.AddComponent<engine::ui::Panel>();
    header.currencyPanel->setDepth(kCounterDepth);
    header.coinLabel = &AddCounter(counters, "Coin", "icon_coin", 0.0f, header.coinIconTransform);
    // The coin's box ends at 250, so starting at 280 leaves a gap of 30.
    header.diamondLabel =
        &AddCounter(counters, "Diamond", "icon_jewel", 280.0f, header.diamondIconTransform);

    engine::Node& buttons = AddNode(node, "Buttons");
    AnchorTo(buttons, Anchor::Side::TopRight, {-56.0f, -0.5f * kHeaderHeight});
    auto& grid = buttons.AddComponent<engine::ui::Grid>();
    grid.cellWidth = 84.0f;
    grid.cellHeight = 84.0f;
    grid.pivot = engine::ui::Pivot::Right;
    grid.repositionNow = true;  // until a view picks its buttons
    header.buttonGrid = &grid;
    engine::Node& mission = AddRoundButton(buttons, "DailyMissionButton", "icon_mission", [target] {
        if (target)
            target->OnClickDailyMission();
    });
    // The offset puts the dot on the upper right rim of the circle, whose radius is 34.
    AddRedDot(mission, {24.0f, 24.0f}, "DailyMissionButton");
    header.dailyMissionButton = &mission;
    header.awardsButton = &AddRoundButton(buttons, "AwardsButton", "icon_trophy_gold", [target] {
        if (target)
            target->OnClickAwards();
    });
    header.settingButton = &AddRoundButton(buttons, "SettingButton", "icon_settings", [target] {
        if (target)
            target->OnClickSetting();
    });
}

namespace {

/// One footer tab: "On" while selected, "Off" (pulsing with "Off/Button/HighLightEffect" when
/// it calls for attention) otherwise.
ViewButton& AddTab(engine::Node& footer, const char* name, const char* icon, const char* text,
                   float x, std::function<void()> onClick) {
    const Vector2 size{250.0f, 88.0f};
    engine::Node& tab = AddNode(footer, name, {x, 0.5f * kFooterHeight});
    // The click sits on the tab's own node, the parent of both looks, so it doesn't depend on
    // which of them is shown.
    MakeButton(tab, size, std::move(onClick));

    auto& on = AddSprite(tab, "On", "tab_on", size, 1, {}, true);
    AddSprite(on.node(), "Icon", icon, {44.0f, 44.0f}, 2, {-70.0f, 0.0f});
    // Dark ink on the bright orange of the chosen tab (white there reads at 1.8:1).
    AddLabel(on.node(), "Label", text, {140.0f, 40.0f}, 3, {28, true, kCardInk}, {26.0f, 0.0f});

    // A plain node carries the pulse, so the button, glow, icon and text below it scale together.
    // Hiding this one node hides the whole unselected look.
    engine::Node& off = AddNode(tab, "Off");
    auto& pulse = off.AddComponent<engine::ui::TweenScale>();
    pulse.from = engine::Vector3(1.0f);
    pulse.to = engine::Vector3(1.06f);
    pulse.duration = 0.6f;
    pulse.style = engine::ui::Tweener::Style::PingPong;
    pulse.setEnabled(false);
    auto& button = AddSprite(off, "Button", "tab_off", size - Vector2(12.0f), 1, {}, true);
    // Depth 0 puts the glow behind the button at 1. It measures 310 x 148 against 238 x 76, so 36
    // units of it show on each side.
    auto& glow = AddSprite(button.node(), "HighLightEffect", "glow", size + Vector2(60.0f), 0);
    glow.setColor(Color::Rgb8(255, 206, 84));
    glow.node().SetActive(false);
    AddSprite(button.node(), "Icon", icon, {40.0f, 40.0f}, 2, {-66.0f, 0.0f}).setColor(kTabOffText);
    AddLabel(button.node(), "Label", text, {140.0f, 40.0f}, 3, {26, true, kTabOffText},
             {24.0f, 0.0f});
    // Added last, when "On" and "Off" are already in place under the tab.
    return tab.AddComponent<ViewButton>();
}

}  // namespace

void BuildFooter(engine::Node& uiRoot) {
    engine::Node& node = AddBar(uiRoot, "FooterUI", false, kFooterHeight, "panel_dark");
    auto& footer = node.AddComponent<FooterUI>();
    const engine::Ref<FooterUI> target(&footer);
    // Tabs 250 wide with centres 300 apart leave gaps of 50, and the row spans -425 to 425.
    footer.raceButton = &AddTab(node, "RaceTab", "icon_race", "Race", -300.0f, [target] {
        if (target)
            target->OnClickRace();
    });
    footer.shopButton = &AddTab(node, "ShopTab", "icon_car", "Shop", 0.0f, [target] {
        if (target)
            target->OnClickShop();
    });
    // Its red dot is attached to the tab's own node rather than to "On" or "Off", so it can show
    // in either look.
    footer.tuningButton = &AddTab(node, "TuningTab", "icon_tuning", "Tuning", 300.0f, [target] {
        if (target)
            target->OnClickTuning();
    });
    // One dot on the tuning tab for every new decal and decal level.
    AddRedDot(footer.tuningButton->node(), {110.0f, 30.0f}, {},
              {"unlock_car_decal", "unlock_decal_level"});
}

}  // namespace content
