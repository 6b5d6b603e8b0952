/*
 * Builds one screen of sample interface widgets and returns pointers to the few that callers
 * inspect. BuildUiGallery creates the root, then hands it to one function per screen region; those
 * hang nodes under it, with positions relative to their parent. Depth numbers decide what covers
 * what, and grids are laid out last, once their children exist. Two pictures are made rather than
 * loaded: PaintGalleryBackdrop draws the background on a canvas, and GarageThumbnail renders a
 * small 3D scene into a texture. The functions that take a UiGallery fill in its pointers on the
 * way.
 */
#include "content/sprites/ui_gallery.hpp"

#include <string>

#include "content/sprites/canvas.hpp"
#include "content/sprites/sprite_art.hpp"
#include "engine/core/node.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/primitives.hpp"
#include "engine/ui/anchor.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/scroll_bar.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/texture_widget.hpp"
#include "engine/ui/tweens.hpp"
#include "engine/ui/ui_builder.hpp"

namespace content {
namespace {

using namespace engine::ui;

// An empty node used as a local origin: what hangs under it moves together, and scaling it, as
// Dials does, scales the whole group.
engine::Node& Group(engine::Node& parent, const char* name, Vector2 at) {
    engine::Node& node = parent.AddChild(name);
    node.setLocalPosition({at, 0.0f});
    return node;
}

// Labels are white, bold and dark-outlined unless told otherwise. Depth 20 is above the highest
// sprite depth used here, 12 in the footer, so text is not hidden by the plate or icon it sits on.
// The label is returned so that callers can replace its effect, gradient or pivot.
Label& Text(engine::Node& parent, const std::string& text, Vector2 at, int size,
            const Color& color = kWhite, bool bold = true) {
    LabelDef def;
    def.text = text;
    def.position = at;
    def.fontSize = size;
    def.bold = bold;
    def.color = color;
    def.effect = TextEffect::Outline;
    def.effectColor = Color{0.05f, 0.07f, 0.15f, 0.8f};
    def.depth = 20;
    return CreateLabel(parent, "Label", def);
}

// A sliced sprite stretches its middle while its corners keep their size, which lets the one
// "panel_dark" image serve both the 1280 by 76 header and the 190 by 52 counter.
Sprite& Sliced(engine::Node& parent, const char* name, const char* sprite, Vector2 at, Vector2 size,
               int depth = 0) {
    return CreateSprite(parent, name, {sprite, at, size, SpriteType::Sliced, kWhite, depth});
}

// An icon with an amount beside it on a dark capsule (the header's counters).
void Counter(engine::Node& parent, const char* icon, const std::string& amount, Vector2 at) {
    // The capsule is centred 20 right of the node and is 190 wide, so it spans x -75 to 115. The
    // 52-wide icon centred at -60 starts at -86 and so sticks out 11 units past the capsule's left
    // end.
    engine::Node& node = Group(parent, "Counter", at);
    Sliced(node, "Bg", "panel_dark", {20, 0}, {190, 52});
    CreateSprite(node, "Icon", {icon, {-60, 0}, {52, 52}, SpriteType::Simple, kWhite, 5});
    Label& label = Text(node, amount, {45, 0}, 28);
    label.setEffect(TextEffect::Shadow, Color{0, 0, 0, 0.6f}, {1.5f, 2.0f});
}

void Header(engine::Node& root) {
    Sprite& bar = Sliced(root, "Header", "panel_dark", {0, 0}, {1280, 76});
    // The bar hangs from its top edge, so its children use y -38, half of its 76 height, to sit in
    // its middle. Changing the height means changing that offset too.
    bar.setPivot(Pivot::Top);
    Anchor& anchor = bar.node().AddComponent<Anchor>();
    anchor.side = Anchor::Side::Top;
    anchor.stretch = Anchor::Stretch::Horizontal;
    anchor.stretchPadding = {-16, 0};
    anchor.pixelOffset = {0, -8};
    Counter(bar.node(), "icon_coin", "12,500", {-470, -38});
    Counter(bar.node(), "icon_jewel", "1,250", {-250, -38});
    Text(bar.node(), "INTERFACE GALLERY", {60, -38}, 30).setGradient(kWhite, Hex(palette::kYellow));

    // The shortcut buttons re-pack from the right edge; the hidden one leaves no gap.
    engine::Node& shortcuts = Group(root, "Shortcuts", {0, 0});
    Anchor& right = shortcuts.AddComponent<Anchor>();
    right.side = Anchor::Side::TopRight;
    right.pixelOffset = {-54, -46};
    Grid& grid = shortcuts.AddComponent<Grid>();
    grid.cellWidth = 80;
    grid.pivot = Pivot::TopRight;
    for (const char* icon : {"icon_mission", "icon_trophy_gold", "icon_car", "icon_settings"}) {
        Sprite& disc = CreateSprite(shortcuts, icon, {"button_circle_dark", {0, 0}, {68, 68}});
        disc.node().AddComponent<BoxCollider2D>();
        disc.node().AddComponent<Button>();
        CreateSprite(disc.node(), "Icon", {icon, {0, 2}, {44, 44}, SpriteType::Simple, kWhite, 2});
    }
    // Child 2 is "icon_car", counting from zero in the order of the icon list. It is switched off
    // before Reposition, so the grid packs three cells of 80 units instead of four. Reordering the
    // list changes which button disappears and which one gets the red dot.
    shortcuts.GetChild(2)->SetActive(false);
    CreateSprite(*shortcuts.GetChild(0), "RedDot",
                 {"red_dot", {24, 24}, {0, 0}, SpriteType::Simple, kWhite, 4});
    grid.Reposition();
}

void ButtonsWindow(engine::Node& root) {
    engine::Node& window = Group(root, "Buttons", {-470, 55});
    Sliced(window, "Frame", "panel_window", {0, 0}, {300, 430});
    Text(window, "Buttons", {0, 180}, 28, Hex(palette::kNavy), true).setEffect(TextEffect::None);
    const struct {
        const char* sprite;
        const char* text;
    } buttons[] = {{"button_green", "START"},
                   {"button_blue", "SHOP"},
                   {"button_purple", "AWARDS"},
                   {"button_gray", "LOCKED"}};
    // The centres run 118, 46, -26, -98: a step of 72 leaves 10 units between buttons 62 tall. The
    // last one ends at -129, clear of the price icons, whose tops are at -148.
    float y = 118;
    for (const auto& b : buttons) {
        ButtonDef def;
        def.sprite = b.sprite;
        def.text = b.text;
        def.position = {0, y};
        def.size = {230, 62};
        def.depth = 2;
        def.fontSize = 28;
        // The button's text doubles as its node name, and the pulse below looks up "START" by that
        // name, so renaming the entry means changing both places.
        Button& button = CreateButton(window, b.text, def);
        // Wrapping one side in std::string compares the characters; two plain pointers would
        // compare addresses, and equal literals need not share one.
        if (b.sprite == std::string("button_gray"))
            button.setIsEnabled(false);
        y -= 72;
    }
    // The start button pulses, as calls to action do.
    TweenScale& pulse = TweenScale::Begin(*window.Find("START"), 0.6f, {1.06f, 1.06f, 1.0f});
    // PingPong plays the scale up to 1.06 and back again, 0.6 seconds each way. The easing slows
    // it at both ends so that the turn is not abrupt.
    pulse.style = Tweener::Style::PingPong;
    pulse.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    engine::Node& price = Group(window, "Price", {0, -168});
    CreateSprite(price, "Icon", {"icon_jewel", {-40, 0}, {40, 40}, SpriteType::Simple, kWhite, 3});
    Text(price, "300", {10, 0}, 28, Hex(palette::kCyan));
    CreateSprite(price, "Lock", {"icon_lock", {72, 0}, {40, 40}, SpriteType::Simple, kWhite, 3});
}

// The grid arranges the four markers, while the number, arrow and badge hang on a marker and
// travel with it. Children 2 and 3 match "round_next" and "round_notopen" in the states list, so a
// change of order there needs new indices below.
void Rounds(engine::Node& parent) {
    engine::Node& rounds = Group(parent, "Rounds", {0, 0});
    Grid& grid = rounds.AddComponent<Grid>();
    grid.cellWidth = 86;
    grid.pivot = Pivot::Center;
    const char* states[] = {"round_open", "round_open", "round_next", "round_notopen"};
    for (int i = 0; i < 4; ++i) {
        Sprite& marker = CreateSprite(rounds, states[i],
                                      {states[i], {0, 0}, {60, 60}, SpriteType::Simple, kWhite, 4});
        Text(marker.node(), std::to_string(i + 1), {0, 1}, 28);
    }
    CreateSprite(*rounds.GetChild(2), "Arrow",
                 {"triangle_arrow", {0, 44}, {0, 0}, SpriteType::Simple, kWhite, 6});
    CreateSprite(*rounds.GetChild(3), "NotQualified",
                 {"icon_not_qualified", {18, -18}, {32, 32}, SpriteType::Simple, kWhite, 6});
    grid.Reposition();
}

// Shows three ways to draw a level: resizing a sliced sprite, revealing part of a sprite of fixed
// size, and moving a needle along a gauge. The half-filled sprite is returned so that CentreColumn
// can store it in the gallery.
Sprite& Bars(engine::Node& parent) {
    engine::Node& bars = Group(parent, "Bars", {0, 0});
    Text(bars, "Nitro", {-170, 28}, 20, kWhite, false).setPivot(Pivot::Left);
    Sliced(bars, "NitroTrack", "bar_bg", {0, 0}, {400, 26}, 2);
    Sprite& nitro = Sliced(bars, "NitroBar", "bar_fill", {-200, 0}, {260, 26}, 3);
    // With the pivot on the left edge, the width tween moves just the right end, from 260 towards
    // the track's 400. Tweening the width of a sliced sprite also keeps its end caps in shape,
    // where a scale would stretch them.
    nitro.setPivot(Pivot::Left);
    nitro.setColor(Hex(palette::kCyan));
    TweenWidth& charge = TweenWidth::Begin(nitro.node(), 2.0f, 400);
    charge.style = Tweener::Style::PingPong;

    Sliced(bars, "HalfTrack", "bar_bg", {0, -50}, {400, 26}, 2);
    CreateSprite(bars, "HalfBar",
                 {"white", {0, -50}, {392, 18}, SpriteType::Simple, Hex(palette::kGreen), 3});
    Sprite& half = *bars.Find("HalfBar")->GetComponent<Sprite>();
    // Filled draws a share of the sprite without resizing it: the widget stays 392 wide and half
    // of that, 196, is visible. At 392 by 18 over a 400 by 26 track it leaves a rim of 4 units all
    // round.
    half.setType(SpriteType::Filled);
    half.setFillAmount(0.5f);

    engine::Node& boost = Group(bars, "Boost", {0, -100});
    CreateSprite(boost, "Gauge", {"boost_gauge", {0, 0}, {400, 48}, SpriteType::Simple, kWhite, 2});
    engine::Node& needle =
        CreateSprite(boost, "Needle",
                     {"boost_needle", {-188, 6}, {0, 0}, SpriteType::Simple, kWhite, 4})
            .node();
    // Running from -188 to 188 keeps the needle's position 12 units inside both ends of the
    // 400-wide gauge. Loop sends it back to the left after each 1.6 second run.
    TweenPosition& run = TweenPosition::Begin(needle, 1.6f, {188, 6, 0});
    run.style = Tweener::Style::Loop;
    return half;
}

// Offsets add up through the groups: the bars' row at -120 under a column at 115 puts the nitro
// bar at -5 and the boost gauge, 100 lower, at -105.
void CentreColumn(engine::Node& root, UiGallery& gallery) {
    engine::Node& column = Group(root, "Centre", {0, 115});
    CreateSprite(column, "Logo",
                 {"grandprix_dr400", {0, 100}, {0, 0}, SpriteType::Simple, kWhite, 2});
    Rounds(Group(column, "RoundsRow", {0, 0}));
    Label& title = Text(column, "QUALIFIER 1/2", {0, -60}, 30);
    title.setGradient(kWhite, Hex(0xFFD36B));
    gallery.halfBar = &Bars(Group(column, "BarsRow", {0, -120}));
}

// Both dials are laid out at full size and shrunk to 0.7 by their group, so the 84-unit corner
// icon comes out at 58.8. The needles and the zone pivot on their bottom edge, which makes them
// turn about the hub; the hub's higher depth covers the needle's foot.
void Dials(engine::Node& root) {
    engine::Node& dial = Group(root, "CornerGuide", {-140, -212});
    dial.setLocalScale({0.7f, 0.7f, 1.0f});
    CreateSprite(dial, "Wheel", {"dial_wheel", {0, 0}, {0, 0}, SpriteType::Simple, kWhite, 1});
    Sprite& zone = CreateSprite(
        dial, "Zone",
        {"dial_zone", {0, 0}, {0, 0}, SpriteType::Simple, Hex(palette::kGreen), 2, Pivot::Bottom});
    zone.node().setLocalEulerAngles({0, 0, -65});  // a right 90: centre -65 degrees
    Sprite& needle = CreateSprite(
        dial, "Needle", {"needle", {0, 0}, {0, 0}, SpriteType::Simple, kWhite, 3, Pivot::Bottom});
    // Negative angles lean right, so the needle goes from upright to -100 degrees and back,
    // crossing the zone's centre at -65 both ways.
    TweenRotation& swing = TweenRotation::Begin(needle.node(), 1.4f, {0, 0, -100});
    swing.style = Tweener::Style::PingPong;
    swing.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
    CreateSprite(dial, "Hub", {"needle_hub", {0, 0}, {0, 0}, SpriteType::Simple, kWhite, 4});
    Sprite& corner = CreateSprite(dial, "Corner",
                                  {"corner_2", {0, -62}, {84, 84}, SpriteType::Simple, kWhite, 5});
    corner.setFlip(Flip::Horizontally);  // a left corner shows the icon mirrored

    engine::Node& speed = Group(root, "Speedometer", {140, -212});
    speed.setLocalScale({0.7f, 0.7f, 1.0f});
    CreateSprite(speed, "Dial", {"speedometer", {0, 0}, {0, 0}, SpriteType::Simple, kWhite, 1});
    Sprite& pointer = CreateSprite(
        speed, "Needle",
        {"speed_needle", {0, 0}, {0, 0}, SpriteType::Simple, kWhite, 3, Pivot::Bottom});
    // A positive angle leans left of upright. This angle and the "186" below are set separately,
    // so changing one does not move the other.
    pointer.node().setLocalEulerAngles({0, 0, 20});
    CreateSprite(speed, "Hub", {"needle_hub", {0, 0}, {0, 0}, SpriteType::Simple, kWhite, 4});
    Text(speed, "186", {0, -50}, 34);
    Text(speed, "km/h", {0, -80}, 18, kWhite, false);
}

// The cards live in a clipped panel with the scroll view on it; the frame, title and scroll bar
// belong to the window outside, so they stay put while the cards move.
void ScrollList(engine::Node& root, UiGallery& gallery) {
    engine::Node& window = Group(root, "ListWindow", {470, 70});
    Sliced(window, "Frame", "panel_card_dark", {0, 0}, {300, 440});
    Text(window, "Scroll view", {0, 192}, 24);
    PanelDef def;
    def.position = {-8, -18};
    def.depth = 1;
    // The clip is 256 wide in a panel at x -8, so its right edge is at 120 in the window and the
    // scroll track, from 129, stays clear of it. The softness of 6 fades cards at the top and
    // bottom edges and leaves the sides sharp.
    def.clipRegion = {0, 0, 256, 372};
    def.softness = {0, 6};
    Panel& panel = CreatePanel(window, "List", def);
    gallery.list = &panel;
    ScrollView& scroll = panel.node().AddComponent<ScrollView>();
    scroll.movement = ScrollView::Movement::Vertical;
    // Icons and names pair up by index, and the loop's 7 is the length of both, so a new row
    // changes all three.
    const char* icons[] = {"icon_coin", "icon_jewel", "icon_ad",           "icon_trophy_gold",
                           "icon_star", "icon_check", "icon_trophy_silver"};
    const char* names[] = {"1,000 Coins", "200 Diamonds", "Watch an ad", "Win a final",
                           "Five races",  "Daily clear",  "Podium"};
    // Cards 86 tall step down by 96, which leaves gaps of 10: centres at 150, 54, -42 and on to
    // -426. Together they reach from 193 to -469, 662 units against a view of 372, so there is
    // something to scroll.
    for (int i = 0; i < 7; ++i) {
        Sprite& card =
            Sliced(panel.node(), "Item", "panel_card", {0, 150.0f - 96.0f * i}, {248, 86}, 1);
        card.node().AddComponent<BoxCollider2D>();
        CreateSprite(card.node(), "Icon",
                     {icons[i], {-80, 0}, {56, 56}, SpriteType::Simple, kWhite, 3});
        Label& label = Text(card.node(), names[i], {-42, 0}, 22, Hex(palette::kNavy), true);
        label.setEffect(TextEffect::None);
        label.setPivot(Pivot::Left);
        label.setAlignment(TextAlignment::Left);
        // On a single line in a box of 150 by 40, a caption that is too long is drawn smaller
        // instead of wrapping or running off the card.
        label.setOverflow(Overflow::ShrinkContent);
        label.setMultiLine(false);
        label.SetDimensions(150, 40);
    }
    engine::Node& barNode = Group(window, "ScrollBar", {136, -18});
    // The track has the clip's height and the panel's y, so its ends line up with the list's.
    Sprite& track = Sliced(barNode, "Track", "scroll_track", {0, 0}, {14, 372}, 2);
    track.node().AddComponent<BoxCollider2D>();
    ScrollBar& bar = track.node().AddComponent<ScrollBar>();
    bar.foreground = &Sliced(track.node(), "Thumb", "scroll_thumb", {0, 0}, {10, 80}, 3);
    // Linked before the list is moved below. That move also has to come after the cards are added,
    // because the drag amount is a fraction of the scrollable distance, which depends on the
    // content.
    scroll.verticalScrollBar = &bar;
    // Part way down, so one card is cut by the window's bottom edge.
    scroll.SetDragAmount(0.0f, 0.3f);
}

void ActionButtons(engine::Node& root) {
    engine::Node& group = Group(root, "Actions", {470, -250});
    CreateSprite(group, "Boost", {"button_boost", {-95, 0}, {96, 96}});
    CreateSprite(group, "Nitro", {"button_nitro", {5, 0}, {96, 96}});
    engine::Node& landing =
        CreateSprite(group, "Landing", {"button_landing", {105, 0}, {96, 96}}).node();
    Sprite& ring =
        CreateSprite(landing, "Ring",
                     {"ring", {0, 0}, {120, 120}, SpriteType::Simple, Hex(palette::kYellow), 2});
    // Scaling by 0.8 takes the ring from 120 to 96, the size of the button, so it closes on the
    // button's edge and then starts wide again every 1.2 seconds.
    TweenScale& shrink = TweenScale::Begin(ring.node(), 1.2f, {0.8f, 0.8f, 1.0f});
    shrink.style = Tweener::Style::Loop;
    // A radial timer sweeping round the boost button.
    Sprite& timer = CreateSprite(
        group, "Timer",
        {"circle", {-95, 0}, {104, 104}, SpriteType::Filled, Color{1, 1, 1, 0.35f}, 3});
    // A fill of 0.65 covers 234 of the 360 degrees. The disc is 104 across, 4 units beyond the
    // 96-unit button on each side, and its low alpha lets the button show through.
    timer.setFillDirection(FillDirection::Radial360);
    timer.setFillAmount(0.65f);
}

// A little car far off-screen, turning on a stand, seen by a camera that draws into a render
// texture; a texture widget shows that picture (what the shop's car list does).
std::shared_ptr<engine::Texture> GarageThumbnail() {
    // The layer ties the picture together: the car's parts are put on layer 5 and the camera's
    // mask, 1 << 5 = 32, admits that layer alone. The car, camera and sun are roots of their own,
    // so the interface root's transform does not affect their world units.
    constexpr int kLayer = 5;
    const engine::Vector3 stand{1000.0f, 0.0f, 0.0f};
    engine::Node& car = engine::Node::Create("GalleryCar");
    car.setLocalPosition(stand);
    car.setLayer(kLayer);
    const auto part = [&](const char* name, std::shared_ptr<engine::Mesh> mesh, engine::Vector3 at,
                          engine::Color color) {
        engine::Node& node = car.AddChild(name);
        node.setLocalPosition(at);
        // Set on the part itself; one left on another layer would be missing from the picture.
        node.setLayer(kLayer);
        node.AddComponent<engine::MeshRenderer>(std::move(mesh),
                                                engine::Material::Create("Standard", color));
    };
    // Heights stack up from the ground: the body, 0.45 tall and centred at 0.55, ends at 0.775,
    // where the cabin begins. The wheels have radius 0.38 and centres at 0.38, so they rest on y =
    // 0.
    part("Body", engine::primitives::Box({1.8f, 0.45f, 3.6f}), {0, 0.55f, 0}, {1.0f, 0.45f, 0.1f});
    part("Cabin", engine::primitives::Box({1.4f, 0.45f, 1.6f}), {0, 1.0f, -0.2f},
         {0.15f, 0.2f, 0.3f});
    for (const float x : {-0.95f, 0.95f})
        for (const float z : {-1.2f, 1.2f})
            part("Wheel", engine::primitives::Cylinder(0.38f, 0.3f), {x, 0.38f, z},
                 {0.1f, 0.1f, 0.12f});
    // A full turn ends in the pose it began with, so the loop restarts without a visible jump.
    TweenRotation& turn = TweenRotation::Begin(car, 6.0f, {0, 360, 0});
    turn.style = Tweener::Style::Loop;

    engine::Node& eye = engine::Node::Create("GalleryCarCamera");
    eye.setLocalPosition(stand + engine::Vector3(3.4f, 2.4f, -4.6f));
    // Aiming depends on where the camera stands, so the position has to be set first.
    eye.LookAt(stand + engine::Vector3(0, 0.6f, 0));
    engine::Camera& camera = eye.AddComponent<engine::Camera>();
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.55f, 0.68f, 0.9f};
    camera.cullingMask = 1u << kLayer;
    camera.fieldOfView = 40.0f;
    camera.targetTexture = engine::Texture::CreateRenderTarget(192, 144, "GalleryCar");
    engine::Node::Create("GallerySun").AddComponent<engine::Light>().intensity = 1.1f;
    return camera.targetTexture;
}

void LeftColumnExtras(engine::Node& root, UiGallery& gallery) {
    engine::Node& stack = Group(root, "Rewards", {-470, -250});
    CreateSprite(stack, "Gems", {"icon_juwelgroup_Big", {-100, 0}, {96, 72}});
    Sliced(stack, "GarageFrame", "panel_card", {20, 6}, {132, 104}, 1);
    // A panel of its own keeps the picture from splitting the atlas's draw call in two.
    Panel& picture = CreatePanel(stack, "GaragePanel", {{20, 6}, 1});
    TextureWidget& garage = picture.node().AddChild("Garage").AddComponent<TextureWidget>();
    garage.setTexture(GarageThumbnail());
    // 120 by 90 has the same 4:3 shape as the 192 by 144 render target, so the car is not
    // distorted, and it leaves a border of 6 to 7 units inside the 132 by 104 frame.
    garage.SetDimensions(120, 90);
    garage.setDepth(2);
    gallery.garage = &garage;
    CreateSprite(stack, "Car",
                 {"img_trophytruck", {140, -20}, {110, 55}, SpriteType::Simple, kWhite, 3});
    Text(stack, "DAY 5", {140, -56}, 20).setGradient(Hex(palette::kYellow), Hex(palette::kOrange));
}

void Footer(engine::Node& root) {
    engine::Node& footer = Group(root, "Footer", {0, 0});
    Anchor& anchor = footer.AddComponent<Anchor>();
    anchor.side = Anchor::Side::Bottom;
    anchor.pixelOffset = {0, 40};
    Grid& grid = footer.AddComponent<Grid>();
    grid.cellWidth = 190;
    grid.pivot = Pivot::Center;
    const struct {
        const char* icon;
        const char* text;
        bool on;
    } tabs[] = {
        {"icon_race", "RACE", true}, {"icon_car", "SHOP", false}, {"icon_tuning", "TUNING", false}};
    for (const auto& tab : tabs) {
        Sprite& bg = Sliced(footer, tab.text, tab.on ? "tab_on" : "tab_off", {0, 0}, {180, 64}, 10);
        bg.node().AddComponent<BoxCollider2D>();
        CreateSprite(bg.node(), "Icon",
                     {tab.icon, {-50, 2}, {44, 44}, SpriteType::Simple, kWhite, 12});
        Text(bg.node(), tab.text, {22, 0}, 24);
    }
    // The tabs are all created at {0, 0}, on top of one another; this call spreads them out. Cells
    // of 190 leave 10 units between plates 180 wide.
    grid.Reposition();
}

}  // namespace

