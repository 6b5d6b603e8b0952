/*
 * Builds the race's touch controls and gauges as node trees. A builder typically makes a root
 * node, anchors it to a side of the screen, adds the control's component and hands it pointers to
 * the sprites and nodes hung below. BuildRaceControls runs the builders under one panel and
 * collects the components in a RaceControls returned by value; the components themselves belong to
 * the nodes. A click goes from its button straight to the component, which holds the race view as
 * its host. Links between controls are set last, once both ends exist.
 */
#include "content/scenes/race_controls_layout.hpp"

#include "content/scenes/ui_parts.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "race/controls/boost_control.hpp"
#include "race/controls/corner_guide.hpp"
#include "race/controls/landing_control.hpp"
#include "race/controls/nitro_boost_ui.hpp"
#include "race/controls/race_gauges.hpp"
#include "race/controls/touch_input_manager.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::Anchor;
using namespace ui_parts;

// The controls draw over the race's labels and panels of the head-up display.
constexpr int kControlsDepth = 40;
// Shared by the corner guide's charge glow and the nitro label, gauge and button glow, so a change
// here recolours both controls together.
constexpr engine::ui::Color kNitroBlue = engine::ui::Color::Rgb8(53, 208, 245);

/// A tween on `node` that runs on game time (it stands still while the race is paused).
template <class T>
T& GameTimeTween(engine::Node& node, float duration, engine::ui::Tweener::Style style) {
    // Leaves from and to for the caller, since their meaning belongs to T: a scale for TweenScale,
    // angles for TweenRotation.
    auto& tween = node.AddComponent<T>();
    tween.duration = duration;
    tween.style = style;
    tween.ignoreTimeScale = false;
    return tween;
}

/// A sprite turning about the middle of its bottom edge (needles and the dial's zone).
engine::ui::Sprite& AddPivotSprite(engine::Node& parent, std::string name, std::string sprite,
                                   Vector2 size, int depth) {
    auto& widget = AddSprite(parent, std::move(name), std::move(sprite), size, depth);
    // The node's origin becomes the middle of the lower edge, so turning the parent node swings
    // the sprite round that point like a clock hand.
    widget.setPivot(engine::ui::Pivot::Bottom);
    return widget;
}

// The parts share the dial's middle as their origin and are stacked by depth from the glow up to
// the hub. The guide gets plain nodes for what turns and sprites for what may change its look.
void BuildCornerGuide(engine::Node& parent, RaceHostRef host, RaceControls& controls) {
    constexpr float kScale = 224.0f / 256.0f;  // the dial art's grid to its packed size
    engine::Node& root = AddNode(parent, "CornerGuide");
    AnchorTo(root, Anchor::Side::Center, {0.0f, 150.0f});
    auto& guide = root.AddComponent<CornerGuide>();
    guide.ingameView = host;

    auto& glow = AddSprite(root, "NitroChargeEffect", "glow", {300.0f, 300.0f}, kControlsDepth);
    glow.setColor(kNitroBlue.WithAlpha(0.8f));
    guide.nitroChargeEffectObject = &glow.node();

    auto& wheel = AddSprite(root, "WheelBg", "dial_wheel", {224.0f, 224.0f}, kControlsDepth + 1);
    auto& pulse = GameTimeTween<engine::ui::TweenScale>(wheel.node(), 0.6f,
                                                        engine::ui::Tweener::Style::PingPong);
    pulse.from = Vector3(1.0f);
    pulse.to = Vector3(1.05f, 1.05f, 1.0f);
    guide.wheelBgSprite = &wheel;
    guide.wheelBgTween = &pulse;

    // The sprite hangs under a node of its own: the guide can turn the node about the dial's
    // middle and still reach the sprite separately. The needle below is built the same way.
    engine::Node& zone = AddNode(root, "SteeringWheelZone");
    // Scaled by 0.875, the zone is 98 units high and the needle 105, so both end inside the dial's
    // radius of 112.
    guide.zoneSprite = &AddPivotSprite(zone, "ZoneSprite", "dial_zone",
                                       {112.0f * kScale, 112.0f * kScale}, kControlsDepth + 2);
    guide.steeringWheelZoneObject = &zone;

    auto& icon = AddSprite(root, "CornerSprite", "corner_1", {72.0f, 72.0f}, kControlsDepth + 3,
                           {0.0f, -62.0f});
    guide.cornerSprite = &icon;

    engine::Node& needle = AddNode(root, "Needle");
    AddPivotSprite(needle, "NeedleSprite", "needle", {32.0f * kScale, 120.0f * kScale},
                   kControlsDepth + 4);
    guide.needleObject = &needle;
    AddSprite(root, "Hub", "needle_hub", {28.0f, 28.0f}, kControlsDepth + 5);
    controls.cornerGuide = &guide;
    // Comes after the last pointer is set, so Initialize finds the guide complete. The guide is
    // not switched off here; its starting state is left to this call.
    guide.Initialize();
}

