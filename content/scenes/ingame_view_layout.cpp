/*
 * Builds the race view and hands IngameView the pointers it drives the display with.
 * BuildIngameView creates the view first, then the race controls, which need it as their host,
 * then the display groups, the centre panels and the camera rig. Each builder makes its nodes and
 * stores the ones that change during a race in view.hud, so a label that is added but not stored
 * there keeps its text unless it is found by name. The display groups start transparent, while the
 * countdown, the centre panels, the boost effect and the view itself start inactive.
 */
#include "content/scenes/ingame_view_layout.hpp"

#include <string>

#include "content/scenes/race_controls_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/camera/virtual_camera.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/controls/touch_input_manager.hpp"
#include "race/ingame_view.hpp"
#include "race/pad_touch.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::Anchor;
using engine::ui::Color;
using engine::ui::Pivot;
using engine::ui::TextAlignment;
using namespace ui_parts;

// The head-up display under the controls (40), the panels above them.
constexpr int kHudDepth = 20;
constexpr int kPanelDepth = 60;
const Color kGold = Color::Rgb8(255, 208, 81);
const Color kPaleText = Color::Rgb8(214, 226, 245);
const Color kDim = engine::ui::kBlack.WithAlpha(0.45f);

/// A group of the display with its own panel, faded in by a tween when the countdown ends.
engine::Node& AddHudGroup(engine::Node& parent, const char* name, Anchor::Side side, Vector2 offset,
                          IngameView& view) {
    // Returns the group for the caller to fill. Its origin is the anchored point, so the positions
    // of its children count from that side or corner of the screen and not from the centre.
    engine::Node& group = AddNode(parent, name);
    AnchorTo(group, side, offset);
    auto& panel = group.AddComponent<engine::ui::Panel>();
    panel.setDepth(kHudDepth);
    // The group is active but fully transparent, so its labels can be written to before it is
    // seen.
    panel.setAlpha(0.0f);
    auto& fade = group.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 0.0f;
    fade.to = 1.0f;
    fade.duration = 0.3f;
    // Runs on the game's clock, so the fade slows or stops with the time scale.
    fade.ignoreTimeScale = false;
    fade.setEnabled(false);
    // The rank, time and round groups each add their fade to this list, which lets the view start
    // them together without knowing the groups. A group built without it would stay invisible.
    view.hud.startShowingTweeners.emplace_back(fade);
    return group;
}

/// A dark rounded panel across the middle of the screen with its own draw order.
engine::Node& AddCentrePanel(engine::Node& parent, const char* name, Vector2 size,
                             Vector2 offset = {}) {
    // Shared by the reset, retire and finish panels. The node comes back already inactive, and the
    // callers add their contents to it in that state.
    engine::Node& node = AddNode(parent, name);
    AnchorTo(node, Anchor::Side::Center, offset);
    node.AddComponent<engine::ui::Panel>().setDepth(kPanelDepth);
    AddSprite(node, "Back", "panel_dark", size, 0, {}, true).setColor(Color{1, 1, 1, 0.92f});
    node.SetActive(false);
    return node;
}

/// "RaceStepTitle": the round's number in a circle and its name beside it.
void AddStepTitle(engine::Node& parent, Vector2 position) {
    // The countdown, retire and finish panels each hold a title of this name with the same child
    // names. No pointer is kept, so code that fills in the number and name has to find them by
    // these names; renaming a child here would break that.
    engine::Node& title = AddNode(parent, "RaceStepTitle", position);
    AddSprite(title, "NumBack", "button_circle_yellow", {52.0f, 52.0f}, 2, {-110.0f, 0.0f});
    AddLabel(title, "NumLabel", "1", {48.0f, 40.0f}, 3, {30, true, engine::ui::kBlack},
             {-110.0f, 0.0f});
    AddLabel(title, "StepNameLabel", "", {240.0f, 44.0f}, 3,
             {30, true, kGold, TextAlignment::Left, Pivot::Left}, {-76.0f, 0.0f});
}

