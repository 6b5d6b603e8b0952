/*
 * Builds three hidden popups: the winner's trophy and reward, the change to the next grand prix,
 * and the table of awards. Each builder adds a popup node with its component, puts a window under
 * it, stores the widgets in the component's fields and switches the node off. Motion that should
 * wait is prepared as disabled tweens, which do not run until something enables them. The awards
 * table takes its number of rows from StaticGameData, so that data has to be loaded before
 * BuildTransitionPopups runs.
 */
#include "content/scenes/transition_popups_layout.hpp"

#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/lobby_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/tweens.hpp"
#include "game/static_game_data.hpp"
#include "lobby/awards_popup.hpp"
#include "lobby/next_race_popup.hpp"
#include "lobby/race_object.hpp"
#include "lobby/screen_call.hpp"
#include "lobby/winner_popup.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using namespace ui_parts;
using namespace daily_parts;

void BuildWinnerPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::Winner.c_str());
    auto& popup = node.AddComponent<WinnerPopup>();
    popup.topHeaderUI = true;
    engine::Node& window = AddWindow(node, "CONGRATULATIONS", {620.0f, 470.0f});
    // The order is the finishing order: entry 0 becomes "Rank_1" and rankObjects[0], the champion.
    // Reordering the entries would show the wrong trophy for a place.
    const struct {
        const char* trophy;
        const char* text;
        Color color;
    } places[] = {{"icon_trophy_gold", "CHAMPION!", Color::Rgb8(255, 196, 30)},
                  {"icon_trophy_silver", "2ND PLACE", Color::Rgb8(190, 200, 215)},
                  {"icon_trophy_bronze", "3RD PLACE", Color::Rgb8(214, 138, 74)}};
    for (int i = 0; i < 3; ++i) {
        // The three ranks stand on the same spot and are all left active here, since just the
        // popup's root is switched off. Showing more than one at once would stack them.
        engine::Node& art = AddNode(window, "Rank_" + std::to_string(i + 1), {0.0f, 70.0f});
        AddSprite(art, "Glow", "glow", {300.0f, 300.0f}, 2)
            .setColor(places[i].color.WithAlpha(0.7f));
        auto& trophy = AddSprite(art, "Trophy", places[i].trophy, {170.0f, 170.0f}, 3);
        AddPulse(trophy.node());
        AddInkRim(AddLabel(art, "Label", places[i].text, {420.0f, 60.0f}, 4,
                           {48, true, places[i].color}, {0.0f, -110.0f}));
        popup.rankObjects.emplace_back(&art);
    }
    auto& button = AddSprite(window, "RewardButton", "button_green", {280.0f, 90.0f}, 4,
                             {0.0f, -180.0f}, true);
    AddSprite(button.node(), "IconSprite", "icon_jewel", {48.0f, 48.0f}, 5, {-70.0f, 0.0f});
    AddInkRim(
        AddLabel(button.node(), "AmountLabel", "0", {150.0f, 50.0f}, 5, {38, true}, {30.0f, 0.0f}));
    // The click area is as large as the sprite, 280 x 90, so the icon and the amount on it belong
    // to the button too.
    MakeButton(button.node(), {280.0f, 90.0f}, ScreenCall(popup, &WinnerPopup::OnClickReward));
    AddPulse(button.node());
    popup.rewardButton = &button.node();
    node.SetActive(false);
}

void BuildNextRacePopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::NextRace.c_str());
    auto& popup = node.AddComponent<NextRacePopup>();
    auto& bg = AddSprite(node, "BgSprite", "white", {1280.0f, 720.0f}, 1);
    bg.setColor(engine::ui::kBlack);
    // Set after the colour, because a colour carries its own alpha. The cover starts clear, at the
    // value where the tween below begins.
    bg.setAlpha(0.0f);
    auto& fade = bg.node().AddComponent<engine::ui::TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 1.0f;
    // Without this the screen would start turning black as soon as the popup is shown, not when
    // the fade is called for.
    fade.setEnabled(false);
    engine::Node& window = AddWindow(node, "GRAND PRIX", {520.0f, 560.0f});
    // The titles stand on the window's white, not on the lobby's dark panel.
    popup.currentRaceObject = &BuildRaceObject(window, "CurrentRace", "CLEARED", kCardInk);
    // Sits on the logo alone, so the heading keeps its size while the logo shrinks to nothing in
    // 0.15 s. The z scale stays at 1 because the interface is flat.
    auto& scale =
        popup.currentRaceObject->logoSprite->node().AddComponent<engine::ui::TweenScale>();
    scale.from = engine::Vector3(1.0f);
    scale.to = engine::Vector3(0.0f, 0.0f, 1.0f);
    scale.duration = 0.15f;
    scale.setEnabled(false);
    popup.nextRaceObject = &BuildRaceObject(window, "NextRace", "NEXT GRAND PRIX", kCardInk);
    // Sits on the whole object, unlike the tween above: heading and logo grow together, by 15 % in
    // half a second.
    auto& grow = popup.nextRaceObject->node().AddComponent<engine::ui::TweenScale>();
    grow.from = engine::Vector3(1.0f);
    grow.to = engine::Vector3(1.15f, 1.15f, 1.0f);
    grow.duration = 0.5f;
    grow.setEnabled(false);
    // Depth 8 keeps the tilted stamp in front of the window and its backdrop.
    auto& stamp =
        AddSprite(window, "ClearStamp", "stamp_clear", {220.0f, 100.0f}, 8, {110.0f, 60.0f});
    stamp.node().setLocalEulerAngles({0.0f, 0.0f, 14.0f});
    popup.clearStamp = &stamp.node();
    // On the window's lower edge, its foot 6 units above the screen's.
    popup.closeButton =
        &AddTextButton(window, "OkButton", "button_green", "OK", {240.0f, 84.0f}, {0.0f, -288.0f},
                       ScreenCall(popup, &NextRacePopup::OnClickOk));
    node.SetActive(false);
}

