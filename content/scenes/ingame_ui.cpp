/*
 * Puts together the interface of the "Ingame" scene in two stages. RegisterIngameUi sets up what
 * is looked up later: the flying icon's prefab, the hooks and the daily, shop and tuning layouts.
 * BuildIngameUi then creates the node tree under "UI Root", calling one builder per screen or bar
 * and adding the touch cover, toasts and currency effects itself. CurrencyEffectManager holds the
 * icon's path and no node, so the registration has to come before the first icon is asked for. The
 * overlays' panel depths are spaced widely enough to leave room between them.
 */
#include "content/scenes/ingame_ui.hpp"

#include "content/scenes/daily_layout.hpp"
#include "content/scenes/ingame_bars.hpp"
#include "content/scenes/ingame_view_layout.hpp"
#include "content/scenes/lobby_layout.hpp"
#include "content/scenes/menu_focus_layout.hpp"
#include "content/scenes/race_controls_layout.hpp"
#include "content/scenes/result_layout.hpp"
#include "content/scenes/save_notice_layout.hpp"
#include "content/scenes/shop_layout.hpp"
#include "content/scenes/transition_popups_layout.hpp"
#include "content/scenes/tuning_layout.hpp"
#include "content/scenes/ui_parts.hpp"
#include "content/scenes/utility_popups_layout.hpp"
#include "core/scene_controller.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/tweens.hpp"
#include "ui/counting_label.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/currency_notifier.hpp"
#include "ui/interface_hooks.hpp"
#include "ui/ui_manager.hpp"

