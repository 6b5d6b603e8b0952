/*
 * Builds the hidden tuning screen: an upgrade panel on the left, a paint panel on the right and a
 * car switcher at the bottom. BuildTuningView creates the TuningView and the helpers store their
 * widgets in its fields. Clicks go back through On(), which calls the view with the kind or index
 * captured when the button was built. Variants of one control, such as the buttons to pay, to
 * watch an ad or to show the maximum, are built on the same spot as separate nodes. Two effects
 * are registered as prefabs by name, which has to happen before the view first creates one.
 */
#include "content/scenes/tuning_layout.hpp"

#include <cmath>
#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/tweens.hpp"
#include "game/static_game_data.hpp"
#include "lobby/tuning_buttons.hpp"
#include "lobby/tuning_view.hpp"
#include "ui/center_align.hpp"
#include "ui/narrow_screen_scale.hpp"
#include "ui/red_dot_notification.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Anchor;
using engine::ui::Color;
using namespace ui_parts;

constexpr int kTuningDepth = 10;

/// A red dot (a tinted circle) that lights for its notification key.
RedDotNotification& AddRedDot(engine::Node& parent, int depth, Vector2 position) {
    auto& dot = AddSprite(parent, "RedDot", "circle", {22.0f, 22.0f}, depth, position);
    dot.setColor(engine::ui::kRed);
    // Comes back without a key. Callers either set notificationKey themselves or, as for the
    // decals, hand the component on to their button.
    return dot.node().AddComponent<RedDotNotification>();
}

/// A callback that runs `action` on the view while it exists.
std::function<void()> On(TuningView& view, std::function<void(TuningView&)> action) {
    // The Ref is copied into the callback and tested at each click. The action receives the view
    // as its argument, so the lambdas passed in need to capture just a kind or an index, not the
    // view itself.
    const engine::Ref<TuningView> target(&view);
    return [target, action = std::move(action)] {
        if (target)
            action(*target.get());
    };
}