AwardsRaceObject& BuildAwardsRace(engine::Node& grid, int index) {
    engine::Node& row = AddNode(grid, "Race_" + std::to_string(index + 1));
    auto& race = row.AddComponent<AwardsRaceObject>();
    AddSprite(row, "Bg", "panel_card", {840.0f, 100.0f}, 1, {}, true);
    race.logoSprite =
        &AddSprite(row, "Logo", "grandprix_dr400", {160.0f, 80.0f}, 2, {-330.0f, 0.0f});
    // The logo takes its sprite's own size when shown (256 x 128); the row has room for 160.
    race.logoSprite->node().setLocalScale({0.62f, 0.62f, 1.0f});
    // Four steps, 110 apart: x is -175, -65, 45 and 155. The labels are 108 wide, which leaves 2
    // units between neighbours. They are stored in order, so raceStepObjects[0] is "Step_1".
    for (int i = 0; i < 4; ++i) {
        engine::Node& step = AddNode(row, "Step_" + std::to_string(i + 1),
                                     {-175.0f + 110.0f * static_cast<float>(i), 0.0f});
        auto& object = step.AddComponent<AwardsRaceStepObject>();
        object.stepLabel = &AddLabel(step, "StepLabel", "", {108.0f, 30.0f}, 3,
                                     {17, true, kCardInk}, {0.0f, 18.0f});
        object.bestLapTimeLabel = &AddLabel(step, "BestLapTimeLabel", "--:--.--", {108.0f, 30.0f},
                                            3, {20, false, kCardInk}, {0.0f, -16.0f});
        race.raceStepObjects.emplace_back(&object);
    }
    const char* icons[] = {"icon_trophy_gold", "icon_trophy_silver", "icon_trophy_bronze"};
    for (int i = 0; i < 3; ++i) {
        // The last term puts the middle trophy on 260: the three stand at 204, 260 and 316.
        const float x = 260.0f + 56.0f * static_cast<float>(i) - 56.0f;
        AddSprite(row, std::string("Trophy_") + std::to_string(i + 1), icons[i], {40.0f, 40.0f}, 2,
                  {x, 14.0f});
        // The conditional below yields the field itself, not a copy of it, so the assignment
        // stores the label in the gold field for 0, in silver for 1 and in bronze for 2. This
        // matches the order of `icons`.
        auto& label = AddLabel(row, "Count_" + std::to_string(i + 1), "0", {50.0f, 30.0f}, 3,
                               {24, true, kCardInk}, {x, -24.0f});
        (i == 0   ? race.goldCountLabel
         : i == 1 ? race.silverCountLabel
                  : race.bronzeCountLabel) = &label;
    }
    return race;
}

void BuildAwardsPopup(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::Awards.c_str());
    auto& popup = node.AddComponent<AwardsPopup>();
    // One row per event, 112 high, under the title.
    const int events = static_cast<int>(StaticGameData::raceDatas().size());
    // Four events give 92 + 448 = 540. The grid is centred in the window, so the 92 splits into 46
    // above the rows and 46 below. Five events need 652 units and six need 764, more than the 720
    // of the full-screen cover above.
    const float height = 92.0f + 112.0f * static_cast<float>(events);
    engine::Node& window = AddWindow(node, "AWARDS", {900.0f, height});
    engine::Node& list = AddNode(window, "RaceGrid", {0.0f, 0.0f});
    auto& grid = list.AddComponent<engine::ui::Grid>();
    grid.arrangement = engine::ui::Grid::Arrangement::Vertical;
    grid.cellWidth = 860.0f;
    // The rows are 100 high, so a cell of 112 leaves 12 units between them. The window's height
    // above counts on the same 112.
    grid.cellHeight = 112.0f;
    grid.pivot = engine::ui::Pivot::Center;
    popup.raceGrid = &grid;
    for (int i = 0; i < events; ++i)
        popup.awardsRaceObjects.emplace_back(&BuildAwardsRace(list, i));
    // Follows the window's height to stay in its upper right corner: for a height of 540, y is
    // 250.
    AddCloseButton(window, {430.0f, height / 2.0f - 20.0f},
                   ScreenCall(popup, &PopupBase::OnClickClose));
    node.SetActive(false);
}

}  // namespace

void BuildTransitionPopups(engine::Node& popupRoot) {
    BuildWinnerPopup(popupRoot);
    BuildNextRacePopup(popupRoot);
    BuildAwardsPopup(popupRoot);
}

}  // namespace content