// Wires a needle that slides along a bar, two sizes of the same button and the result text into
// one BoostControl.
void BuildBoostControl(engine::Node& parent, RaceHostRef host, RaceControls& controls) {
    // The inner width leaves out the art's border, 16 units in 400, scaled to the bar: 340 - 13.6
    // = 326.4.
    constexpr float kBarWidth = 340.0f, kInner = kBarWidth - 16.0f * kBarWidth / 400.0f;
    engine::Node& root = AddNode(parent, "BoostControl");
    AnchorTo(root, Anchor::Side::Bottom, {-60.0f, 130.0f});
    auto& boost = root.AddComponent<BoostControl>();
    boost.ingameView = host;

    auto& frame = AddSprite(root, "ZoneColorSprite", "panel_card", {kBarWidth + 36.0f, 80.0f},
                            kControlsDepth, {}, true);
    boost.zoneColorSprite = &frame;
    AddSprite(root, "Gauge", "boost_gauge", {kBarWidth, 44.0f}, kControlsDepth + 1);

    // The track's origin is the inner left end of the bar, at -163.2. A needle x from 0 to
    // maxNeedleMoveX (326.4) therefore runs exactly to the inner right end at 163.2, with no
    // offset to add.
    engine::Node& track = AddNode(root, "NeedleTrack", {-kInner * 0.5f, 0.0f});
    engine::Node& needle = AddNode(track, "Needle");
    AddSprite(needle, "NeedleSprite", "boost_needle", {30.0f, 76.0f}, kControlsDepth + 2);
    boost.needleObject = &needle;
    boost.maxNeedleMoveX = kInner;

    // Both buttons sit at the same place, x 254, and call the same handler; they differ in name
    // and size. The handler keeps a reference to the component, which lives on the root above the
    // button.
    const auto addButton = [&](const char* name, float size) -> engine::Node& {
        auto& button = AddSprite(root, name, "button_boost", {size, size}, kControlsDepth + 3,
                                 {kBarWidth * 0.5f + 84.0f, 0.0f});
        MakeButton(button.node(), {size, size}, [&boost] { boost.OnClickBoost(); });
        return button.node();
    };
    boost.smallButton = &addButton("SmallButton", 104.0f);
    boost.bigButton = &addButton("BigButton", 136.0f);

    // One depth below the buttons and centred on them, so the flare shows around the button and
    // does not cover it.
    auto& flare = AddSprite(root, "Effect", "effect_flare", {150.0f, 150.0f}, kControlsDepth + 2,
                            {kBarWidth * 0.5f + 84.0f, 0.0f});
    boost.effectObject = &flare.node();
    auto& result = AddLabel(root, "ResultLabel", "PERFECT!", {300.0f, 56.0f}, kControlsDepth + 5,
                            {40, true, engine::ui::kWhite}, {0.0f, 66.0f});
    result.setEffect(engine::ui::TextEffect::Outline, engine::ui::kBlack, {2.0f, 2.0f});
    boost.resultLabel = &result;
    controls.boostControl = &boost;
    // Must stay behind the assignments above, so that the reset works on a fully wired control.
    boost.HideAndReset();
}

