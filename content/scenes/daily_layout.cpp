/*
 * Builds the daily mission popup as a tree of nodes and registers the prefab for the roulette's
 * slots. BuildDailyPopups makes the popup node and its window, then fills it with three mission
 * rows, the all-clear row, the refresh button and the roulette panel. The helpers add nodes under
 * the parent they get and store pointers to the changing parts in the popup, row and roulette
 * components. Clicks run the other way, through lambdas that hold an engine::Ref to a component
 * and test it before calling. The builder doesn't decide what a row shows: the looks for its
 * different states are built side by side.
 */
#include "content/scenes/daily_layout.hpp"

#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/ui_parts.hpp"
#include "daily/daily_mission_object.hpp"
#include "daily/daily_mission_popup.hpp"
#include "daily/daily_mission_roulette.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/center_on_child.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "ui/center_align.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Color;
using namespace ui_parts;
using namespace daily_parts;

// The name ties two places together: RegisterDailyLayout registers the builder under it, and the
// roulette's list view asks for its items by it.
constexpr const char* kSlotPrefab = "Daily/RouletteSlot";
// Shared by the mission rows and the three all-clear backgrounds. The x positions inside a row
// count from its centre, so a row runs from -430 to 430.
constexpr float kRowWidth = 860.0f;
constexpr float kRowHeight = 84.0f;
constexpr Vector2 kRewardButtonSize{160.0f, 64.0f};

/// A reward button with the currency icon and amount centred on it
/// ("AlignRoot/CenterAlign/IconSprite", ".../AmountLabel").
engine::Node& AddRewardButton(engine::Node& row, const char* name, const char* sprite,
                              Vector2 position) {
    // Only the look is built here. The caller adds the click with MakeButton where it wants one,
    // so the grey variant stays a plain picture.
    auto& button = AddSprite(row, name, sprite, kRewardButtonSize, 3, position, true);
    // Icon and label sit under a node of their own, apart from the button's sprite, and that node
    // gets CenterAlign after both children exist.
    engine::Node& align = AddNode(AddNode(button.node(), "AlignRoot"), "CenterAlign");
    AddSprite(align, "IconSprite", "icon_jewel", {40.0f, 40.0f}, 4, {-30.0f, 0.0f});
    AddInkRim(AddLabel(align, "AmountLabel", "0", {90.0f, 40.0f}, 5, {28, true}, {30.0f, 0.0f}));
    align.AddComponent<CenterAlign>();
    return button.node();
}

/// The "collected" state: a grey button with a check.
engine::Node& AddReceivedButton(engine::Node& row, Vector2 position) {
    auto& button =
        AddSprite(row, "ReceivedButton", "button_gray", kRewardButtonSize, 3, position, true);
    // The check spans -64 to -24 and the label -23 to 67, so the two sit side by side inside the
    // button's -80 to 80.
    AddSprite(button.node(), "Check", "icon_check", {40.0f, 40.0f}, 4, {-44.0f, 0.0f});
    AddLabel(button.node(), "Label", "Done", {90.0f, 40.0f}, 5, {28, true}, {22.0f, 0.0f});
    return button.node();
}

