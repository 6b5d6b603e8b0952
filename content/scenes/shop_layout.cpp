/*
 * Builds the hidden car shop: a title with the car count, a free-reward button, a garage panel
 * with price and purchase, and a scrolling strip of cars. BuildShopView creates the ShopView, and
 * the helpers store the widgets they make in its fields. The strip starts without entries: it gets
 * a prefab name, which RegisterShopLayout ties to the function that builds one entry. That
 * registration has to happen before the list first asks for an entry.
 */
#include "content/scenes/shop_layout.hpp"

#include "content/scenes/daily_layout_parts.hpp"
#include "content/scenes/ui_parts.hpp"
#include "engine/core/runtime.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/texture_widget.hpp"
#include "lobby/car_shop_item.hpp"
#include "lobby/car_shop_view.hpp"
#include "lobby/screen_call.hpp"
#include "ui/center_align.hpp"
#include "ui/screen_names.hpp"

namespace content {
namespace {

using engine::ui::Anchor;
using namespace ui_parts;

constexpr int kShopDepth = 10;
constexpr float kItemWidth = 138.0f;
constexpr float kItemHeight = 174.0f;

/// One entry: its car's picture in a card, the price under it, marks for chosen and raced.
void BuildShopCarItem(engine::Node& root) {
    auto& card = root.AddComponent<engine::ui::Sprite>();
    card.setSpriteName("panel_card");
    card.setType(engine::ui::SpriteType::Sliced);
    card.SetDimensions(static_cast<int>(kItemWidth), static_cast<int>(kItemHeight));
    // The depths stack the entry: card 1, picture 2, price bar 3, price and selection frame 4,
    // purchase effect 5, check mark 6. The bar must stay above the picture because they overlap:
    // the picture reaches down to -65 and the bar up to -51.
    card.setDepth(1);
    auto& entry = root.AddComponent<ShopCarObject>();
    engine::Node& picture = AddNode(root, "Texture", {0.0f, 10.0f});
    auto& texture = picture.AddComponent<engine::ui::TextureWidget>();
    texture.SetDimensions(124, 150);
    texture.setDepth(2);
    entry.texture = &texture;
    entry.buyEffect = &AddEffectFrame(root, "BuyEffect", {kItemWidth, kItemHeight}, 5);
    // 146 x 182, so the frame stands 4 units outside the card on each side.
    entry.selectObject = &AddFrame(root, "Select", {kItemWidth + 8.0f, kItemHeight + 8.0f}, 4);
    entry.raceSelectObject =
        &AddSprite(root, "RaceSelect", "icon_check", {36.0f, 36.0f}, 6, {50.0f, 66.0f}).node();
    // Opaque and dark enough for the white, yellow and pure red prices alike (each above 3:1;
    // the card showing through a see-through bar took the red to 2.99:1).
    AddSprite(root, "PriceBg", "panel_dark", {kItemWidth - 10.0f, 34.0f}, 3, {0.0f, -68.0f}, true)
        .setColor(kCardInk);
    entry.priceIconSprite =
        &AddSprite(root, "PriceIcon", "icon_jewel", {26.0f, 26.0f}, 4, {-50.0f, -68.0f});
    // The text keeps right of the icon; "Play Days 0/3" shrinks to fit.
    entry.priceLabel = &AddLabel(root, "PriceLabel", "", {92.0f, 30.0f}, 4,
                                 {20, true, engine::ui::kWhite}, {15.0f, -68.0f});
    // The callback holds a Ref by value, not a plain pointer. If the entry is gone when the
    // callback runs, the test fails and the click does nothing.
    const engine::Ref<ShopCarObject> target(&entry);
    MakeButton(root, {kItemWidth, kItemHeight}, [target] {
        if (target)
            target->OnClickSelect();
    });
}

void BuildCarList(engine::Node& root, ShopView& view) {
    // The strip's centre is 212 above the screen's lower edge, so its 200-unit backing covers 112
    // to 312.
    engine::Node& strip = AddAnchoredNode(root, "CarList", Anchor::Side::Bottom, {0.0f, 212.0f});
    AddBacking(strip, {1180.0f, 200.0f}, {}, 0.78f);
    // The scroll area gets a depth one above the view's own, so the entries draw over the strip's
    // backing.
    engine::Node& scroll =
        AddHorizontalScroll(strip, "ScrollView", {1150.0f, 190.0f}, kShopDepth + 1);
    view.listView.m_ScrollViewNode = &scroll;
    view.listView.m_ItemPrefab = kShopCarItemPrefab;
    view.listView.m_ItemPadding = {8.0f, 0.0f};
}

void BuildGaragePanel(engine::Node& root, ShopView& view) {
    // Shortens the binding of a ShopView handler. It holds the view by reference but is used only
    // inside this function; the button keeps what ScreenCall returns.
    const auto call = [&view](void (ShopView::*handler)()) { return ScreenCall(view, handler); };
    engine::Node& panel =
        AddAnchoredNode(root, "GaragePanel", Anchor::Side::Right, {-190.0f, 70.0f});
    AddSprite(panel, "Bg", "panel_window", {320.0f, 250.0f}, 0, {}, true);
    view.carNameLabel =
        &AddLabel(panel, "CarName", "", {280.0f, 44.0f}, 2, {34, true, kCardInk}, {0.0f, 80.0f});
    // The price sits on a dark plate: the white of an affordable price (and the red of one out
    // of reach) would not show on the white window.
    auto& plate =
        AddSprite(panel, "PriceBg", "panel_dark", {260.0f, 52.0f}, 1, {0.0f, 24.0f}, true);
    plate.setColor(kCardInk);
    // The plate is a sibling of "CenterAlign", not its child: moving or hiding the price leaves
    // the plate alone, so the view gets it as a field of its own.
    view.pricePlate = &plate.node();
    engine::Node& price = AddNode(panel, "CenterAlign", {0.0f, 24.0f});
    view.priceCenterAlign = &price.AddComponent<CenterAlign>();
    view.priceIconSprite =
        &AddSprite(price, "IconSprite", "icon_jewel", {40.0f, 40.0f}, 2, {-60.0f, 0.0f});
    view.priceLabel =
        &AddLabel(price, "PriceLabel", "", {180.0f, 44.0f}, 2, {32, true}, {30.0f, 0.0f});
    engine::Node& buy =
        daily_parts::AddTextButton(panel, "BuyButton", "button_green", "BUY", {220.0f, 76.0f},
                                   {0.0f, -62.0f}, call(&ShopView::OnClickBuy));
    view.buyButton = &buy;
    // Sprite and collider are looked up on the button's own node, so AddTextButton has to keep
    // both there and not on a child.
    view.buyButtonSprite = buy.GetComponent<engine::ui::Sprite>();
    view.buyButtonCollider = buy.GetComponent<engine::ui::BoxCollider2D>();
    // Shares its place with the buy button: that one covers -100 to -24, this one -78 to -2,
    // ending at the lower edge of the price plate. Showing both would stack them.
    auto& soldOut =
        AddSprite(panel, "SoldOut", "button_gray", {240.0f, 76.0f}, 2, {0.0f, -40.0f}, true);
    AddInkRim(AddLabel(soldOut.node(), "Label", "SOLD OUT", {220.0f, 50.0f}, 3, {30, true}));
    view.soldOutObject = &soldOut.node();
    view.buyEffect = &AddEffectFrame(panel, "BuyEffect", {330.0f, 260.0f}, 4);
}

}  // namespace

void RegisterShopLayout(engine::Runtime& runtime) {
    // Registers the building function under the name, not a finished node.
    runtime.resources().RegisterPrefab(kShopCarItemPrefab, BuildShopCarItem);
}

void BuildShopView(engine::Node& viewRoot) {
    auto& view = AddMenuView<ShopView>(viewRoot, Views::Shop.c_str(), kShopDepth);
    engine::Node& root = view.node();

    engine::Node& title = AddAnchoredNode(root, "Title", Anchor::Side::TopLeft, {190.0f, -150.0f});
    AddBacking(title, {300.0f, 100.0f}, {}, 0.8f);
    AddLabel(title, "TitleLabel", "CAR SHOP", {260.0f, 44.0f}, 1, {34, true}, {0.0f, 18.0f});
    view.carCountLabel = &AddLabel(title, "CarCountLabel", "1 / 20", {260.0f, 36.0f}, 1,
                                   {26, true, kPaleGold}, {0.0f, -24.0f});

    // The empty position is a filler: AnchorTo below places the button, its centre 160 from the
    // screen's left edge, which leaves 35 units free beside its 250 width.
    engine::Node& extra = daily_parts::AddIconTextButton(
        root, "ExtraRewardButton", "button_purple", "icon_jewel", 44.0f, "FREE +50",
        {250.0f, 80.0f}, {}, ScreenCall(view, &ShopView::OnClickExtraReward));
    AnchorTo(extra, Anchor::Side::Left, {160.0f, 70.0f});
    view.extraRewardButton = &extra;

    BuildGaragePanel(root, view);
    BuildCarList(root, view);
    root.SetActive(false);
}

}  // namespace content