// The charged and the uncharged look of the button share one spot above the bar, and the component
// gets both nodes to switch between them.
void BuildNitro(engine::Node& parent, RaceHostRef host, RaceControls& controls) {
    // An int can stand in the float braces below because it is constexpr and converts exactly; a
    // variable int there would be a narrowing error.
    constexpr int kBarWidth = 220;
    engine::Node& root = AddNode(parent, "NitroBoostUI");
    AnchorTo(root, Anchor::Side::Left, {150.0f, -60.0f});
    auto& nitro = root.AddComponent<NitroBoostUI>();
    nitro.ingameView = host;
    nitro.gaugeSpriteWidth = kBarWidth;

    AddLabel(root, "NitroLabel", "NITRO", {160.0f, 36.0f}, kControlsDepth + 1,
             {28, true, kNitroBlue, engine::ui::TextAlignment::Left, engine::ui::Pivot::Left},
             {-kBarWidth * 0.5f, -40.0f});
    AddSprite(root, "GaugeBg", "bar_bg", {kBarWidth + 12.0f, 36.0f}, kControlsDepth, {}, true);
    // Placed at x -110 with its pivot on the left, so a change of width moves the right end alone:
    // at 110 units wide the fill ends in the middle, at 220 at the right end.
    auto& fill = AddSprite(root, "GaugeSprite", "bar_fill", {kBarWidth, 26.0f}, kControlsDepth + 1,
                           {-kBarWidth * 0.5f, 0.0f}, true);
    fill.setPivot(engine::ui::Pivot::Left);
    fill.setColor(kNitroBlue);
    nitro.gaugeSprite = &fill;
    auto& charge =
        AddSprite(root, "ChargeEffect", "glow", {kBarWidth + 80.0f, 90.0f}, kControlsDepth + 2);
    charge.setColor(kNitroBlue.WithAlpha(0.7f));
    nitro.chargeEffect = &charge.node();

    const Vector2 buttonAt{0.0f, 104.0f};
    auto& off =
        AddSprite(root, "Uncharge", "button_nitro", {96.0f, 96.0f}, kControlsDepth + 1, buttonAt);
    off.setColor(engine::ui::Color{0.45f, 0.5f, 0.6f, 0.75f});
    nitro.unchargeObject = &off.node();
    engine::Node& button = AddNode(root, "NitroButton", buttonAt);
    AddSprite(button, "Glow", "glow", {200.0f, 200.0f}, kControlsDepth + 1).setColor(kNitroBlue);
    AddSprite(button, "Icon", "button_nitro", {136.0f, 136.0f}, kControlsDepth + 2);
    auto& beat =
        GameTimeTween<engine::ui::TweenScale>(button, 0.4f, engine::ui::Tweener::Style::PingPong);
    beat.from = Vector3(1.0f);
    beat.to = Vector3(1.1f, 1.1f, 1.0f);
    MakeButton(button, {136.0f, 136.0f}, [&nitro] { nitro.OnClickNitro(); });
    nitro.nitroButton = &button;
    // The gauge starts uncharged: the dimmed sprite stays visible and the button cannot be seen
    // until it is switched on.
    button.SetActive(false);
    controls.nitroBoostUI = &nitro;
}

/// The round landing button with its pulse on a child, so the button's own press scale and
/// the pulse do not fight.
engine::ui::Tweener& AddLandingButton(engine::Node& parent, std::function<void()> onClick) {
    // BuildLanding looks this node up by the name "Button", so the two must be renamed together.
    engine::Node& button = AddNode(parent, "Button");
    MakeButton(button, {128.0f, 128.0f}, std::move(onClick));
    auto& icon =
        AddSprite(button, "ButtonSprite", "button_landing", {128.0f, 128.0f}, kControlsDepth + 3);
    auto& pulse = GameTimeTween<engine::ui::TweenScale>(icon.node(), 0.18f,
                                                        engine::ui::Tweener::Style::PingPong);
    pulse.from = Vector3(1.0f);
    pulse.to = Vector3(1.15f, 1.15f, 1.0f);
    return pulse;
}