// Builds one mission row and returns its component, whose fields point at the widgets that change.
// The index counts from 1 and becomes part of the node's name, which scripts use as a path. The
// locked, collect and done buttons lie on the same spot and none is hidden here, so what the
// player sees there depends on which of them the component leaves active.
DailyMissionObject& AddMissionRow(engine::Node& window, int index, float y) {
    engine::Node& row = AddNode(window, "Mission_" + std::to_string(index), {0.0f, y});
    AddSprite(row, "Bg", "panel_card", {kRowWidth, kRowHeight}, 1, {}, true);
    auto& object = row.AddComponent<DailyMissionObject>();
    // With its pivot on the left the title starts at -400 and may run to -114, just short of the
    // gauge's background at -100.
    object.missionTitleLabel =
        &AddLabel(row, "TitleLabel", "", {286.0f, 40.0f}, 2,
                  {28, true, kCardInk, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
                  {-400.0f, 0.0f});
    // The background is centred on 20 and spans -100 to 140. The fill starts at -95 and is 230
    // wide, ending at 135, which leaves a rim of 5 units at both ends.
    AddSprite(row, "GaugeBg", "bar_bg", {240.0f, 28.0f}, 2, {20.0f, 0.0f}, true);
    auto& gauge = AddSprite(row, "Gauge", "bar_fill", {230.0f, 20.0f}, 3, {-95.0f, 0.0f}, true);
    // With the pivot on the left, -95 is the fill's left end, so a change of width moves only the
    // right end. A centred pivot would make the bar shrink towards its middle.
    gauge.setPivot(engine::ui::Pivot::Left);
    gauge.setColor(Color::Rgb8(63, 194, 74));
    object.progressGaugeSprite = &gauge;
    object.progressLabel = &AddLabel(row, "ProgressLabel", "0/0", {96.0f, 36.0f}, 4,
                                     {26, true, kCardInk}, {196.0f, 0.0f});
    const Vector2 buttonAt{330.0f, 0.0f};
    object.receiveImpossibleButton =
        &AddRewardButton(row, "ReceiveImpossibleButton", "button_gray", buttonAt);
    object.receivePossibleButton =
        &AddRewardButton(row, "ReceivePossibleButton", "button_green", buttonAt);
    // The lambda keeps an engine::Ref instead of the plain pointer and tests it at the moment of
    // the click, so a press does nothing once the reference tests false.
    const engine::Ref<DailyMissionObject> target(&object);
    MakeButton(*object.receivePossibleButton, kRewardButtonSize, [target] {
        if (target)
            target->OnClickReceiveReward();
    });
    // Only the collectable button pulses; the locked and the done one stay still.
    AddPulse(*object.receivePossibleButton);
    object.receivedButtion = &AddReceivedButton(row, buttonAt);
    return object;
}

/// The all-clear row in its two looks (not complete: grey; complete: gold), each with three
/// pips and a progress text, and its three buttons.
void AddAllClearRow(engine::Node& window, DailyMissionPopup& popup) {
    // The last mission row is centred on -22 and ends at -64. This row starts at -86, a gap of 22
    // that sets it apart from the 12 between mission rows.
    engine::Node& row = AddNode(window, "AllClear", {0.0f, -128.0f});
    const struct {
        const char* name;
        const char* sprite;
        bool possible;
    } looks[] = {{"ReceiveImpossible", "panel_card_dark", false},
                 {"ReceivePossible", "panel_card", true}};
    // Both passes build the same layout. `look.possible` picks the text colour, the gold tint and
    // which of the popup's paired fields receive the widgets, so a new widget needs a field for
    // either look.
    for (const auto& look : looks) {
        engine::Node& variant = AddNode(row, look.name);
        auto& bg = AddSprite(variant, "Bg", look.sprite, {kRowWidth, kRowHeight}, 1, {}, true);
        if (look.possible)
            bg.setColor(Color::Rgb8(255, 214, 102));
        const Color text = look.possible ? kCardInk : engine::ui::kWhite;
        auto& title =
            AddLabel(variant, "TitleLabel", "", {260.0f, 40.0f}, 2,
                     {30, true, text, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
                     {-400.0f, 0.0f});
        auto& progress = AddLabel(variant, "ProgressLabel", "0/3", {96.0f, 36.0f}, 4,
                                  {26, true, text}, {196.0f, 0.0f});
        // Stars are appended in the order k = 0, 1, 2, so the first entry is the leftmost pip. A
        // second call for the same popup would add three more entries to each list.
        auto& pips = look.possible ? popup.allClearProgressObjects_possible
                                   : popup.allClearProgressObjects_impossible;
        for (int k = 0; k < 3; ++k) {
            // The centres come out at -50, 20 and 90. With circles of 44 the group spans -72 to
            // 112, between the title's end at -140 and the progress text's start at 148.
            const Vector2 at{-50.0f + 70.0f * static_cast<float>(k), 0.0f};
            AddSprite(variant, "PipBg_" + std::to_string(k), "circle", {44.0f, 44.0f}, 2, at)
                .setColor(Color::Rgb8(70, 82, 110));
            // Only the star's node goes to the popup. The circle behind it is a separate node, so
            // it still shows as an empty socket when the star is hidden.
            pips.push_back(
                &AddSprite(variant, "Pip_" + std::to_string(k), "icon_star", {40.0f, 40.0f}, 3, at)
                     .node());
        }
        (look.possible ? popup.allClearMissionTitleLabel_possible
                       : popup.allClearMissionTitleLabel_impossible) = &title;
        (look.possible ? popup.allClearMissionProgressLabel_possible
                       : popup.allClearMissionProgressLabel_impossible) = &progress;
        (look.possible ? popup.allClearReceivePossibleButton
                       : popup.allClearReceiveImpossibleButton) = &variant;
    }
    // The buttons sit on the looks: the collect button on the complete one.
    const Vector2 buttonAt{330.0f, 0.0f};
    // The loop above must have run, because it sets the two nodes dereferenced here and below.
    // Those fields hold a whole look, with background and texts, not just a button. The null
    // handler makes AddTextButton skip MakeButton, so the locked "Spin" gets no click action.
    engine::Node& locked =
        AddTextButton(*popup.allClearReceiveImpossibleButton, "SpinButton", "button_gray", "Spin",
                      kRewardButtonSize, buttonAt, nullptr);
    AddSprite(locked, "Lock", "icon_lock", {34.0f, 34.0f}, 6, {-52.0f, 0.0f});
    const engine::Ref<DailyMissionPopup> target(&popup);
    engine::Node& spin =
        AddTextButton(*popup.allClearReceivePossibleButton, "SpinButton", "button_orange", "Spin!",
                      kRewardButtonSize, buttonAt, [target] {
                          if (target)
                              target->OnClickAllClearMissionReward();
                      });
    AddPulse(spin);
    // A third look on the same spot, for a reward already taken. Its texts are fixed, so the popup
    // gets just this one node and no labels.
    engine::Node& received = AddNode(row, "Received");
    AddSprite(received, "Bg", "panel_card_dark", {kRowWidth, kRowHeight}, 1, {}, true);
    AddLabel(
        received, "TitleLabel", "Mission Clear", {260.0f, 40.0f}, 2,
        {30, true, engine::ui::kWhite, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
        {-400.0f, 0.0f});
    AddSprite(received, "Stamp", "stamp_clear", {150.0f, 70.0f}, 4, {60.0f, 0.0f});
    AddReceivedButton(received, buttonAt);
    popup.allClearReceivedButtion = &received;
}

/// The roulette panel over the popup's window: the strip, a frame on the centre slot, stop and
/// close buttons. Hidden until the all-clear reward is spun.
void AddRoulette(engine::Node& window, DailyMissionPopup& popup) {
    // The roulette is a child of the window but has its own Panel at depth 160, above the popup's
    // 120, so it draws over the rows whatever sprite depths they use.
    engine::Node& node = AddNode(window, "Roulette");
    node.AddComponent<engine::ui::Panel>().setDepth(kRouletteDepth);
    auto& roulette = node.AddComponent<DailyMissionRoulette>();
    popup.dailyMissionRoulette = &roulette;
    auto& dim = AddSprite(node, "Dim", "white", {1280.0f, 720.0f}, 0);
    dim.setColor(engine::ui::kBlack.WithAlpha(0.55f));
    // Over the whole screen at any shape, as every popup's dimmer.
    AnchorTo(dim.node(), engine::ui::Anchor::Side::Center).stretch =
        engine::ui::Anchor::Stretch::Both;
    AddSprite(node, "Frame", "panel_window", {860.0f, 380.0f}, 1, {0.0f, 10.0f}, true);
    AddLabel(node, "Title", "Mission Clear Bonus!", {600.0f, 50.0f}, 2, {38, true, kCardInk},
             {0.0f, 150.0f});

    engine::Node& strip =
        // Five slots of 130 + 12 units and their soft edges fit whole.
        AddHorizontalScroll(node, "Strip", {808.0f, 170.0f}, kRouletteDepth + 1, {0.0f, 20.0f});
    // The centring component and the list view work on the same strip node. The list gets the
    // prefab's name, not a node, so RegisterDailyLayout has to run before the list first makes its
    // slots.
    roulette.centerOnChild = &strip.AddComponent<engine::ui::CenterOnChild>();
    roulette.listView.m_ScrollViewNode = &strip;
    roulette.listView.m_ItemPrefab = kSlotPrefab;
    roulette.listView.m_ItemPadding = {12.0f, 0.0f};
    // The marker is the strip's sibling at the same centre, so it stays put while the slots move
    // beneath it. Its panel is one step above the strip's, 162 against 161, which keeps the frame
    // in front of the slots.
    engine::Node& marker = AddNode(node, "CentreMarker", {0.0f, 20.0f});
    marker.AddComponent<engine::ui::Panel>().setDepth(kRouletteDepth + 2);
    AddSprite(marker, "Frame", "frame_select", {150.0f, 170.0f}, 1, {}, true)
        .setColor(Color::Rgb8(255, 197, 48));
    AddSprite(marker, "Arrow", "triangle_arrow", {36.0f, 24.0f}, 2, {0.0f, 100.0f});

    // Stop and close share one spot below the strip, and neither is hidden on its own here.
    // DailyMissionRoulette gets both nodes, so it can show one at a time.
    const engine::Ref<DailyMissionRoulette> target(&roulette);
    roulette.stopButton = &AddTextButton(node, "StopButton", "button_red", "STOP", {220.0f, 72.0f},
                                         {0.0f, -120.0f}, [target] {
                                             if (target)
                                                 target->OnClickStop();
                                         });
    AddPulse(*roulette.stopButton);
    roulette.closeButton = &AddTextButton(node, "CloseButton", "button_green", "OK",
                                          {220.0f, 72.0f}, {0.0f, -120.0f}, [target] {
                                              if (target)
                                                  target->OnClickClose();
                                          });
    node.SetActive(false);
}

/// One slot of the strip: a card tinted by its state, the reward, the winner's glow.
void BuildRouletteSlot(engine::Node& root) {
    // AddSprite would make a child node, so the card, which belongs on the slot's root itself, is
    // set up by hand.
    auto& card = root.AddComponent<engine::ui::Sprite>();
    card.setSpriteName("panel_card");
    card.setType(engine::ui::SpriteType::Sliced);
    card.SetDimensions(130, 150);
    card.setDepth(1);
    // Kept near the card's size: the strip measures a slot by all its widgets.
    auto& glow = AddSprite(root, "Effect", "glow", {150.0f, 170.0f}, 0);
    // At depth 0 the glow lies behind the card at depth 1. It is 150 x 170 against 130 x 150, so
    // it shows as a rim of 10 units all round.
    glow.setColor(Color::Rgb8(255, 214, 102));
    AddSprite(root, "IconSprite", "icon_jewel", {72.0f, 72.0f}, 2, {0.0f, 18.0f});
    AddLabel(root, "AmountLabel", "0", {120.0f, 40.0f}, 3, {32, true}, {0.0f, -46.0f});
    // A short pop from 1.25 down to normal size, prepared but disabled; it needs other code to
    // enable it.
    auto& bump = root.AddComponent<engine::ui::TweenScale>();
    bump.from = engine::Vector3(1.25f);
    bump.to = engine::Vector3(1.0f);
    bump.duration = 0.35f;
    bump.setEnabled(false);
}

}  // namespace

void RegisterDailyLayout(engine::Runtime& runtime) {
    runtime.resources().RegisterPrefab(kSlotPrefab, BuildRouletteSlot);
}

// Builds the mission popup and then the attendance popup, both left inactive. The order of calls
// fixes the lists: missionObjects gets rows 1 to 3 at indexes 0 to 2, while enableTweens starts
// with the window's tween and has the rows' tweens at 1 to 3.
void BuildDailyPopups(engine::Node& popupRoot) {
    engine::Node& node = AddPopupNode(popupRoot, Popups::DailyMission.c_str());
    auto& popup = node.AddComponent<DailyMissionPopup>();
    popup.topHeaderUI = true;
    engine::Node& window = AddWindow(node, "Daily Mission", {960.0f, 560.0f});
    const engine::Ref<DailyMissionPopup> target(&popup);
    // Half the window is 480 x 280 and half the button 32 x 32, so a centre at 448, 248 fits the
    // button exactly into the top right corner.
    AddCloseButton(window, {448.0f, 248.0f}, [target] {
        if (target)
            target->OnClickClose();
    });
    popup.enableTweens.push_back(&AddEntrance(window, 0.7f));
    for (int i = 1; i <= 3; ++i) {
        // The first row lies at y = 170 and the next two at 74 and -22. A step of 96 with rows 84
        // high leaves gaps of 12.
        auto& row = AddMissionRow(window, i, 170.0f - 96.0f * static_cast<float>(i - 1));
        popup.missionObjects.push_back(&row);
        popup.enableTweens.push_back(&AddEntrance(row.node(), 0.85f));
    }
    AddAllClearRow(window, popup);
    engine::Node& refresh = AddTextButton(window, "RefreshButton", "button_purple", "New Missions",
                                          {340.0f, 70.0f}, {0.0f, -228.0f}, [target] {
                                              if (target)
                                                  target->OnClickMissionRefresh();
                                          });
    AddSprite(refresh, "AdIcon", "icon_ad", {44.0f, 44.0f}, 6, {-140.0f, 0.0f});
    AddRoulette(window, popup);
    node.SetActive(false);
    BuildDailyRewardPopup(popupRoot);
}

}  // namespace content