// The backing is 230 x 150 with its centre at (115, -75), which puts its top left corner on the
// group's origin; the labels are placed from that corner.
void BuildRankAndLap(engine::Node& hud, IngameView& view) {
    engine::Node& group =
        AddHudGroup(hud, "RankGroup", Anchor::Side::TopLeft, {40.0f, -40.0f}, view);
    // Opaque and deep: the grey of a place outside the qualifying ones must stand out from it
    // (4:1) over the brightest desert too.
    AddSprite(group, "Back", "panel_card_dark", {230.0f, 150.0f}, 0, {115.0f, -75.0f}, true)
        .setColor(engine::Color{0.7f, 0.7f, 0.75f, 1.0f});
    // Right-aligned to end at x = 92, while the suffix beside it is left-aligned from 96. The gap
    // stays 4 units whatever the width of the number.
    auto& rank = AddLabel(group, "RankLabel", "-", {90.0f, 84.0f}, 2,
                          {72, true, engine::ui::kWhite, TextAlignment::Right, Pivot::Right},
                          {92.0f, -52.0f});
    rank.setEffect(engine::ui::TextEffect::Shadow);
    auto& pop = rank.node().AddComponent<engine::ui::TweenScale>();
    pop.from = Vector3(1.4f, 1.4f, 1.0f);
    pop.to = Vector3(1.0f);
    pop.duration = 0.25f;
    // Off until a change of rank is to be stressed; each run shrinks the number from 1.4 times its
    // size back to normal.
    pop.setEnabled(false);
    view.hud.rankLabel = &rank;
    view.hud.rankPrifixLabel = &AddLabel(
        group, "RankPrifixLabel", "th", {56.0f, 40.0f}, 2,
        {30, true, engine::ui::kWhite, TextAlignment::Left, Pivot::Left}, {96.0f, -36.0f});
    view.hud.totalCountLabel =
        &AddLabel(group, "TotalCountLabel", "/8", {70.0f, 40.0f}, 2,
                  {30, true, kPaleText, TextAlignment::Left, Pivot::Left}, {150.0f, -66.0f});
    AddLabel(group, "LapCaption", "LAP", {70.0f, 30.0f}, 2,
             {22, true, kPaleText, TextAlignment::Left, Pivot::Left}, {22.0f, -122.0f});
    view.hud.lapLabel =
        &AddLabel(group, "LapLabel", "-/1", {110.0f, 36.0f}, 2,
                  {30, true, kGold, TextAlignment::Left, Pivot::Left}, {80.0f, -122.0f});
}

void BuildTimes(engine::Node& hud, IngameView& view) {
    engine::Node& group =
        AddHudGroup(hud, "TimeGroup", Anchor::Side::TopRight, {-40.0f, -40.0f}, view);
    // The extra 92 units make room for the pause button. The backing spans -342 to -92 from the
    // right edge, and the button, 72 wide around -40, spans -76 to -4, so 16 units stay free
    // between them.
    AddSprite(group, "Back", "panel_card_dark", {250.0f, 96.0f}, 0, {-125.0f - 92.0f, -48.0f}, true)
        .setAlpha(0.85f);
    view.hud.labTimeLabel = &AddLabel(
        group, "LabTimeLabel", "00:00.00", {220.0f, 48.0f}, 2,
        {38, true, engine::ui::kWhite, TextAlignment::Right, Pivot::Right}, {-106.0f, -32.0f});
    view.hud.bestLabTimeLabel =
        &AddLabel(group, "BestLabTimeLabel", "Best 00:00.00", {220.0f, 32.0f}, 2,
                  {22, true, kGold, TextAlignment::Right, Pivot::Right}, {-106.0f, -72.0f});
    auto& pause =
        AddSprite(group, "PauseButton", "button_circle_dark", {72.0f, 72.0f}, 2, {-40.0f, -48.0f});
    AddSprite(pause.node(), "Icon", "icon_pause", {40.0f, 40.0f}, 3);
    // The click handler keeps a reference it can test instead of a bare C++ reference, so a press
    // that arrives when the view no longer exists does nothing.
    engine::Ref<IngameView> target(view);
    MakeButton(pause.node(), {72.0f, 72.0f}, [target] {
        if (target)
            target->OnClickPause();
    });
}

