/*
 * Builds the result screen hidden and wires its widgets into one ResultView. BuildResultView makes
 * the root with its panel, view and dimmed backdrop, then calls a helper for each area, which adds
 * nodes and stores their pointers in the view. Some areas hold alternatives on the same spot,
 * place or retirement and reward or closing buttons, and the view has the nodes to switch between
 * them. Button clicks go to the view's handlers through ScreenCall.
 */
#include "content/scenes/result_layout.hpp"

#include <cmath>
#include <string>

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/race_controls_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/ui/grid.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/tweens.hpp"
#include "lobby/result_race_step_object.hpp"
#include "lobby/result_view.hpp"
#include "lobby/screen_call.hpp"
#include "race/controls/race_gauges.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Anchor;
using engine::ui::Color;
using namespace ui_parts;

constexpr int kResultDepth = 12;
constexpr float kGaugeWidth = 540.0f;
// Laid out for 16:9; on a 4:3 screen (960 units across) the place moves right and the rounds and
// the reward buttons left, so the retired panel, the round-4 disc and the right button stay
// about 24 units inside the edges.
constexpr float kNarrowerThan = 1100.0f;
// The retired panel is 380 wide, so at -300 its left edge is at -490, outside a 960-unit screen
// that ends at -480. At -270 the edge is at -460.
constexpr float kPlaceX = -300.0f, kNarrowPlaceX = -270.0f;
// The last disc ends 306 units right of this centre. At 230 that is 536, which still fits at the
// 1100-unit limit (550) but not at 960 (480); at 150 it is 456.
constexpr float kRoundsX = 230.0f, kNarrowRoundsX = 150.0f;

/// Keeps `node` at `offset` from `side`, at `narrowX` across on a narrow screen.
void Place(engine::Node& node, Anchor::Side side, Vector2 offset, float narrowX) {
    Anchor& anchor = AnchorTo(node, side, offset);
    anchor.narrowerThan = kNarrowerThan;
    // The narrow offset replaces the wide one as a whole, so the height is carried over and x
    // alone changes.
    anchor.narrowPixelOffset = {narrowX, offset.y};
}

// The view gets the title's node and not its labels, so the names "NumLabel" and "StepNameLabel"
// are what identifies them below it.
void BuildTitle(engine::Node& root, ResultView& view) {
    engine::Node& top = AddNode(root, "Top");
    AnchorTo(top, Anchor::Side::Top, {0.0f, -130.0f});
    view.raceLogoSprite =
        &AddSprite(top, "RaceLogoSprite", "grandprix_dr400", {256.0f, 128.0f}, 2, {-170.0f, 0.0f});
    engine::Node& title = AddNode(top, "RaceStepTitle", {110.0f, 0.0f});
    AddSprite(title, "Bg", "button_blue", {330.0f, 70.0f}, 1, {}, true);
    AddLabel(title, "NumLabel", "1", {50.0f, 50.0f}, 2, {36, true}, {-130.0f, 0.0f});
    AddLabel(title, "StepNameLabel", "", {250.0f, 50.0f}, 2, {32, true}, {30.0f, 0.0f});
    view.raceStepTitle = &title;
}

