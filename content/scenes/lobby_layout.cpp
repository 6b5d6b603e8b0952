/*
 * Builds the lobby: the grand-prix panel with its four rounds and the trophy counts, the arrows
 * for changing cars, the start button and the lobby's camera rig. BuildLobby creates RaceView
 * first; the other parts then store their nodes in it or call its click handlers. Each round is
 * built with three complete looks, for finished, current and not yet open, and the code that
 * updates a round has to choose between them. BuildRaceObject stands apart from the lobby, so
 * another screen can build the same list under its own title.
 */
#include "content/scenes/lobby_layout.hpp"

#include <memory>
#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/physics/physic_material.hpp"
#include "lobby/race_object.hpp"
#include "lobby/race_view.hpp"
#include "lobby/screen_call.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::ui::Anchor;
using namespace ui_parts;

// Below the race display (20) and the popups (100), so both draw over the lobby.
constexpr int kLobbyDepth = 10;

/// One look of a round's row: its card, its marker and the round's number on the marker.
engine::Node& AddRoundLook(engine::Node& round, std::string name, const char* card,
                           const char* marker, const std::string& number) {
    // The looks of a round use the same child names, so a search by name has to begin at one look
    // and not at the round.
    engine::Node& look = AddNode(round, std::move(name));
    AddSprite(look, "Bg", card, {300.0f, 58.0f}, 1, {}, true);
    AddSprite(look, "Marker", marker, {46.0f, 46.0f}, 2, {-118.0f, 0.0f});
    AddInkRim(AddLabel(look, "NumLabel", number, {40.0f, 40.0f}, 3, {26, true}, {-118.0f, 1.0f}));
    return look;
}

// The three looks lie on the same spot and are all left active here. Until two of them are hidden
// through finishRoot, currentRoot and notOpenRoot they overlap.
RaceViewRaceStepObject& BuildRound(engine::Node& parent, int index, float y) {
    engine::Node& round = AddNode(parent, "Round_" + std::to_string(index + 1), {0.0f, y});
    auto& step = round.AddComponent<RaceViewRaceStepObject>();
    const std::string number = std::to_string(index + 1);

    engine::Node& finish = AddRoundLook(round, "Finish", "panel_card", "round_open", number);
    // The row is 300 wide: the marker ends at -95, the rank takes -85 to 5 and the record 11 to
    // 141. Wider text boxes would run into each other.
    step.rankLabel =
        &AddLabel(finish, "RankLabel", "", {90.0f, 40.0f}, 3, {28, true, kCardInk}, {-40.0f, 0.0f});
    step.recordLabel = &AddLabel(finish, "RecordLabel", "", {130.0f, 40.0f}, 3,
                                 {24, false, kCardInk}, {76.0f, 0.0f});
    step.finishRoot = &finish;

    engine::Node& current = AddRoundLook(round, "Current", "button_yellow", "round_next", number);
    AddLabel(current, "NowLabel", "NEXT RACE", {200.0f, 40.0f}, 3, {26, true, kCardInk},
             {24.0f, 0.0f});
    step.currentRoot = &current;

    engine::Node& notOpen =
        AddRoundLook(round, "NotOpen", "panel_card_dark", "round_notopen", number);
    AddSprite(notOpen, "Lock", "icon_lock", {34.0f, 34.0f}, 3, {100.0f, 0.0f});
    step.notOpenRoot = &notOpen;
    return step;
}

void BuildTrophies(engine::Node& panel, RaceView& view, float y) {
    engine::Node& row = AddNode(panel, "Trophies", {0.0f, y});
    const char* icons[] = {"icon_trophy_gold", "icon_trophy_silver", "icon_trophy_bronze"};
    for (int i = 0; i < 3; ++i) {
        // Columns at -100, 0 and 100; in each the icon's centre is 18 units left of the column and
        // the count starts 8 units right of it.
        const float x = -100.0f + 100.0f * static_cast<float>(i);
        AddSprite(row, std::string("Icon_") + std::to_string(i + 1), icons[i], {44.0f, 44.0f}, 2,
                  {x - 18.0f, 0.0f});
        // Filled in the order gold, silver, bronze; the index in trophyLabels is the only link
        // between a count and its trophy.
        view.trophyLabels.emplace_back(
            &AddLabel(row, "Count_" + std::to_string(i + 1), "0", {50.0f, 40.0f}, 3,
                      {28, true, engine::ui::kWhite, engine::ui::TextAlignment::Left,
                       engine::ui::Pivot::Left},
                      {x + 8.0f, 0.0f}));
    }
}

