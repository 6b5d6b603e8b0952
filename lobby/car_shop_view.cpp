/*
 * Runs the shop screen around the chosen car, its index and the car list, from which the strip,
 * the garage and the price panel are drawn. Show loads all three before drawing; OnSelectCar
 * changes the choice. Purchases and counted ads both end in RefreshAfterChange, which reloads the
 * list and finds the car again by its id. An ad reports back through callbacks: the reward sets
 * watchedFullAd, and closing then either counts the ad or just gives control back, with adPending_
 * blocking the buy button meanwhile.
 */
#include "lobby/car_shop_view.hpp"

#include <algorithm>

#include "engine/core/format.hpp"
#include "engine/core/node.hpp"
#include "engine/ui/collider2d.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/root.hpp"
#include "engine/ui/sprite.hpp"
#include "game/game_manager.hpp"
#include "lobby/car_display_name.hpp"
#include "lobby/car_shop_garage.hpp"
#include "lobby/car_shop_item.hpp"
#include "lobby/car_shop_purchase.hpp"
#include "lobby/screen_call.hpp"
#include "services/sdk_manager.hpp"
#include "ui/button_sound.hpp"
#include "ui/center_align.hpp"
#include "ui/currency_effect_manager.hpp"
#include "ui/footer_ui.hpp"
#include "ui/red_dot_notifier.hpp"
#include "ui/rewarded_ad_request.hpp"
#include "ui/ui_manager.hpp"

void ShopView::Initialize() {
    listView.OnGetItemCount = [this] { return static_cast<int>(shopCarList.size()); };
    const engine::Ref<ShopView> self(this);
    // The list keeps this callback, so it holds a reference to the view and tests it before use.
    listView.OnUpdateItem = [self](int index, engine::Node& item) {
        if (self)
            self->OnUpdateItem(index, item);
    };
    FitListToScreen();  // before the list lays its items out by the clip
    listView.Init();
}

// The strip is laid out for 16:9 (1,150 units); on a 4:3 screen (960 across) its ends lay past
// the screen's, and the first cars, where the list is focused for a new player, with them.
void ShopView::FitListToScreen() {
    constexpr float kMargin = 20.0f;  // units left of the screen's width, both ends together
    engine::Node* strip = listView.m_ScrollViewNode.get();
    auto* clip = strip ? strip->GetComponent<engine::ui::Panel>() : nullptr;
    const auto* root = strip ? strip->GetComponentInParent<engine::ui::Root>() : nullptr;
    if (!clip || !root)
        return;
    engine::Vector4 region = clip->baseClipRegion();
    // Read once, from the untouched layout. Taking it again later would start from a clip already
    // narrowed, and the strip could not widen again.
    if (listWidth_ <= 0.0f)
        listWidth_ = region.z;
    // On a screen 960 across, a strip of 1,150 becomes 940; from 1,170 units upwards it keeps its
    // full width.
    region.z = std::min(listWidth_, root->visibleRect().width - kMargin);
    clip->setBaseClipRegion(region);
}

void ShopView::Show() {
    // Left over from an earlier visit, these flags could count an ad not watched this time or keep
    // the buy button blocked.
    watchedFullAd = false;
    adPending_ = false;
    SdkManager::Instance()->LogEvent("enter_shop");
    GameManager& game = *GameManager::instance();
    selectedCar = game.GetSelectedUserCar();
    shopCarList = game.GetShopCarList();
    // With no car selected the list starts at its first entry and selectedCar stays null, which
    // the update methods below accept by returning early.
    shopCarIndex = selectedCar ? IndexOf(selectedCar->carId()) : 0;
    ShopGarage::Open().Enter();
    UpdateCarCount();
    UpdateGarageCar();
    UpdateSelectedCarUI();
    ViewBase::Show();
    listView.SetFocus(shopCarIndex, true);
    // The prices have just been drawn for this balance, so the next Update has nothing to redo
    // unless it changes.
    shownCoins_ = game.user->coin;
    shownDiamonds_ = game.user->diamond;
}

void ShopView::Update() {
    ViewBase::Update();
    const User& user = *GameManager::instance()->user;
    // Runs every frame, so the list is refreshed only when one of the two balances differs from
    // the one last drawn.
    if (user.coin == shownCoins_ && user.diamond == shownDiamonds_)
        return;
    shownCoins_ = user.coin;
    shownDiamonds_ = user.diamond;
    listView.Refresh();
    UpdateSelectedCarUI();
}

void ShopView::Hide() {
    ShopGarage::Open().Leave();
    ViewBase::Hide();
}