// Builds the place and the retirement panel at the same offset and leaves both active. They would
// overlap, so the view has to show one of them.
void BuildPlace(engine::Node& root, ResultView& view) {
    engine::Node& rank = AddNode(root, "RankRoot");
    Place(rank, Anchor::Side::Center, {kPlaceX, 20.0f}, kNarrowPlaceX);
    view.rankBgSprite = &AddSprite(rank, "RankBgSprite", "circle", {210.0f, 210.0f}, 1);
    view.rankLabel = &AddLabel(rank, "RankLabel", "1", {130.0f, 120.0f}, 3, {110, true, kCardInk},
                               {-18.0f, 0.0f});
    view.rankPrifixLabel = &AddLabel(rank, "RankPrifixLabel", "st", {60.0f, 50.0f}, 3,
                                     {40, true, kCardInk}, {58.0f, 24.0f});
    view.rankRoot = &rank;
    engine::Node& celebrate = AddNode(rank, "CelebrateParticle");
    for (int i = 0; i < 6; ++i) {
        // 1.047 is about a sixth of a full turn in radians, which spreads the stars evenly at
        // radius 150: the first at (150, 0), the second near (75, 130). The disc's radius is 105,
        // so they stand clear of it.
        const float angle = static_cast<float>(i) * 1.047f;
        auto& star =
            AddSprite(celebrate, "Star_" + std::to_string(i + 1), "icon_star", {40.0f, 40.0f}, 4,
                      {150.0f * std::cos(angle), 150.0f * std::sin(angle)});
        daily_parts::AddPulse(star.node());
    }
    view.celebrateParticle = &celebrate;

    engine::Node& retire = AddNode(root, "RetireRoot");
    Place(retire, Anchor::Side::Center, {kPlaceX, 20.0f}, kNarrowPlaceX);
    AddSprite(retire, "Bg", "panel_card_dark", {380.0f, 210.0f}, 1, {}, true);
    AddLabel(retire, "Title", "RETIRED", {300.0f, 50.0f}, 2, {40, true, Color::Rgb8(255, 96, 80)},
             {0.0f, 68.0f});
    view.retireProgressLabel = &AddLabel(retire, "RetireProgressLabel", "0%", {200.0f, 60.0f}, 2,
                                         {52, true}, {0.0f, 14.0f});
    // Low enough that the marker standing on the bar stays clear of the figure above it.
    view.raceProgress = &BuildProgressBar(retire, "RaceProgress", 300.0f);
    // The marker's top comes to about -72 + 24 + 20.5 = -27.5, below the percentage's box, which
    // ends at -16.
    view.raceProgress->node().setLocalPosition({0.0f, -72.0f, 0.0f});
    view.retireRoot = &retire;
}

// Lays the rounds along a gauge and gives the component their nodes and the gauge's full width.
void BuildRounds(engine::Node& root, ResultView& view) {
    engine::Node& rounds = AddNode(root, "RaceStepObject");
    Place(rounds, Anchor::Side::Center, {kRoundsX, 90.0f}, kNarrowRoundsX);
    auto& steps = rounds.AddComponent<ResultRaceStepObject>();
    steps.gaugeMaxWidth = static_cast<int>(kGaugeWidth);
    const float left = -0.5f * kGaugeWidth;
    AddSprite(rounds, "GaugeBg", "bar_bg", {kGaugeWidth + 20.0f, 26.0f}, 1, {}, true);
    // Starts with no width and grows to the right from its left pivot, up to gaugeMaxWidth.
    auto& gauge =
        AddSprite(rounds, "GaugeSprite", "bar_fill", {0.0f, 16.0f}, 2, {left, 0.0f}, true);
    gauge.setPivot(engine::ui::Pivot::Left);
    gauge.setColor(Color::Rgb8(255, 200, 40));
    steps.gaugeSprite = &gauge;
    for (int i = 0; i < 4; ++i) {
        const std::string number = std::to_string(i + 1);
        // Four discs leave three gaps, hence the division by 3: the centres are at -270, -90, 90
        // and 270, so the first and last sit on the gauge's ends.
        engine::Node& round = AddNode(rounds, "Step_" + number,
                                      {left + kGaugeWidth * static_cast<float>(i) / 3.0f, 0.0f});
        const struct {
            const char* name;
            const char* sprite;
        } states[] = {{"Open", "round_open"}, {"Next", "round_next"}, {"NotOpen", "round_notopen"}};
        // The states lie on top of each other, each with its own number, and none is hidden here.
        // The component receives just the round's node, so the state names must be kept when this
        // changes.
        for (const auto& state : states) {
            engine::Node& node =
                AddSprite(round, state.name, state.sprite, {72.0f, 72.0f}, 3).node();
            AddInkRim(
                AddLabel(node, "NumLabel", number, {50.0f, 50.0f}, 4, {32, true}, {0.0f, 2.0f}));
        }
        // A turn of -90 degrees makes the right-pointing arrow point down at the disc from 60
        // units above.
        AddSprite(round, "TryangleSprite", "icon_arrow_right", {36.0f, 36.0f}, 4, {0.0f, 60.0f})
            .node()
            .setLocalEulerAngles({0.0f, 0.0f, -90.0f});
        AddSprite(round, "NotQualifiedSprite", "icon_not_qualified", {64.0f, 64.0f}, 5)
            .node()
            .SetActive(false);
        // Appended in round order, so index 0 is round 1.
        steps.raceStepNodes.emplace_back(&round);
    }
    view.raceStepObject = &steps;
}