namespace content {
namespace {

using engine::Vector2;
using engine::ui::Anchor;
using namespace ui_parts;

// Panel depths of the overlays, lowest to highest: popups at 100, toasts at 699, flying icons at
// 700, touch cover at 1000. A new overlay has to take a depth that keeps this order.
constexpr int kPopupDepth = 100;
constexpr int kFlyingIconDepth = 700;
constexpr int kCoverDepth = 1000;
constexpr float kIconSize = 48.0f;

// Fills the root node of one icon when the prefab is instantiated. The effect object gets pointers
// to the sprite and the tween on the same node, so the three live and die together.
void BuildFlyingIcon(engine::Node& root) {
    auto& icon = root.AddComponent<engine::ui::Sprite>();
    icon.SetDimensions(static_cast<int>(kIconSize), static_cast<int>(kIconSize));
    auto& effect = root.AddComponent<CurrencyEffectObject>();
    effect.iconSprite = &icon;
    effect.tweenPosition = &root.AddComponent<engine::ui::TweenPosition>();
    // Starts switched off, so a fresh icon stays where it is put until its flight is set up.
    effect.tweenPosition->setEnabled(false);
}

/// Blocks every touch while an ad or another asynchronous step runs: a dim over the whole
/// screen with a collider above everything else.
void BuildTouchCover(engine::Node& uiRoot) {
    engine::Node& cover = AddNode(uiRoot, "TouchCover");
    auto& panel = cover.AddComponent<engine::ui::Panel>();
    panel.setDepth(kCoverDepth);
    // The sorting order is raised along with the depth, so the cover does not rely on depth alone
    // to lie on top.
    panel.setSortingOrder(kCoverDepth);
    auto& dim = AddSprite(cover, "ObjectRoot", "white", {1280.0f, 720.0f}, 0);
    dim.setColor(engine::ui::kBlack.WithAlpha(0.35f));
    AnchorTo(dim.node(), Anchor::Side::Center).stretch = Anchor::Stretch::Both;
    dim.node().AddComponent<engine::ui::BoxCollider2D>();
    // Only the child is hidden; "TouchCover" itself stays active and can switch the dim and its
    // collider on and off together.
    dim.node().SetActive(false);
}

/// Two toast slots below the counters, hidden until shown.
void BuildCurrencyNotifier(engine::Node& uiRoot) {
    engine::Node& node = AddNode(uiRoot, "CurrencyNotifier");
    AnchorTo(node, Anchor::Side::TopLeft, {150.0f, -130.0f});
    node.AddComponent<engine::ui::Panel>().setDepth(kFlyingIconDepth - 1);
    node.AddComponent<CurrencyNotifier>();
    for (int slot = 1; slot <= 2; ++slot) {
        // Slot 1 sits at 0 and slot 2 at -64; with cards 56 units high that leaves 8 units between
        // them.
        auto& back =
            AddSprite(node, "CurrencyNotification_" + std::to_string(slot), "panel_card_dark",
                      {240.0f, 56.0f}, 0, {0.0f, -64.0f * static_cast<float>(slot - 1)}, true);
        engine::Node& toast = back.node();
        auto& show = toast.AddComponent<engine::ui::TweenAlpha>();
        show.from = 0.0f;
        show.to = 1.0f;
        show.duration = 0.2f;
        auto& hide = toast.AddComponent<engine::ui::TweenAlpha>();
        hide.from = 1.0f;
        hide.to = 0.0f;
        hide.duration = 0.5f;
        // Show and hide are two tweens of the same type on one node; the separate group number
        // tells them apart.
        hide.tweenGroup = 1;
        for (engine::ui::TweenAlpha* tween : {&show, &hide}) {
            tween->ignoreTimeScale = false;
            // Both wait switched off, otherwise they would pull the same alpha in opposite
            // directions as soon as the toast is activated.
            tween->setEnabled(false);
        }
        AddSprite(toast, "IconSprite", "icon_coin", {40.0f, 40.0f}, 1, {-88.0f, 0.0f});
        AddLabel(toast, "AmountLabel", "0", {160.0f, 40.0f}, 2,
                 {28, true, engine::ui::kWhite, engine::ui::TextAlignment::Right,
                  engine::ui::Pivot::Right},
                 {104.0f, 0.0f})
            .node()
            .AddComponent<CountingLabel>();
        toast.SetActive(false);
    }
}

void BuildCurrencyEffectManager(engine::Node& uiRoot) {
    engine::Node& node = AddNode(uiRoot, "CurrencyEffectManager");
    node.AddComponent<engine::ui::Panel>().setDepth(kFlyingIconDepth);
    node.AddComponent<CurrencyEffectManager>().currencyEffectPrefab = kCurrencyEffectIconPrefab;
}

}  // namespace

void RegisterIngameUi(engine::Runtime& runtime) {
    runtime.resources().RegisterPrefab(kCurrencyEffectIconPrefab, BuildFlyingIcon);
    InstallInterfaceHooks(runtime);
    RegisterDailyLayout(runtime);
    RegisterShopLayout(runtime);
    RegisterTuningLayout(runtime);
}

namespace {
// 720 * 4 / 3 = 960.
constexpr int kMinimumUiWidth = 960;  // a 4:3 screen's width at the design height
}  // namespace

// The popups share one panel under "PopupRoot", while the bars and overlays are direct children of
// the root and so are not hidden along with a view or a popup.
void BuildIngameUi(IngameSceneController& controller) {
    engine::Node& uiRoot = engine::Node::Create("UI Root");
    // The screens are laid out for 4:3 and wider; a narrower window (a portrait one too) shows
    // them smaller, with more room above and below, rather than cutting off their sides.
    uiRoot.AddComponent<engine::ui::Root>().minimumWidth = kMinimumUiWidth;
    engine::Node& viewRoot = AddNode(uiRoot, "ViewRoot");
    BuildLobby(viewRoot);
    BuildIngameView(viewRoot);
    BuildResultView(viewRoot);
    BuildShopView(viewRoot);
    BuildTuningView(viewRoot);
    engine::Node& popupRoot = AddNode(uiRoot, "PopupRoot");
    popupRoot.AddComponent<engine::ui::Panel>().setDepth(kPopupDepth);
    BuildDailyPopups(popupRoot);
    BuildTransitionPopups(popupRoot);
    BuildTutorialPopup(popupRoot);
    BuildUtilityPopups(popupRoot);
    BuildHeader(uiRoot);
    BuildFooter(uiRoot);
    BuildMenuFocus(uiRoot);
    BuildTouchCover(uiRoot);
    BuildCurrencyNotifier(uiRoot);
    BuildCurrencyEffectManager(uiRoot);
    BuildSaveNotice(uiRoot);
    // Set last, when the whole tree exists: the start step may then reach for whichever view or
    // bar it needs.
    controller.onStart = ShowIngameStartScreen;
}

}  // namespace content