// Paints from back to front with y running down, so later shapes hide the lower parts of earlier
// ones. Most positions are fractions of the size: at 640 by 360 the horizon is at 165.6 and the
// sun at (448, 144). Line widths and the road's far end are fixed in pixels and do not scale.
std::shared_ptr<engine::Texture> PaintGalleryBackdrop(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    Canvas c(w, h, 1.0f);
    const float horizon = h * 0.46f;
    // The sky runs 2 units past the horizon and the hills 1, and the ground then covers the
    // excess. Without the overlap a fractional horizon could leave a faint seam between them.
    c.Fill(RoundedRect({0, 0, w, horizon + 2}, 0),
           LinearGradient({0, 0}, Hex(0x3D7BE0), {0, horizon}, Hex(0xFFC98A)));
    c.Fill(Circle({w * 0.7f, horizon - h * 0.06f}, h * 0.09f), Hex(0xFFF1C9));
    c.Fill(Circle({w * 0.7f, horizon - h * 0.06f}, h * 0.22f), Hex(0xFFE0A0, 0.35f), h * 0.12f);
    // At the sun's x the ridge stands 0.084 of the height above the horizon. For a height of 360
    // that is y 135.4, above the sun's centre at 144, so just the upper part of the disc, from
    // 111.6, shows over the hills.
    c.Fill(Polygon({{0, horizon},
                    {w * 0.18f, horizon - h * 0.12f},
                    {w * 0.36f, horizon - h * 0.03f},
                    {w * 0.55f, horizon - h * 0.15f},
                    {w * 0.8f, horizon - h * 0.04f},
                    {w, horizon - h * 0.1f},
                    {w, horizon + 1},
                    {0, horizon + 1}}),
           Hex(0x7E6AA8));
    c.Fill(RoundedRect({0, horizon, w, h - horizon}, 0),
           LinearGradient({0, horizon}, Hex(0xE8B770), {0, h}, Hex(0xC98A45)));
    // The road narrows to a vanishing point; dashes shrink with distance.
    const Vector2 vanish(w * 0.5f, horizon);
    c.Fill(
        Polygon({vanish + Vector2(-6, 0), vanish + Vector2(6, 0), {w * 0.95f, h}, {w * 0.05f, h}}),
        Hex(0x4A4E59));
    c.Fill(Stroke({vanish + Vector2(-6, 0), {w * 0.05f, h}}, 5), Hex(0xF2F2F2));
    c.Fill(Stroke({vanish + Vector2(6, 0), {w * 0.95f, h}}, 5), Hex(0xF2F2F2));
    // t is the share of the way from the horizon to the bottom edge. Multiplying it makes dashes
    // and gaps grow together: a dash covers t to 1.25t and the next starts at 1.55t. From 0.1 this
    // gives six dashes, the last at about 0.89, whose end falls below the picture.
    for (float t = 0.1f; t < 1.0f; t *= 1.55f) {
        const float y0 = horizon + (h - horizon) * t;
        const float y1 = horizon + (h - horizon) * t * 1.25f;
        c.Fill(Polygon({{vanish.x - 1 - 5 * t, y0},
                        {vanish.x + 1 + 5 * t, y0},
                        {vanish.x + 1 + 6 * t * 1.25f, y1},
                        {vanish.x - 1 - 6 * t * 1.25f, y1}}),
               Hex(0xFFD54F));
    }
    return std::make_shared<engine::Texture>(c.ToTexture());
}

// The returned pointers are borrowed from the scene and hold as long as the nodes under the root
// do. The root component is added first, before the widgets and anchors beneath it.
UiGallery BuildUiGallery() {
    UiGallery gallery;
    engine::Node& rootNode = engine::Node::Create("UI Gallery");
    rootNode.AddComponent<Root>();
    gallery.root = &rootNode;

    // The backdrop fills the screen at any aspect ratio.
    TextureWidget& backdrop = rootNode.AddChild("Backdrop").AddComponent<TextureWidget>();
    backdrop.setTexture(PaintGalleryBackdrop(640, 360));
    // Far below the other depths used here, so that the picture stays behind the rest of the
    // screen.
    backdrop.setDepth(-100);
    Anchor& fill = backdrop.node().AddComponent<Anchor>();
    fill.stretch = Anchor::Stretch::Both;

    Header(rootNode);
    ButtonsWindow(rootNode);
    CentreColumn(rootNode, gallery);
    Dials(rootNode);
    ScrollList(rootNode, gallery);
    ActionButtons(rootNode);
    LeftColumnExtras(rootNode, gallery);
    Footer(rootNode);
    return gallery;
}

}  // namespace content