// An id that is not in the list gives 0, the same as the first car, so the result is a valid index
// only while the list is not empty.
int ShopView::IndexOf(const std::string& carId) const {
    for (std::size_t i = 0; i < shopCarList.size(); ++i) {
        if (shopCarList[i]->carId() == carId)
            return static_cast<int>(i);
    }
    return 0;
}

void ShopView::OnUpdateItem(int index, engine::Node& item) {
    auto* entry = item.GetComponent<ShopCarObject>();
    if (!entry || index < 0 || index >= static_cast<int>(shopCarList.size()))
        return;
    const engine::Ref<ShopView> self(this);
    // The chosen entry is recognised by index and not by id, so shopCarIndex must be up to date
    // before the list is refreshed.
    entry->UpdateCar(shopCarList[static_cast<std::size_t>(index)], index == shopCarIndex,
                     [self](ShopCarObject& chosen) {
                         if (self)
                             self->OnSelectCar(chosen);
                     });
}

void ShopView::OnSelectCar(ShopCarObject& entry) {
    if (!entry.carData)
        return;
    GameManager& game = *GameManager::instance();
    selectedCar = entry.carData;
    shopCarIndex = IndexOf(selectedCar->carId());
    game.SetSelectedUserCar(selectedCar->carId());
    // Read back after the request and not assumed to be the chosen car, so the race mark follows
    // what the game really holds.
    const auto race = game.GetSelectedUserCar();
    // Moves the marks on the active entries without refreshing the list; entries that scroll in
    // later get theirs from OnUpdateItem.
    for (const ListViewItem& item : listView.GetList()) {
        engine::Node* node = item.m_Node.get();
        auto* shown = node && node->activeSelf() ? node->GetComponent<ShopCarObject>() : nullptr;
        if (shown && shown->carData)
            shown->UpdateSelectState(shown->carData->carId() == selectedCar->carId(),
                                     race && shown->carData->carId() == race->carId());
    }
    UpdateGarageCar();
    UpdateSelectedCarUI();
}

void ShopView::OnClickBuy() {
    PlayButtonSound();
    if (!selectedCar || adPending_)
        return;
    switch (selectedCar->unlockCondition) {
        case CarUnlockCondition::SHOP_COIN:
        case CarUnlockCondition::SHOP_DIAMOND:
            // Only a completed purchase reloads everything. Otherwise the profile is unchanged,
            // and redrawing the price panel is enough.
            if (BuyShopCar(*GameManager::instance(), *selectedCar) == ShopPurchase::Bought)
                RefreshAfterChange(true);
            else
                UpdateSelectedCarUI();
            return;
        case CarUnlockCondition::SHOW_AD:
            if (selectedCar->unlock())
                return;
            // Set before the request starts because its callbacks clear it; set afterwards, it
            // could stay true after a request that ended at once.
            adPending_ = true;
            // An ad that fails to show goes straight to the method that counts it, so such a press
            // moves the car forward just as a watched ad does.
            RewardedAdRequest{
                .onUserEarnedReward = ScreenCall(*this, &ShopView::OnUserEarnedReward),
                .onAdClosed = ScreenCall(*this, &ShopView::OnAdClosed),
                .onAdFailedShow = ScreenCall(*this, &ShopView::IncreaseAdCountAndBuyCar),
            }
                .Start(*this, SdkManager::AdUnitIdType::BUY_CAR);
            return;
        default:
            return;
    }
}

void ShopView::OnAdClosed() {
    StartSequence(DelayedOnAdClosed());
}

engine::Sequence ShopView::DelayedOnAdClosed() {
    // The reward and the closing are separate callbacks. The short wait lets a reward that arrives
    // just after the closing still set watchedFullAd before it is read.
    co_await engine::Wait(0.2f);
    if (watchedFullAd) {
        IncreaseAdCountAndBuyCar();
    } else {
        adPending_ = false;
        UIManager::instance()->TouchCover(false);
    }
}

void ShopView::IncreaseAdCountAndBuyCar() {
    // Used up here, so one reward is counted once.
    watchedFullAd = false;
    adPending_ = false;
    UIManager::instance()->TouchCover(false);
    if (!selectedCar)
        return;
    // True makes the refresh select the car as after a purchase; false keeps it as the chosen one
    // and shows its new count.
    RefreshAfterChange(GameManager::instance()->WatchAdForShopCar(*selectedCar));
}

