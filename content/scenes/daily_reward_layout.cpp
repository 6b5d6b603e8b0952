/*
 * Builds the attendance popup: a window with a row of seven day cards, each with its own
 * DailyRewardObject. A card holds three backgrounds, for a passed day, today and a day to come,
 * while the day's label, the reward and the button are shared and lie on the card itself. The
 * builder picks none of them; it hands the nodes to the card's component and lists the components
 * in day order in DailyRewardPopup. A press on GET goes to the component of that same card.
 */
#include <string>

#include "content/scenes/daily_layout.hpp"
#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/ui_parts.hpp"
#include "daily/daily_reward_popup.hpp"
#include "engine/ui/tweens.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using namespace ui_parts;
using namespace daily_parts;

// Seven cards fit a 4:3 screen's 960 units.
constexpr Vector2 kCardSize{122.0f, 230.0f};
// Leaves 6 units between cards of 122. Today's frame sticks out 5 units on each side, so it still
// fits into that gap.
constexpr float kCardStep = 128.0f;

/// One day's card: the day's number, the reward (icon and amount, or the car's picture), the
/// looks of a passed day (dimmed, checked), of today (gold frame, "TODAY") and of a day to
/// come, and today's collect button with its burst.
DailyRewardObject& AddDayCard(engine::Node& window, int day) {
    // Day 4 is the middle at 0, day 1 lands at -384 and day 7 at 384. The outer cards reach 445,
    // within the window's half width of 470.
    const float x = kCardStep * (static_cast<float>(day) - 4.0f);
    engine::Node& card = AddNode(window, "Day_" + std::to_string(day), {x, 20.0f});
    auto& object = card.AddComponent<DailyRewardObject>();
    AddEntrance(card, 0.6f);

    // Depths fit the three looks around the shared parts: backgrounds at 1, label and reward at 3
    // and 4, and above these the passed day's shade at 6, which therefore dims the reward too.
    engine::Node& next = AddNode(card, "NextDay");
    AddSprite(next, "Bg", "panel_card", kCardSize, 1, {}, true)
        .setColor(Color::Rgb8(214, 228, 255));
    engine::Node& current = AddNode(card, "CurrentDay");
    AddSprite(current, "Glow", "glow", kCardSize + Vector2(70.0f), 0)
        .setColor(Color::Rgb8(255, 206, 84));
    AddSprite(current, "Bg", "panel_card", kCardSize, 1, {}, true)
        .setColor(Color::Rgb8(255, 231, 150));
    AddSprite(current, "Frame", "frame_select", kCardSize + Vector2(10.0f), 7, {}, true)
        .setColor(Color::Rgb8(255, 176, 32));
    AddSprite(current, "Ribbon", "button_orange", {112.0f, 34.0f}, 8, {0.0f, 118.0f}, true);
    AddLabel(current, "Today", "TODAY", {104.0f, 30.0f}, 9, {22, true}, {0.0f, 119.0f});
    engine::Node& prev = AddNode(card, "PrevDay");
    AddSprite(prev, "Bg", "panel_card", kCardSize, 1, {}, true)
        .setColor(Color::Rgb8(150, 160, 182));
    AddSprite(prev, "Shade", "panel_card", kCardSize, 6, {}, true)
        .setColor(Color::Rgb8(30, 40, 70, 120));
    AddSprite(prev, "Check", "icon_check", {72.0f, 72.0f}, 7, {0.0f, 10.0f});

    AddLabel(card, "DayLabel", "Day " + std::to_string(day), {116.0f, 34.0f}, 3,
             {26, true, kCardInk}, {0.0f, 84.0f});
    // Icon, amount and car picture are built for each day and overlap. The component gets all
    // three, so it can show either the currency or the car.
    object.currencyIconSprite =
        &AddSprite(card, "IconSprite", "icon_jewel", {64.0f, 64.0f}, 3, {0.0f, 14.0f});
    object.amountLabel = &AddLabel(card, "AmountLabel", "0", {116.0f, 36.0f}, 4,
                                   {30, true, kCardInk}, {0.0f, -50.0f});
    object.carSprite =
        &AddSprite(card, "CarSprite", "img_cybertruck", {116.0f, 58.0f}, 3, {0.0f, 4.0f});
    // As a child of the car picture the text is shown and hidden with it. Its -54 counts from the
    // picture's 4 and gives -50, the height of the amount label.
    AddLabel(object.carSprite->node(), "CarLabel", "New Car!", {116.0f, 30.0f}, 4,
             {24, true, Color::Rgb8(196, 28, 36)}, {0.0f, -54.0f});  // 4.5:1 on the card

    // At full swing the burst grows from 78 to 364 units, 260 times 0.3 and 1.4. Its tween is left
    // disabled, so other code has to start it.
    auto& burst = AddSprite(card, "GetEffect", "effect_flare", {260.0f, 260.0f}, 10);
    auto& grow = burst.node().AddComponent<engine::ui::TweenScale>();
    grow.from = engine::Vector3(0.3f);
    grow.to = engine::Vector3(1.4f);
    grow.duration = 0.6f;
    grow.setEnabled(false);
    object.getEffect = &burst.node();
    const engine::Ref<DailyRewardObject> target(&object);
    // The button hangs below the card: its top is at -128, 13 units under the card's lower edge at
    // -115.
    object.getButton = &AddTextButton(card, "GetButton", "button_green", "GET", {116.0f, 60.0f},
                                      {0.0f, -158.0f}, [target] {
                                          if (target)
                                              target->OnClickReceive();
                                      });
    AddPulse(*object.getButton);
    object.prevDay = &prev;
    object.currentDay = &current;
    object.nextDay = &next;
    return object;
}

}  // namespace

void BuildDailyRewardPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::DailyReward.c_str());
    auto& popup = node.AddComponent<DailyRewardPopup>();
    popup.topHeaderUI = true;
    engine::Node& window = AddWindow(node, "Daily Reward", {940.0f, 470.0f});
    AddLabel(window, "Subtitle", "Come back every day for a reward!", {700.0f, 40.0f}, 3,
             {28, true, kCardInk}, {0.0f, 170.0f});
    for (int day = 1; day <= 7; ++day)
        popup.dailyRewardObjects.push_back(&AddDayCard(window, day));
    node.SetActive(false);
}

}  // namespace content