void BuildCameraRig(RaceView& view) {
    // Not a child of the lobby view, and left active here. The race's rig has priority 20 against
    // 10, so it takes over while it is switched on and gives the picture back when it is switched
    // off.
    engine::Node& node = engine::Node::Create("LobbyCameraRig");
    auto& rig = node.AddComponent<engine::VirtualCamera>();
    rig.priority = 10;
    rig.lens.fieldOfView = 50.0f;
    rig.lens.farClipPlane = 800.0f;
    // Behind the player's car and to its side, so the grid ahead of it shows too.
    rig.followOffset = {-4.0f, 3.0f, -7.5f};
    // No damping on any axis, so the camera keeps to its offset without trailing behind.
    rig.damping = {0.0f, 0.0f, 0.0f};
    rig.screenX = 0.56f;
    rig.screenY = 0.6f;
    view.cameraRig = &rig;
}

}  // namespace

RaceObject& BuildRaceObject(engine::Node& parent, const char* name, const char* title,
                            engine::ui::Color titleColor) {
    engine::Node& root = AddNode(parent, name);
    auto& race = root.AddComponent<RaceObject>();
    AddLabel(root, "TitleLabel", title, {320.0f, 40.0f}, 3, {28, true, titleColor}, {0.0f, 170.0f});
    race.logoSprite =
        &AddSprite(root, "Logo", "grandprix_dr400", {256.0f, 128.0f}, 2, {0.0f, 100.0f});
    // The rounds stand at 10, -56, -122 and -188: cards 58 high in steps of 66, with 8 units
    // between them. The order of the list is the order of the rounds.
    for (int i = 0; i < 4; ++i)
        race.raceStepObjects.emplace_back(
            &BuildRound(root, i, 10.0f - 66.0f * static_cast<float>(i)));
    return race;
}

void BuildLobby(engine::Node& viewRoot) {
    auto& view = AddMenuView<RaceView>(viewRoot, Views::Race.c_str(), kLobbyDepth);
    engine::Node& root = view.node();
    // Two separate materials, so the grip of the player's car and that of its rivals can be tuned
    // independently.
    view.userCarPhysicMaterial =
        std::make_shared<engine::PhysicMaterial>(engine::PhysicMaterial{"UserCar", 0.6f, 0.0f});
    view.aiCarPhysicMaterial =
        std::make_shared<engine::PhysicMaterial>(engine::PhysicMaterial{"AICar", 0.4f, 0.0f});
    // Turns a RaceView method into a button's callback. The lambda borrows the view by reference
    // and is itself used only inside this function.
    const auto call = [&view](void (RaceView::*handler)()) { return ScreenCall(view, handler); };

    engine::Node& panel =
        AddAnchoredNode(root, "GrandPrixPanel", Anchor::Side::Left, {210.0f, 40.0f});
    AddBacking(panel, {350.0f, 500.0f}, {0.0f, -40.0f});
    view.raceObject = &BuildRaceObject(panel, "RaceObject", "GRAND PRIX");
    // The backing reaches from 210 down to -290 and the last round's card ends at -217, so the
    // 44-unit icons around -258 fit in the strip left below.
    BuildTrophies(panel, view, -258.0f);

    // The arrows flank the car 170 units either side: at 4:3 the left one then ends clear of the
    // grand-prix panel, and both sit above the start button.
    engine::Node& cars = AddAnchoredNode(root, "CarSwitch", Anchor::Side::Bottom, {120.0f, 270.0f});
    view.prevCarButton = &AddArrowButton(cars, "PrevCarButton", "icon_arrow_left", {-170.0f, 0.0f},
                                         call(&RaceView::OnClickPrevCar));
    view.nextCarButton = &AddArrowButton(cars, "NextCarButton", "icon_arrow_right", {170.0f, 0.0f},
                                         call(&RaceView::OnClickNextCar));

    engine::Node& start =
        daily_parts::AddTextButton(root, "StartButton", "button_green", "START", {300.0f, 110.0f},
                                   {}, call(&RaceView::OnClickStart));
    // The button is made without a position, since the anchor sets its place from the corner of
    // the screen.
    AnchorTo(start, Anchor::Side::BottomRight, {-200.0f, 170.0f});
    daily_parts::AddPulse(start);

    BuildCameraRig(view);
    // Built hidden, like the race view; the scene's start step decides what shows first.
    root.SetActive(false);
}

}  // namespace content