// Builds two controls on the same spot, the landing gauge and the plain landing boost button. Both
// start hidden; showing both at once would lay one button over the other.
void BuildLanding(engine::Node& parent, RaceHostRef host, RaceControls& controls) {
    engine::Node& root = AddNode(parent, "LandingControl");
    AnchorTo(root, Anchor::Side::Right, {-220.0f, -20.0f});
    auto& landing = root.AddComponent<LandingControl>();
    landing.ingameView = host;
    // Everything visible hangs below this node, so the gauge can be hidden while the root with its
    // LandingControl stays active.
    engine::Node& objectRoot = AddNode(root, "ObjectRoot");
    landing.objectRoot = &objectRoot;
    // Shrinks the gauge from 1.25 to its normal size one time per run. It is disabled here so that
    // it does not play before the control asks for it.
    auto& shake =
        GameTimeTween<engine::ui::TweenScale>(objectRoot, 0.3f, engine::ui::Tweener::Style::Once);
    shake.from = Vector3(1.25f, 1.25f, 1.0f);
    shake.to = Vector3(1.0f);
    shake.setEnabled(false);
    landing.tween = &shake;

    auto& ring = AddSprite(objectRoot, "GaugeSprite", "ring", {136.0f, 136.0f}, kControlsDepth + 1);
    landing.gaugeSprite = &ring;
    landing.buttonTween = &AddLandingButton(objectRoot, [&landing] { landing.OnClickLanding(); });
    auto& effect = AddSprite(objectRoot, "ControlEffectSprite", "effect_flare", {200.0f, 200.0f},
                             kControlsDepth + 4);
    // Takes the node and not the sprite, unlike gaugeSprite, so the effect is switched on and off
    // as a whole.
    landing.controlEffectSprite = &effect.node();
    objectRoot.SetActive(false);
    effect.node().SetActive(false);
    controls.landingControl = &landing;

    engine::Node& simple = AddNode(parent, "LandingBoost");
    AnchorTo(simple, Anchor::Side::Right, {-220.0f, -20.0f});
    auto& landingBoost = simple.AddComponent<LandingBoost>();
    landingBoost.ingameView = host;
    AddLandingButton(simple, [&landingBoost] { landingBoost.OnClickBoost(); });
    // AddLandingButton returns the pulse, which this control does not use, so the button's node is
    // fetched by name. The lookup has to follow the call that creates it.
    landingBoost.boostButton = simple.Find("Button");
    simple.SetActive(false);
    controls.landingBoost = &landingBoost;
}

// The dial goes to the gauge component, while the digital label is handed out through controls for
// its owner to fill.
void BuildSpeedGauge(engine::Node& parent, RaceControls& controls) {
    engine::Node& root = AddNode(parent, "SpeedGauge");
    AnchorTo(root, Anchor::Side::BottomRight, {-118.0f, 118.0f});
    auto& gauge = root.AddComponent<SpeedGauge>();
    AddSprite(root, "Dial", "speedometer", {200.0f, 200.0f}, kControlsDepth);
    // The shake turns this parent and the gauge turns the needle below it, so the angles add up: a
    // needle at -30 degrees swings between -34 and -26. On one node the tween would overwrite the
    // speed's angle.
    engine::Node& shake = AddNode(root, "NeedleShake");
    auto& tween = GameTimeTween<engine::ui::TweenRotation>(shake, 0.05f,
                                                           engine::ui::Tweener::Style::PingPong);
    tween.from = Vector3(0.0f, 0.0f, -4.0f);
    tween.to = Vector3(0.0f, 0.0f, 4.0f);
    tween.setEnabled(false);
    engine::Node& needle = AddNode(shake, "Needle");
    // Short enough that the needle at rest ends above the speed below the hub.
    AddPivotSprite(needle, "NeedleSprite", "speed_needle", {24.0f, 76.0f}, kControlsDepth + 2);
    AddSprite(root, "Hub", "needle_hub", {30.0f, 30.0f}, kControlsDepth + 3);
    gauge.needle = &needle;
    gauge.needleTween = &tween;
    // Needs the needle and its tween set above. It puts the needle at the angle for standstill,
    // matching the label's first text.
    gauge.UpdateSpeed(0.0f);
    auto& speed = AddLabel(root, "SpeedLabel", "0.0km/h", {150.0f, 32.0f}, kControlsDepth + 4,
                           {24, true, engine::ui::kWhite}, {0.0f, -78.0f});
    speed.setEffect(engine::ui::TextEffect::Outline, engine::ui::kBlack, {2.0f, 2.0f});
    controls.speedGauge = &gauge;
    controls.speedLabel = &speed;
}

}  // namespace