void BuildRoundName(engine::Node& hud, IngameView& view) {
    // The origin is 34 units above the screen's bottom edge; the backing, 44 high and centred on
    // it, reaches from 12 to 56.
    engine::Node& group = AddHudGroup(hud, "RoundGroup", Anchor::Side::Bottom, {0.0f, 34.0f}, view);
    AddSprite(group, "Back", "panel_card_dark", {320.0f, 44.0f}, 0, {}, true).setAlpha(0.7f);
    view.hud.bottomRaceStepLabel =
        &AddLabel(group, "BottomRaceStepLabel", "", {300.0f, 36.0f}, 2, {26, true, kPaleText});
}

// Builds the band, the round's title and goal, and the five countdown frames. The panel is stored
// apart from the popup node so that the view can change it as a whole, for instance its alpha,
// without touching the single labels.
void BuildCountdown(engine::Node& root, IngameView& view) {
    engine::Node& popup = AddNode(root, "StartPopup");
    AnchorTo(popup, Anchor::Side::Center);
    view.hud.startPopupPanel = &popup.AddComponent<engine::ui::Panel>();
    view.hud.startPopupPanel->setDepth(kPanelDepth);
    auto& band = AddSprite(popup, "Band", "white", {1280.0f, 250.0f}, 0, {0.0f, 40.0f});
    band.setColor(kDim);
    // The width of 1280 is that of the design; the stretch makes the band reach both sides on
    // wider or narrower screens too.
    AnchorTo(band.node(), Anchor::Side::Center, {0.0f, 40.0f}).stretch =
        Anchor::Stretch::Horizontal;
    AddStepTitle(popup, {0.0f, 130.0f});
    // 420 units across (the text shrinks to fit): on a 4:3 screen the nitro gauge at the left
    // reaches 215 units from the centre.
    AddLabel(popup, "StepDescLabel_Default", "Finish in the top 4 to advance", {420.0f, 36.0f}, 2,
             {26, true, kPaleText}, {0.0f, -50.0f});
    // Lies exactly over the default text, so just one of the two may be active at a time. The
    // default one starts active, and the final round has to swap them.
    AddLabel(popup, "StepDescLabel_Final", "Finish in the top 3 to win the cup", {420.0f, 36.0f}, 2,
             {26, true, kGold}, {0.0f, -50.0f})
        .node()
        .SetActive(false);
    // Index 4 shows first, index 0 (the start) last.
    const char* frames[] = {"GO!", "1", "2", "3", "READY"};
    // Runs parallel to the frames above: index 0 is the green "GO!", 1 to 3 the gold digits, 4 the
    // white "READY". The two arrays and the loop's bound must change together.
    const Color colours[] = {Color::Rgb8(134, 234, 53), kGold, kGold, kGold, engine::ui::kWhite};
    for (int i = 0; i < 5; ++i) {
        auto& label = AddLabel(popup, "StartCount_" + std::to_string(i), frames[i], {400.0f, 84.0f},
                               4, {72, true, colours[i]}, {0.0f, 40.0f});
        label.setEffect(engine::ui::TextEffect::Outline, engine::ui::kBlack, {3.0f, 3.0f});
        // Drawn large by scale: every font size is a set of glyphs in the interface atlas.
        const float scale = i == 4 ? 1.1f : 1.6f;
        // At font size 72 a digit shows at about 115 units (72 * 1.6) and "READY" at about 79 (72
        // * 1.1). The longer word gets the smaller scale to limit its width.
        label.node().setLocalScale(Vector3(scale, scale, 1.0f));
        auto& punch = label.node().AddComponent<engine::ui::TweenScale>();
        // The punch starts at one and a half times the resting scale and ends exactly on it: from
        // 2.4 to 1.6 for a digit, from 1.65 to 1.1 for "READY". Ending on any other value would
        // leave the frame at the wrong size.
        punch.from = Vector3(scale * 1.5f, scale * 1.5f, 1.0f);
        punch.to = Vector3(scale, scale, 1.0f);
        punch.duration = 0.3f;
        punch.ignoreTimeScale = false;
        // The five frames share one position, so they start hidden and have to be shown one at a
        // time.
        label.node().SetActive(false);
        // Added in the order of the loop, so the position in this list equals the number in the
        // node's name, and counting down means walking the list backwards.
        view.hud.startCountObjects.emplace_back(label.node());
    }
    popup.SetActive(false);
    view.hud.startPopup = &popup;
}