// With ad set, the coin and amount move up 8 units to make room for the line about the ad, and an
// ad icon is added. The button is returned with a disabled tween that scales it from nothing to
// full size when enabled.
engine::Node& BuildRewardButton(engine::Node& parent, const char* name, const char* sprite,
                                Vector2 position, bool ad, std::function<void()> onClick) {
    const Vector2 size{250.0f, 96.0f};
    auto& button = AddSprite(parent, name, sprite, size, 3, position, true);
    engine::Node& node = button.node();
    AddSprite(node, "IconSprite", "icon_coin", {48.0f, 48.0f}, 4, {-70.0f, ad ? 8.0f : 0.0f});
    AddInkRim(AddLabel(node, "AmountLabel", "0", {140.0f, 48.0f}, 4, {38, true},
                       {34.0f, ad ? 8.0f : 0.0f}));
    if (ad) {
        AddSprite(node, "AdIcon", "icon_ad", {40.0f, 40.0f}, 5, {-118.0f, 40.0f});
        AddInkRim(AddLabel(node, "Times", "x3 WATCH AD", {200.0f, 28.0f}, 4, {20, true},
                           {10.0f, -28.0f}));
    }
    MakeButton(node, size, std::move(onClick));
    auto& tween = node.AddComponent<engine::ui::TweenScale>();
    tween.from = engine::Vector3(0.0f, 0.0f, 1.0f);
    tween.to = engine::Vector3(1.0f);
    tween.duration = 0.3f;
    tween.setEnabled(false);
    return node;
}

// The reward buttons and the closing buttons share this anchor. The closing group starts hidden,
// so the reward buttons come first.
void BuildButtons(engine::Node& root, ResultView& view) {
    const auto call = [&view](void (ResultView::*handler)()) { return ScreenCall(view, handler); };
    engine::Node& bottom = AddNode(root, "Buttons");
    Place(bottom, Anchor::Side::Bottom, {kRoundsX, 130.0f}, kNarrowRoundsX);
    // Centres 280 apart and 250 wide, the two buttons leave a gap of 30 between them.
    view.adRewardButton =
        &BuildRewardButton(bottom, "AdRewardButton", "button_purple", {-140.0f, 0.0f}, true,
                           call(&ResultView::OnClickAdReward));
    view.rewardButton = &BuildRewardButton(bottom, "RewardButton", "button_green", {140.0f, 0.0f},
                                           false, call(&ResultView::OnClickReward));

    // The grid lays out the buttons, which is why they are given an empty position. Cells of 300
    // by 110 around buttons of 280 by 96 leave 20 units between neighbours.
    engine::Node& group = AddNode(bottom, "CloseButtonGroup");
    auto& grid = group.AddComponent<engine::ui::Grid>();
    grid.cellWidth = 300.0f;
    grid.cellHeight = 110.0f;
    grid.pivot = engine::ui::Pivot::Center;
    const Vector2 size{280.0f, 96.0f};
    daily_parts::AddTextButton(group, "CloseButton", "button_blue", "CLOSE", size, {},
                               call(&ResultView::OnClickClose));
    daily_parts::AddPulse(daily_parts::AddTextButton(group, "NextButton", "button_green", "NEXT",
                                                     size, {}, call(&ResultView::OnClickNext)));
    daily_parts::AddTextButton(group, "RetryButton", "button_orange", "RETRY", size, {},
                               call(&ResultView::OnClickRetry));
    group.SetActive(false);
    // Holds the whole group, not just the button named "CloseButton", so switching it affects next
    // and retry as well.
    view.closeButton = &group;
}

}  // namespace

void BuildResultView(engine::Node& viewRoot) {
    engine::Node& root = AddNode(viewRoot, Views::Result.c_str());
    root.AddComponent<engine::ui::Panel>().setDepth(kResultDepth);
    auto& view = root.AddComponent<ResultView>();
    view.header = true;
    auto& dim = AddSprite(root, "Dim", "white", {1280.0f, 720.0f}, 0);
    dim.setColor(engine::ui::kBlack.WithAlpha(0.45f));
    // The sprite has the size of the 16:9 design; stretching both ways makes it cover wider and
    // taller screens too.
    AnchorTo(dim.node(), Anchor::Side::Center).stretch = Anchor::Stretch::Both;
    BuildTitle(root, view);
    BuildPlace(root, view);
    BuildRounds(root, view);
    BuildButtons(root, view);
    // Hidden after the helpers have run, so the view is fully wired before it is first shown.
    root.SetActive(false);
}

}  // namespace content