// Sets no position for the root, so the caller places it: the race puts it under an anchored node,
// the result screen moves it directly.
RaceProgress& BuildProgressBar(engine::Node& parent, std::string name, float width) {
    engine::Node& root = AddNode(parent, std::move(name));
    auto& progress = root.AddComponent<RaceProgress>();
    AddSprite(root, "Track", "bar_bg", {width + 16.0f, 22.0f}, kControlsDepth, {}, true);
    AddSprite(root, "Start", "round_open", {30.0f, 30.0f}, kControlsDepth + 1,
              {-width * 0.5f, 0.0f});
    AddSprite(root, "Goal", "round_next", {34.0f, 34.0f}, kControlsDepth + 1, {width * 0.5f, 0.0f});
    engine::Node& marker = AddNode(root, "CurrentPoint", {-width * 0.5f, 0.0f});
    AddSprite(marker, "Marker", "progress_marker", {34.0f, 41.0f}, kControlsDepth + 2,
              {0.0f, 24.0f});
    progress.currentPoint = &marker;
    // The ends of the marker's way in the root's own space, matching the start and goal discs: a
    // width of 260 gives -130 to 130. The marker begins at minX.
    progress.minX = -width * 0.5f;
    progress.maxX = width * 0.5f;
    return progress;
}

// The returned struct may be copied or dropped freely, as no component or click handler refers
// back to it.
RaceControls BuildRaceControls(engine::Node& parent, RaceHostRef host) {
    RaceControls controls;
    engine::Node& root = AddNode(parent, "RaceControls");
    root.AddComponent<engine::ui::Panel>().setDepth(kControlsDepth);
    controls.touchInputManager = &root.AddComponent<TouchInputManager>();
    BuildCornerGuide(root, host, controls);
    BuildBoostControl(root, host, controls);
    BuildNitro(root, host, controls);
    BuildLanding(root, host, controls);
    BuildSpeedGauge(root, controls);
    engine::Node& bar = AddNode(root, "RaceProgressAnchor");
    // Between the rank and time panels, above the corner guide's dial: on a 4:3 screen (960
    // units across) the gap between the panels runs from 270 to 578 units, so the bar is short
    // enough for it and sits in its middle.
    Anchor& place = AnchorTo(bar, Anchor::Side::Top, {0.0f, -58.0f});
    // At 960 units across the middle is 480, and the shift of -56 puts the bar at 424, halfway
    // between 270 and 578. The track, 276 wide, then covers 286 to 562 and the goal disc ends at
    // 571. The narrow offset replaces the normal one, so it repeats the y of -58.
    place.narrowerThan = 1200.0f;
    place.narrowPixelOffset = {-56.0f, -58.0f};
    controls.raceProgress = &BuildProgressBar(bar, "RaceProgress", 260.0f);
    // Has to follow both BuildNitro and BuildLanding; any earlier, one of these pointers would
    // still be null.
    controls.landingControl->nitroBoostUI = controls.nitroBoostUI;
    controls.landingBoost->nitroBoostUI = controls.nitroBoostUI;
    return controls;
}

}  // namespace content