void ShopView::RefreshAfterChange(bool selectBought) {
    GameManager& game = *GameManager::instance();
    // Copied first, because selectedCar is replaced below and the reloaded list is searched by
    // this id.
    const std::string carId = selectedCar->carId();
    shopCarList = game.GetShopCarList();
    if (selectBought) {
        game.SetSelectedUserCar(carId);
        selectedCar = game.GetSelectedUserCar();
    } else {
        selectedCar = shopCarList[static_cast<std::size_t>(IndexOf(carId))];
    }
    // Worked out against the new list and before the refresh, since OnUpdateItem compares each
    // entry with it.
    shopCarIndex = IndexOf(selectedCar->carId());
    listView.Refresh();
    UpdateCarCount();
    UpdateGarageCar();
    UpdateSelectedCarUI();
    ShowBuyEffect();
    if (UIManager::instance()->footerUI)
        UIManager::instance()->footerUI->UpdateHighLight();
    RedDotNotifier::instance()->RefreshRedDot();
}

void ShopView::OnClickExtraReward() {
    // Blocks touches while the video runs. Both outcomes must lift the cover again:
    // OnExtraRewardVideo at its end, or the second callback.
    UIManager::instance()->TouchCover(true);
    SdkManager::Instance()->ShowOfferWallRewardAd(ScreenCall(*this, &ShopView::OnExtraRewardVideo),
                                                  [] { UIManager::instance()->TouchCover(false); });
    PlayButtonSound();
}

void ShopView::OnExtraRewardVideo() {
    const auto reward = Currency::Create(CurrencyType::DIAMOND, kExtraRewardDiamonds);
    GameManager::instance()->IncreaseCurrency(*reward, true);
    UIManager& ui = *UIManager::instance();
    if (ui.currencyEffectManager && extraRewardButton)
        ui.currencyEffectManager->ShowCurrencyEffect(extraRewardButton->position(), *reward);
    // The new diamonds can change what is affordable: with 80 in hand, 50 more make 130, and a
    // price of 100 turns from red to white.
    listView.Refresh();
    UpdateSelectedCarUI();
    if (ui.footerUI)
        ui.footerUI->UpdateHighLight();
    ui.TouchCover(false);
}

void ShopView::UpdateCarCount() {
    if (!carCountLabel)
        return;
    // Owned cars come from the profile and the total from the list, so 3 cars of 20 read "3 / 20".
    carCountLabel->setText(engine::Format(
        "{0} / {1}", GameManager::instance()->user->userCarList.size(), shopCarList.size()));
}

void ShopView::UpdateGarageCar() {
    if (!selectedCar)
        return;
    const auto decal = selectedCar->selectedDecal();
    // The last argument is true whether or not the car is owned, so the garage shows it in full
    // colour while its entry in the strip stays grey.
    ShopGarage::Open().ShowCar(selectedCar->carId(), selectedCar->name,
                               decal ? std::string_view(decal->decalName) : std::string_view(),
                               selectedCar->decalLevel(), true);
    if (carNameLabel)
        carNameLabel->setText(CarDisplayName(selectedCar->name));
}

void ShopView::UpdateSelectedCarUI() {
    if (!selectedCar)
        return;
    const bool owned = selectedCar->unlock();
    // Optional widgets enter the list as null and are skipped, so a layout may lack some of them.
    for (engine::Node* node :
         {buyButton.get(), pricePlate.get(), priceIconSprite ? &priceIconSprite->node() : nullptr,
          priceLabel ? &priceLabel->node() : nullptr}) {
        if (node)
            node->SetActive(!owned);
    }
    if (soldOutObject)
        soldOutObject->SetActive(owned);
    if (!owned && priceIconSprite && priceLabel) {
        // A price that cannot be met dims the button to half and switches off its collider, so a
        // press does not reach it. An affordable car chosen next restores both.
        const bool pressable = ShowShopPrice(*selectedCar, *priceIconSprite, *priceLabel, true);
        if (buyButtonSprite)
            buyButtonSprite->setAlpha(pressable ? 1.0f : 0.5f);
        if (buyButtonCollider)
            buyButtonCollider->setEnabled(pressable);
    }
    // Comes last, because the price text and the visible parts set above decide the width to
    // centre.
    if (priceCenterAlign)
        priceCenterAlign->Recenter();
}

void ShopView::ShowBuyEffect() {
    for (const ListViewItem& item : listView.GetList()) {
        engine::Node* node = item.m_Node.get();
        auto* shown = node && node->activeSelf() ? node->GetComponent<ShopCarObject>() : nullptr;
        // An entry scrolled out of the strip has no active item and plays nothing; the large
        // effect below plays regardless.
        if (shown && shown->carData && selectedCar &&
            shown->carData->carId() == selectedCar->carId())
            shown->PlayBuyEffect();
    }
    if (buyEffect)
        PlayPop(*buyEffect);
}
