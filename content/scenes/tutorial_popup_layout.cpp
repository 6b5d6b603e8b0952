/*
 * Builds the tutorial popup once, as a hidden node tree under the popup root: a dimmed full-screen
 * button, a card, three text pages and a blinking prompt. The page nodes come from a table and are
 * then looked up by name so that a picture can be added to each. The pages, the prompt and the
 * root all end up inactive, and TutorialPopup, added first, holds the pointer to the prompt label.
 */
#include "content/scenes/race_controls_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/tweens.hpp"
#include "race/controls/tutorial_popup.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::ui::Anchor;
using namespace ui_parts;

// Base draw depth that the other depths are offsets from: dim at +0, card at +1, pictures from +2
// to +4, page text at +5, the hand icons and the prompt at +6.
constexpr int kDepth = 10;

struct Page {
    // Doubles as the node name of the page, so it has to match the names passed to Find at the end
    // of BuildTutorialPopup; the title is only the text shown.
    const char* name;
    const char* title;
    const char* text;
};
constexpr Page kPages[] = {
    {"CORNER", "CORNER",
     "Hold the screen anywhere to swing the needle and keep it in the green zone "
     "through the corner. Too little runs wide, too much spins."},
    {"BOOST", "BOOST",
     "Tap the boost button while the needle crosses the green zone for a perfect "
     "boost; yellow is good. Good boosts fill the nitro."},
    {"LANDING", "LANDING",
     "In the air, tap the landing button just before the car touches the ground "
     "for a landing boost."},
};

/// What each page shows of its control, on the left of the card.
void AddCornerPicture(engine::Node& page) {
    engine::Node& at = AddNode(page, "Picture", {-230.0f, -10.0f});
    AddSprite(at, "Dial", "dial_wheel", {200.0f, 200.0f}, kDepth + 2);
    // The zone and the needle turn about the dial's centre, because each sprite hangs by its
    // bottom pivot from a rotated node. Both use -65 degrees, so the needle is drawn inside the
    // zone. At 94 units long it also stays within the dial's radius of 100.
    engine::Node& zone = AddNode(at, "Zone");
    zone.setEulerAngles({0.0f, 0.0f, -65.0f});
    auto& zoneSprite = AddSprite(zone, "ZoneSprite", "dial_zone", {88.0f, 88.0f}, kDepth + 3);
    zoneSprite.setPivot(engine::ui::Pivot::Bottom);
    zoneSprite.setColor(engine::ui::Color::Rgb8(134, 234, 53));
    engine::Node& needle = AddNode(at, "Needle");
    needle.setEulerAngles({0.0f, 0.0f, -65.0f});
    AddSprite(needle, "NeedleSprite", "needle", {25.0f, 94.0f}, kDepth + 4)
        .setPivot(engine::ui::Pivot::Bottom);
    AddSprite(at, "Hand", "icon_hand", {80.0f, 80.0f}, kDepth + 6, {70.0f, -80.0f});
}

void AddBoostPicture(engine::Node& page) {
    engine::Node& at = AddNode(page, "Picture", {-230.0f, -10.0f});
    // 200 units wide: its right end stays clear of the text, which starts 115 units left of
    // the card's centre.
    constexpr float kGaugeWidth = 200.0f;
    AddSprite(at, "Gauge", "boost_gauge", {kGaugeWidth, 28.0f}, kDepth + 2, {0.0f, 20.0f});
    // Puts the needle at 0.7 of the gauge: (0.7 - 0.5) * (200 - 10) = 38 units right of centre.
    // The 10 taken off the width would keep the needle's centre 5 units inside either end at 0 or
    // 1.
    AddSprite(at, "Needle", "boost_needle", {20.0f, 48.0f}, kDepth + 3,
              {(0.7f - 0.5f) * (kGaugeWidth - 10.0f), 20.0f});
    AddSprite(at, "Button", "button_boost", {96.0f, 96.0f}, kDepth + 3, {0.0f, -60.0f});
    AddSprite(at, "Hand", "icon_hand", {72.0f, 72.0f}, kDepth + 6, {40.0f, -95.0f});
}