void BuildResetPanel(engine::Node& root, IngameView& view) {
    engine::Node& popup =
        AddCentrePanel(root, "ResetPositionPopup", {420.0f, 120.0f}, {0.0f, 40.0f});
    AddLabel(popup, "Title", "BACK ON TRACK", {380.0f, 44.0f}, 2, {30, true, kGold}, {0.0f, 22.0f});
    for (int i = 0; i < IngameView::RESET_POSITION_COUNT; ++i) {
        // Centres a pair of marks 56 units apart: index 0 lands at -28 and index 1 at 28. With a
        // different RESET_POSITION_COUNT the 0.5 has to become (count - 1) / 2, or the row sits
        // off centre.
        const float x = (static_cast<float>(i) - 0.5f) * 56.0f;
        engine::Node& mark = AddNode(popup, "ResetCount_" + std::to_string(i + 1), {x, -28.0f});
        AddSprite(mark, "FreeSprite", "round_open", {40.0f, 40.0f}, 2);
        // The cross lies one depth above the ring and is a little smaller, so showing it over the
        // ring marks the slot as used while the ring stays visible.
        AddSprite(mark, "UsedSprite", "icon_close", {34.0f, 34.0f}, 3)
            .setColor(Color::Rgb8(240, 80, 70));
        // Kept left to right, so the index in the list is the slot's place in the row.
        view.hud.resetPosistionCountObjecs.emplace_back(mark);
    }
    view.hud.resetPositionPopup = &popup;
}

void BuildRetirePanel(engine::Node& root, IngameView& view) {
    engine::Node& popup = AddCentrePanel(root, "RetirePopup", {620.0f, 300.0f}, {0.0f, 20.0f});
    AddStepTitle(popup, {0.0f, 100.0f});
    auto& title = AddLabel(popup, "Title", "RETIRED", {500.0f, 70.0f}, 2,
                           {48, true, Color::Rgb8(240, 90, 70)}, {0.0f, 30.0f});
    title.setEffect(engine::ui::TextEffect::Outline, engine::ui::kBlack, {2.0f, 2.0f});
    view.hud.retirePopupRaceProgress = &BuildProgressBar(popup, "RaceProgress", 440.0f);
    // Moved 20 units to the left to make room for the percentage, whose left edge is fixed at 222.
    // The panel is 620 wide, so its right edge is at 310.
    view.hud.retirePopupRaceProgress->node().setLocalPosition({-20.0f, -50.0f, 0.0f});
    view.hud.retirePopupProgressLabel =
        &AddLabel(popup, "ProgressLabel", "0%", {100.0f, 40.0f}, 3,
                  {30, true, kGold, TextAlignment::Left, Pivot::Left}, {222.0f, -50.0f});
    AddLabel(popup, "Hint", "Progress counts towards your reward", {560.0f, 30.0f}, 2,
             {22, false, kPaleText}, {0.0f, -110.0f});
    view.hud.retirePopup = &popup;
}