void BuildUpgradeRow(engine::Node& panel, TuningView& view, const UpgradeKindData& kind, float y) {
    // A copy, because the click callbacks below outlive this call and capture it by value.
    const UpgradeType type = kind.type;
    // The enum member's own name serves as the visible title and as the start of the node's name,
    // so renaming the member changes both the text and the node path.
    const std::string title(MemberName(type));
    // A reference to the new element, used during this call alone: adding the next row may move
    // the elements. The callbacks capture the kind instead, and each call adds one row, so the
    // rows keep the order of the upgrade kinds.
    TuningView::UpgradeRow& row = view.upgrades.emplace_back();
    engine::Node& node = AddNode(panel, title + "Row", {0.0f, y});
    AddSprite(node, "Bg", "panel_card", {440.0f, 118.0f}, 1, {}, true);
    AddSprite(node, "Icon", std::string("icon_") + kind.name, {54.0f, 54.0f}, 2, {-180.0f, 14.0f});
    AddLabel(node, "Title", title, {160.0f, 34.0f}, 2,
             {26, true, kCardInk, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
             {-145.0f, 30.0f});
    // Shares its line with the title: the title runs from the left starting at -145, the level is
    // held by its right end at 62.
    row.levelLabel =
        &AddLabel(node, "LevelLabel", "Lv. 0", {90.0f, 30.0f}, 2,
                  {22, true, kCardInk, engine::ui::TextAlignment::Right, engine::ui::Pivot::Right},
                  {62.0f, 30.0f});
    AddSprite(node, "StatBg", "bar_bg", {static_cast<float>(TuningView::kStatBarWidth), 18.0f}, 2,
              {-70.0f, -6.0f}, true);
    // The left pivot and the start at the track's left end let the bar grow to the right when its
    // width changes. Dividing by 2.0f keeps the half unit of an odd width.
    auto& bar = AddSprite(node, "StatBar", "bar_fill", {8.0f, 18.0f}, 3,
                          {-70.0f - TuningView::kStatBarWidth / 2.0f, -6.0f}, true);
    bar.setPivot(engine::ui::Pivot::Left);
    row.statBar = &bar;
    row.statLabel =
        &AddLabel(node, "StatLabel", "", {260.0f, 28.0f}, 3,
                  {20, false, kCardInk, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
                  {-200.0f, -38.0f});

    // The button's own text is empty: the icon and the price sit under "CenterAlign" as a pair of
    // their own.
    engine::Node& pay = daily_parts::AddTextButton(
        node, "UpgradeButton", "button_green", "", {140.0f, 84.0f}, {140.0f, 0.0f},
        On(view, [type](TuningView& v) { v.OnClickUpgrade(type); }));
    row.upgradeButton = &pay;
    row.buttonSprite = pay.GetComponent<engine::ui::Sprite>();
    engine::Node& align = AddNode(pay, "CenterAlign");
    align.AddComponent<CenterAlign>();
    row.iconSprite =
        &AddSprite(align, "IconSprite", "icon_coin", {34.0f, 34.0f}, 4, {-42.0f, 0.0f});
    row.priceLabel =
        &AddLabel(align, "PriceLabel", "", {100.0f, 36.0f}, 4, {24, true}, {14.0f, 0.0f});

    // Same place and size as the paying button, and so is the grey "MAX" below. Each is stored
    // separately so that the view can show one without the others.
    engine::Node& ad = daily_parts::AddIconTextButton(
        node, "AdUpgradeButton", "button_yellow", "icon_ad", 36.0f, "FREE", {140.0f, 84.0f},
        {140.0f, 0.0f}, On(view, [type](TuningView& v) { v.OnClickAdUpgrade(type); }));
    // Both lookups are used without a null test, so AddIconTextButton has to keep a child named
    // "Label" with a label on it.
    auto& free = *ad.Find("Label")->GetComponent<engine::ui::Label>();
    free.setColor(kCardInk);  // dark ink on yellow needs no rim
    free.setEffect(engine::ui::TextEffect::None);
    row.adUpgradeButton = &ad;
    auto& max =
        AddSprite(node, "MaxObject", "button_gray", {140.0f, 84.0f}, 2, {140.0f, 0.0f}, true);
    AddLabel(max.node(), "Label", "MAX", {120.0f, 44.0f}, 3, {30, true, kPaleGold});
    row.maxObject = &max.node();
    // 446 x 124, 3 units outside the row's card on each side.
    row.upgradeEffect = &AddEffectFrame(node, "UpgradeEffect", {446.0f, 124.0f}, 5);
}

void BuildDecalButton(engine::Node& panel, TuningView& view, int index) {
    // The three tiles stand at -150, 0 and 150. At 136 wide they leave 14 units between them.
    const float x = -150.0f + 150.0f * static_cast<float>(index);
    engine::Node& node = AddNode(panel, "Decal_" + std::to_string(index + 1), {x, 70.0f});
    AddSprite(node, "Bg", "panel_card", {136.0f, 136.0f}, 1, {}, true);
    auto& button = node.AddComponent<CarDecalSelectButton>();
    auto& texture = AddNode(node, "Texture").AddComponent<engine::ui::TextureWidget>();
    texture.SetDimensions(124, 124);
    texture.setDepth(2);
    button.texture = &texture;
    button.lockObject = &AddSprite(node, "Lock", "icon_lock", {44.0f, 44.0f}, 4).node();
    button.selectObject = &AddFrame(node, "Select", {146.0f, 146.0f}, 3);
    button.raceSelectObject =
        &AddSprite(node, "RaceSelect", "icon_check", {34.0f, 34.0f}, 5, {50.0f, 50.0f}).node();
    button.redDot = &AddRedDot(node, 6, {-56.0f, 56.0f});
    // The decal index goes to the view counting from 0, though the node names count from 1. Levels
    // differ: they are passed counting from 1.
    MakeButton(node, {136.0f, 136.0f}, On(view, [index](TuningView& v) { v.OnClickDecal(index); }));
    // Writes to an existing element and checks no range, so decalSelectButtons needs at least as
    // many places as BuildDecalPanel makes tiles, three at present.
    view.decalSelectButtons[static_cast<std::size_t>(index)] = &button;
}

void BuildLevelButton(engine::Node& panel, TuningView& view, int index) {
    // Five levels, 100 apart, from -200 to 200. These are the ends of the 400-unit gauge, so level
    // n stands (n - 1) * 100 along it.
    const float x = -200.0f + 100.0f * static_cast<float>(index);
    engine::Node& node = AddNode(panel, "Level_" + std::to_string(index + 1), {x, -70.0f});
    auto& button = node.AddComponent<DecalLevelSelectButton>();
    // Makes one look of the button: a tinted disc with the level's number and, if asked, a small
    // lock. It returns the disc's node, so switching that node takes number and lock along.
    const auto look = [&](const char* name, const char* sprite, Color tint, bool lock) {
        auto& back = AddSprite(node, name, sprite, {78.0f, 78.0f}, 2, {}, false);
        back.setColor(tint);
        AddLabel(back.node(), "Label", std::to_string(index + 1), {60.0f, 44.0f}, 3, {32, true});
        if (lock)
            AddSprite(back.node(), "Lock", "icon_lock", {26.0f, 26.0f}, 4, {24.0f, -24.0f});
        return &back.node();
    };
    // Four looks on one spot: selected and open, selected but locked, open, locked. All are active
    // after building; showing one means switching off the other three.
    button.unlockSelectObject = look("UnlockSelect", "button_circle_yellow", kCardInk, false);
    button.lockSelectObject = look("LockSelect", "button_circle_yellow", engine::ui::kGrey, true);
    button.openObject = look("Open", "button_circle_blue", engine::ui::kWhite, false);
    button.lockObject = look("Locked", "button_circle_dark", engine::ui::kWhite, true);
    // The key counts from 1 like the label: index 0 listens for "unlock_decal_level_1".
    AddRedDot(node, 6, {30.0f, 30.0f}).notificationKey =
        "unlock_decal_level_" + std::to_string(index + 1);
    // The click area is on the parent node, not on a look, so it works whichever look is showing.
    MakeButton(node, {80.0f, 80.0f},
               On(view, [index](TuningView& v) { v.UpdateSelectDecalLevel(index + 1); }));
    view.decalLevelSelectButtons[static_cast<std::size_t>(index)] = &button;
}

/// The glow that calls at the next locked level after an upgrade: a gold ring that swells and
/// fades in half a second.
void BuildLevelEffect(engine::Node& root) {
    // Sprite and tweens sit on the root. The tweens are left enabled, unlike those that wait in a
    // popup, so the effect plays once it is created.
    auto& ring = root.AddComponent<engine::ui::Sprite>();
    ring.setSpriteName("circle");
    ring.SetDimensions(96, 96);
    ring.setDepth(7);
    // Starts at the alpha where the fade below begins, so the first frame does not jump.
    ring.setColor(kPaleGold.WithAlpha(0.7f));
    auto& swell = root.AddComponent<engine::ui::TweenScale>();
    // Scaled from 96 units, the ring goes from about 77, the size of a level's disc, to about 130.
    swell.from = engine::Vector3(0.8f, 0.8f, 1.0f);
    swell.to = engine::Vector3(1.35f, 1.35f, 1.0f);
    swell.duration = 0.5f;
    auto& fade = root.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 0.7f;
    fade.to = 0.0f;
    fade.duration = 0.5f;
}

/// The burst on a level that has just opened: a white flash ringed by gold stars, 0.9 s.
void BuildLevelUnlockEffect(engine::Node& root) {
    auto& flash = root.AddComponent<engine::ui::Sprite>();
    flash.setSpriteName("circle");
    flash.SetDimensions(110, 110);
    flash.setDepth(7);
    auto& fade = root.AddComponent<engine::ui::TweenAlpha>();
    fade.from = 1.0f;
    fade.to = 0.0f;
    fade.duration = 0.9f;
    // The stars are children of the root, so this scale carries them outwards too: their radius
    // grows from 22 to about 79 while the flash grows from 55 to 198.
    auto& burst = root.AddComponent<engine::ui::TweenScale>();
    burst.from = engine::Vector3(0.5f, 0.5f, 1.0f);
    burst.to = engine::Vector3(1.8f, 1.8f, 1.0f);
    burst.duration = 0.9f;
    burst.curve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    for (int i = 0; i < 6; ++i) {
        // Star 0 lies at (44, 0), star 1 at about (22, 38), and so on around the circle. Six steps
        // of 1.0472 close it without a gap.
        const float angle = 1.0472f * static_cast<float>(i);  // radians, a sixth of a turn
        AddSprite(root, "Star_" + std::to_string(i + 1), "icon_star", {24.0f, 24.0f}, 8,
                  {std::cos(angle) * 44.0f, std::sin(angle) * 44.0f})
            .setColor(kPaleGold);
    }
}

// The upgrade (470 units) and paint (520) panels are laid out for 16:9. On a 4:3 screen (960
// units across) both shrink to 93 % and move out to about 13 units from the edges and from each
// other, rather than overlapping by 65 units.
constexpr float kNarrowerThan = 1100.0f;
// Worked out for 960 units: the upgrade panel becomes 437 wide and, centred on 232, covers about
// 13 to 451. The paint panel becomes 484 wide and, centred on 960 - 255 = 705, covers about 463 to
// 947. Changing the scale means changing both narrow offsets.
constexpr float kNarrowScale = 0.93f;

/// The panel root `name` kept at `side` by `offset`, by `narrowOffset` and smaller on a 4:3
/// screen.
engine::Node& AddSidePanel(engine::Node& root, const char* name, Anchor::Side side,
                           engine::Vector2 offset, engine::Vector2 narrowOffset) {
    engine::Node& panel = AddAnchoredNode(root, name, side, offset);
    // Used without a null test: AddAnchoredNode has to leave an Anchor on the node it returns.
    Anchor& anchor = *panel.GetComponent<Anchor>();
    anchor.narrowerThan = kNarrowerThan;
    anchor.narrowPixelOffset = narrowOffset;
    auto& shrink = panel.AddComponent<NarrowScreenScale>();
    // The same limit as the anchor's, so that position and size change together. With different
    // limits, some widths would get the small panel at the wide offset or the reverse.
    shrink.narrowerThan = kNarrowerThan;
    shrink.scale = kNarrowScale;
    return panel;
}

void BuildDecalPanel(engine::Node& root, TuningView& view) {
    engine::Node& panel =
        AddSidePanel(root, "DecalPanel", Anchor::Side::Right, {-280.0f, 40.0f}, {-255.0f, 40.0f});
    AddBacking(panel, {520.0f, 400.0f}, {0.0f, 10.0f});
    AddLabel(panel, "Title", "PAINT", {160.0f, 36.0f}, 1, {28, true}, {-170.0f, 170.0f});
    for (int i = 0; i < 3; ++i)
        BuildDecalButton(panel, view, i);
    AddSprite(panel, "GaugeBg", "bar_bg", {400.0f, 14.0f}, 1, {0.0f, -124.0f}, true);
    // Starts 1 unit wide at the track's left end and is pinned there by the left pivot, so
    // widening it fills the track to the right.
    auto& gauge = AddSprite(panel, "Gauge", "bar_fill", {1.0f, 14.0f}, 2, {-200.0f, -124.0f}, true);
    gauge.setPivot(engine::ui::Pivot::Left);
    gauge.setColor(kPaleGold);
    view.levelUnlockGaugeSprite = &gauge;
    for (int i = 0; i < 5; ++i)
        BuildLevelButton(panel, view, i);
    // Starts halfway between the first level at -200 and the second at -100, above the row.
    view.nextLevelArrow =
        &AddSprite(panel, "NextLevelArrow", "triangle_arrow", {28.0f, 20.0f}, 5, {-150.0f, -20.0f})
             .node();

    auto& lock =
        AddSprite(panel, "LevelLock", "panel_card_dark", {300.0f, 44.0f}, 4, {0.0f, -160.0f}, true);
    AddSprite(lock.node(), "Icon", "icon_tuning", {30.0f, 30.0f}, 5, {-120.0f, 0.0f});
    view.levelUnlockProgressLabel =
        &AddLabel(lock.node(), "Progress", "", {220.0f, 34.0f}, 5, {24, true}, {16.0f, 0.0f});
    view.decalLevelUnlockRoot = &lock.node();

    auto& unlock = AddSprite(panel, "DecalUnlock", "panel_card_dark", {300.0f, 44.0f}, 4,
                             {80.0f, 170.0f}, true);
    // The trophy and the star take the same place on the plate. They are separate fields, so the
    // view can show the one that fits the text beside them.
    view.decalUnlockFinalWin = &AddSprite(unlock.node(), "FinalWin", "icon_trophy_gold",
                                          {30.0f, 30.0f}, 5, {-120.0f, 0.0f})
                                    .node();
    view.decalUnlockStepWin =
        &AddSprite(unlock.node(), "StepWin", "icon_star", {30.0f, 30.0f}, 5, {-120.0f, 0.0f})
             .node();
    view.decalUnlockLabel =
        &AddLabel(unlock.node(), "Label", "", {220.0f, 34.0f}, 5, {24, true}, {16.0f, 0.0f});
    view.decalUnlockDisplay = &unlock.node();
    // Frames the whole row of tiles: they span 436 units and the frame is 470 wide, centred on the
    // same height. The level effect below does the same for the five discs.
    view.decalChangeEffect =
        &AddEffectFrame(panel, "DecalChange", {470.0f, 150.0f}, 6, {0.0f, 70.0f});
    view.levelChangeEffect =
        &AddEffectFrame(panel, "LevelChange", {500.0f, 100.0f}, 6, {0.0f, -70.0f});
}

/// A round arrow with a red dot for `redDotKey` (a car with a new decal lies that way).
engine::Node& ArrowButton(engine::Node& parent, const char* name, const char* icon, float x,
                          const char* redDotKey, std::function<void()> onClick) {
    engine::Node& button = AddArrowButton(parent, name, icon, {x, 0.0f}, std::move(onClick));
    AddRedDot(button, 5, {30.0f, 30.0f}).notificationKey = redDotKey;
    return button;
}

}  // namespace

// Ties the two names that BuildTuningView gives the view to the functions that build the effects.
void RegisterTuningLayout(engine::Runtime& runtime) {
    runtime.resources().RegisterPrefab(kDecalLevelEffectPrefab, BuildLevelEffect);
    runtime.resources().RegisterPrefab(kDecalLevelUnlockEffectPrefab, BuildLevelUnlockEffect);
}

void BuildTuningView(engine::Node& viewRoot) {
    auto& view = AddMenuView<TuningView>(viewRoot, Views::Tuning.c_str(), kTuningDepth);
    engine::Node& root = view.node();
    view.levelEffectTemplate = kDecalLevelEffectPrefab;
    view.levelUnlockEffectTemplate = kDecalLevelUnlockEffectPrefab;

    engine::Node& panel =
        AddSidePanel(root, "UpgradePanel", Anchor::Side::Left, {250.0f, 40.0f}, {232.0f, 40.0f});
    // One row per upgrade kind, 125 apart under the title; the backing grows downwards.
    const auto& kinds = StaticGameData::upgradeKinds();
    // With three kinds the backing is 55 + 375 = 430 high and its centre lies at 225 - 215 = 10.
    // Its top edge thus stays at 225 for any number of kinds, and about 11 units remain under the
    // last row.
    const float height = 55.0f + 125.0f * static_cast<float>(kinds.size());
    const Vector2 centre{0.0f, 225.0f - height / 2.0f};
    AddBacking(panel, {470.0f, height}, centre);
    AddLabel(panel, "Title", "TUNING", {300.0f, 36.0f}, 1, {28, true}, {0.0f, 190.0f});
    for (std::size_t i = 0; i < kinds.size(); ++i)
        BuildUpgradeRow(panel, view, kinds[i], 115.0f - 125.0f * static_cast<float>(i));
    // Uses the backing's height and centre, so it surrounds the panel by 5 units on each side
    // however many rows there are.
    view.upgradeEffect =
        &AddEffectFrame(panel, "UpgradeEffect", {480.0f, height + 10.0f}, 6, centre);

    BuildDecalPanel(root, view);

    engine::Node& cars = AddAnchoredNode(root, "CarSwitch", Anchor::Side::Bottom, {0.0f, 190.0f});
    // On a 4:3 screen the upgrade panel reaches the middle: the name and arrows go below it.
    Anchor& carsAnchor = *cars.GetComponent<Anchor>();
    // Here only the position changes on a narrow screen, from 190 to 150 above the lower edge. The
    // size stays, as no NarrowScreenScale is added.
    carsAnchor.narrowerThan = kNarrowerThan;
    carsAnchor.narrowPixelOffset = {0.0f, 150.0f};
    view.carNameLabel =
        &AddLabel(cars, "CarName", "", {300.0f, 44.0f}, 3, {34, true}, {0.0f, 0.0f});
    // The arrows stand at -200 and 200, outside the name's box, which ends at 150 on either side.
    view.prevCarButton =
        &ArrowButton(cars, "PrevCarButton", "icon_arrow_left", -200.0f, "tuning_prev_car",
                     On(view, [](TuningView& v) { v.OnClickPrevCar(); }));
    view.nextCarButton =
        &ArrowButton(cars, "NextCarButton", "icon_arrow_right", 200.0f, "tuning_next_car",
                     On(view, [](TuningView& v) { v.OnClickNextCar(); }));
    root.SetActive(false);
}

}  // namespace content