void AddLandingPicture(engine::Node& page) {
    engine::Node& at = AddNode(page, "Picture", {-230.0f, -10.0f});
    // The 150 unit ring shares its centre with the 110 unit button drawn over it, so a 20 unit
    // band of red stays visible around the button.
    AddSprite(at, "Ring", "ring", {150.0f, 150.0f}, kDepth + 2)
        .setColor(engine::ui::Color::Rgb8(238, 64, 54));
    AddSprite(at, "Button", "button_landing", {110.0f, 110.0f}, kDepth + 3);
    AddSprite(at, "Hand", "icon_hand", {72.0f, 72.0f}, kDepth + 6, {40.0f, -60.0f});
}

}  // namespace

void BuildTutorialPopup(engine::Node& popupRoot) {
    engine::Node& root = AddNode(popupRoot, Popups::Tutorial.c_str());
    // Created before the children because the click handler below captures it by reference; it
    // sits on their parent node and has to live as long as the button does.
    auto& popup = root.AddComponent<TutorialPopup>();
    auto& dim = AddSprite(root, "Dim", "white", {1280.0f, 720.0f}, kDepth);
    dim.setColor(engine::ui::kBlack.WithAlpha(0.55f));
    // Stretching both ways keeps the dim layer over the whole screen when its shape differs from
    // 1280 x 720.
    AnchorTo(dim.node(), Anchor::Side::Center).stretch = Anchor::Stretch::Both;
    // The whole screen is the close control; it acts only once the popup may close.
    MakeButton(dim.node(), {1280.0f, 720.0f}, [&popup] { popup.OnClickCloseTutorial(); });

    AddSprite(root, "Card", "panel_card", {820.0f, 420.0f}, kDepth + 1, {}, true);
    // The pages are the popup's own children, found by name when it shows.
    for (const Page& info : kPages) {
        engine::Node& page = AddNode(root, info.name);
        AddLabel(page, "Title", info.title, {500.0f, 64.0f}, kDepth + 5, {40, true, kCardInk},
                 {130.0f, 120.0f});
        auto& text =
            AddLabel(page, "Text", info.text, {490.0f, 200.0f}, kDepth + 5,
                     {26, false, kCardInk, engine::ui::TextAlignment::Left}, {130.0f, -10.0f});
        // Set after AddLabel, which turns wrapping off. The box is 490 wide around x = 130, so the
        // text runs from -115 to 375 and stays inside the card's right edge at 410.
        text.setMultiLine(true);
        page.SetActive(false);
    }
    // Find's result is dereferenced unchecked, so renaming a page in kPages without changing these
    // names would break the build of the popup. The pages are already inactive here, so the lookup
    // has to reach inactive children.
    AddCornerPicture(*root.Find("CORNER"));
    AddBoostPicture(*root.Find("BOOST"));
    AddLandingPicture(*root.Find("LANDING"));

    auto& tap = AddLabel(root, "TapToPlayLabel", "TAP TO PLAY", {420.0f, 56.0f}, kDepth + 6,
                         {40, true, engine::ui::kWhite}, {0.0f, -260.0f});
    tap.setEffect(engine::ui::TextEffect::Outline, kCardInk, {2.0f, 2.0f});
    auto& blink = tap.node().AddComponent<engine::ui::TweenAlpha>();
    // PingPong fades from full to 0.35 and back, 0.6 each way, so one blink takes 1.2.
    blink.from = 1.0f;
    blink.to = 0.35f;
    blink.duration = 0.6f;
    blink.style = engine::ui::Tweener::Style::PingPong;
    popup.tapToPlayLabel = &tap;
    tap.node().SetActive(false);
    root.SetActive(false);
}

}  // namespace content