// The left half shows the rank as a stack around (-160, 10): glow at depth 0, flare at 1, badge at
// 2, digits at 3. The right half holds the lap times, and the line about advancing runs along the
// bottom.
void BuildFinishPanel(engine::Node& root, IngameView& view) {
    engine::Node& popup = AddCentrePanel(root, "ResultPopup", {640.0f, 360.0f});
    AddStepTitle(popup, {0.0f, 140.0f});
    auto& deco =
        AddSprite(popup, "RankDecoSprite", "effect_flare", {260.0f, 260.0f}, 1, {-160.0f, 10.0f});
    deco.setColor(kGold.WithAlpha(0.8f));
    // Despite the variable's name nothing rotates: the flare grows from 0.6 to its full size.
    auto& spin = deco.node().AddComponent<engine::ui::TweenScale>();
    spin.from = Vector3(0.6f, 0.6f, 1.0f);
    spin.to = Vector3(1.0f);
    spin.duration = 0.8f;
    spin.ignoreTimeScale = false;
    auto& rankBg =
        AddSprite(popup, "RankBgSprite", "rank_bg", {150.0f, 150.0f}, 2, {-160.0f, 10.0f});
    view.hud.resultPopupRankBgSprite = &rankBg;
    // Ends at x = -150 and the suffix begins at -148, so number and suffix read as one word on the
    // badge. Black text, as it lies on the badge and not on the dark panel.
    view.hud.resultPopupRankLabel = &AddLabel(
        popup, "RankLabel", "1", {90.0f, 90.0f}, 3,
        {72, true, engine::ui::kBlack, TextAlignment::Right, Pivot::Right}, {-150.0f, 4.0f});
    view.hud.resultPopupRankPrifixLabel = &AddLabel(
        popup, "RankPrifixLabel", "st", {60.0f, 40.0f}, 3,
        {30, true, engine::ui::kBlack, TextAlignment::Left, Pivot::Left}, {-148.0f, 24.0f});
    // An ordinary node with a glow sprite below it. It is not stored in view.hud, so it can be
    // reached by its name alone.
    AddNode(popup, "RankParticle", {-160.0f, 10.0f});
    auto& glitter = AddSprite(*popup.Find("RankParticle"), "Glow", "glow", {300.0f, 300.0f}, 0);
    glitter.setColor(kGold.WithAlpha(0.5f));
    AddLabel(popup, "LapCaption", "LAP TIME", {220.0f, 30.0f}, 2,
             {22, true, kPaleText, TextAlignment::Left, Pivot::Left}, {-10.0f, 62.0f});
    view.hud.resultPopupLapTimeLabel = &AddLabel(
        popup, "LapTimeLabel", "00:00.00", {260.0f, 56.0f}, 2,
        {48, true, engine::ui::kWhite, TextAlignment::Left, Pivot::Left}, {-10.0f, 20.0f});
    view.hud.resultPopupBestLapTimeLabel =
        &AddLabel(popup, "BestLapTimeLabel", "Best 00:00:00", {260.0f, 36.0f}, 2,
                  {26, true, kGold, TextAlignment::Left, Pivot::Left}, {-10.0f, -24.0f});
    auto& badge =
        AddSprite(popup, "NewRecord", "button_red", {170.0f, 44.0f}, 3, {225.0f, 62.0f}, true);
    AddLabel(badge.node(), "Label", "NEW RECORD!", {160.0f, 36.0f}, 4,
             {22, true, engine::ui::kWhite});
    auto& pulse = badge.node().AddComponent<engine::ui::TweenScale>();
    pulse.from = Vector3(1.0f);
    pulse.to = Vector3(1.12f, 1.12f, 1.0f);
    pulse.duration = 0.5f;
    // Swings between 1 and 1.12 without end, half a second each way, for as long as the badge is
    // active.
    pulse.style = engine::ui::Tweener::Style::PingPong;
    // The badge's node is stored and not its label, so one switch shows or hides the card, the
    // text and the pulse together.
    view.hud.resultPopupNewRecordObject = &badge.node();
    auto& win = AddLabel(popup, "WinRaceLabel", "Advanced to the Next Round!", {580.0f, 50.0f}, 3,
                         {38, true, kGold}, {0.0f, -120.0f});
    win.setEffect(engine::ui::TextEffect::Outline, engine::ui::kBlack, {2.0f, 2.0f});
    // Grows the line from half to full size in 0.8 seconds, as long as the flare behind the rank
    // takes.
    auto& grow = win.node().AddComponent<engine::ui::TweenScale>();
    grow.from = Vector3(0.5f, 0.5f, 1.0f);
    grow.to = Vector3(1.0f);
    grow.duration = 0.8f;
    view.hud.resultPopup = &popup;
}

// Its panel is one depth below the display groups, so the streaks never cover the rank or the
// times.
void BuildBoostEffect(engine::Node& root, IngameView& view) {
    engine::Node& effect = AddNode(root, "BoostEffect");
    effect.AddComponent<engine::ui::Panel>().setDepth(kHudDepth - 1);
    // Each streak is 260 wide and its centre lies 130 inside its side of the screen, so its outer
    // edge meets the screen's edge exactly. A change of the width needs half that change here.
    for (const auto& [name, side, x] : {std::tuple{"Left", Anchor::Side::Left, 130.0f},
                                        std::tuple{"Right", Anchor::Side::Right, -130.0f}}) {
        auto& streak = AddSprite(effect, name, "boost_streaks", {260.0f, 720.0f}, 0);
        streak.setColor(Color::Rgb8(150, 230, 255, 170));
        if (side == Anchor::Side::Right)
            streak.setFlip(engine::ui::Flip::Horizontally);  // fading in towards the middle
        AnchorTo(streak.node(), side, {x, 0.0f}).stretch = Anchor::Stretch::Vertical;
    }
    effect.SetActive(false);
    view.hud.boostEffect = &effect;
}

/// The race's follow camera: behind and above the player's car, looking a little ahead of it.
void BuildCameraRig(IngameView& view) {
    // Created as a node of its own and not below the view. Hiding the view therefore does not
    // switch the camera off; the view has to do that through cameraRig.
    engine::Node& node = engine::Node::Create("IngameCameraRig");
    auto& rig = node.AddComponent<engine::VirtualCamera>();
    rig.priority = 20;  // above the lobby's rig while a race shows
    rig.lens.fieldOfView = 55.0f;
    rig.lens.farClipPlane = 800.0f;
    rig.followOffset = {0.0f, 4.0f, -9.0f};
    rig.damping = {0.0f, 0.5f, 0.3f};
    rig.screenY = 0.75f;
    node.SetActive(false);
    view.cameraRig = &rig;
}

}  // namespace

// The view component has to exist before the controls and panels, since they store pointers in it
// or take it as their host.
void BuildIngameView(engine::Node& viewRoot) {
    engine::Node& root = AddNode(viewRoot, Views::Ingame.c_str());
    auto& view = root.AddComponent<IngameView>();
    root.AddComponent<RacePadTouch>();
    // The controls are built elsewhere and come back as a set of pointers, which the lines below
    // copy into the view. A control left out here would still be on screen but unknown to the
    // view.
    const RaceControls controls = BuildRaceControls(root, RaceHostRef(view));
    view.touchInputManager = controls.touchInputManager;
    view.cornerGuide = controls.cornerGuide;
    view.boostControl = controls.boostControl;
    view.hud.nitroBoostUI = controls.nitroBoostUI;
    view.landingControl = controls.landingControl;
    view.landingBoost = controls.landingBoost;
    view.hud.speedGauge = controls.speedGauge;
    view.hud.speedLabel = controls.speedLabel;
    view.hud.raceProgress = controls.raceProgress;

    // The three groups that fade in share this node; the boost effect, countdown and centre panels
    // are attached to the root, so hiding "Hud" leaves them alone.
    engine::Node& hud = AddNode(root, "Hud");
    BuildRankAndLap(hud, view);
    BuildTimes(hud, view);
    BuildRoundName(hud, view);
    BuildBoostEffect(root, view);
    BuildCountdown(root, view);
    BuildResetPanel(root, view);
    BuildRetirePanel(root, view);
    BuildFinishPanel(root, view);
    BuildCameraRig(view);
    // Comes last, once the tree is complete, and hides the controls, display and panels with one
    // switch.
    root.SetActive(false);
}

}  // namespace content
