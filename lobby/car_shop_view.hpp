#pragma once

#include <memory>

#include "engine/core/sequence.hpp"
#include "game/car_data.hpp"
#include "ui/ui_list_view.hpp"
#include "ui/view_base.hpp"

namespace engine::ui {
class BoxCollider2D;
class Label;
class Sprite;
}  // namespace engine::ui
class CenterAlign;
class ShopCarObject;

/// The car shop ("ShopView"): all twenty cars in a recycling list, each turning in its own
/// picture, the chosen one large in the garage with its price and buy button (or "SOLD OUT"
/// once owned). Cars are bought with diamonds, unlocked by rewarded ads one ad per press, and
/// choosing an owned car makes it the race car. The offer wall pays 50 diamonds a video.
///
/// Every purchase is one save (the price and the car together), and a second press on a car
/// that was just bought buys nothing.
class ShopView final : public ViewBase {
  public:
    static constexpr int kExtraRewardDiamonds = 50;

    engine::Ref<engine::ui::Label> carCountLabel;
    UIListView listView;
    engine::Ref<engine::Node> buyButton;
    engine::Ref<engine::ui::Sprite> buyButtonSprite;
    engine::Ref<engine::ui::BoxCollider2D> buyButtonCollider;
    engine::Ref<engine::Node> soldOutObject;
    engine::Ref<engine::Node> extraRewardButton;
    engine::Ref<CenterAlign> priceCenterAlign;
    engine::Ref<engine::Node> pricePlate;  ///< the dark plate under the price, shown with it
    engine::Ref<engine::ui::Sprite> priceIconSprite;
    engine::Ref<engine::ui::Label> priceLabel;
    engine::Ref<engine::ui::Label> carNameLabel;
    engine::Ref<engine::Node> buyEffect;

    CarDataList shopCarList;
    std::shared_ptr<CarData> selectedCar;
    int shopCarIndex = 0;
    bool watchedFullAd = false;

    using ViewBase::Show;
    void Initialize() override;
    void Show() override;
    void Hide() override;
    /// Follows the balance: a change made from a popup over the shop (a collected reward, the
    /// debug money) re-colours the prices at once.
    void Update() override;

    void OnUpdateItem(int index, engine::Node& item);
    void OnSelectCar(ShopCarObject& entry);
    void OnClickBuy();
    void OnClickExtraReward();

    void OnUserEarnedReward() { watchedFullAd = true; }
    void OnAdClosed();
    void IncreaseAdCountAndBuyCar();

    void UpdateCarCount();
    void UpdateGarageCar();
    void UpdateSelectedCarUI();
    void ShowBuyEffect();

  private:
    engine::Sequence DelayedOnAdClosed();
    void OnExtraRewardVideo();
    /// After a purchase or a counted ad: the list, the garage and the header follow the profile.
    void RefreshAfterChange(bool selectBought);
    [[nodiscard]] int IndexOf(const std::string& carId) const;
    /// Narrows the car strip's clip to the screen when the screen is narrower than the strip.
    void FitListToScreen();

    bool adPending_ = false;
    float listWidth_ = 0.0f;  // the strip's clip as laid out (16:9), UI units; 0 until read
    int shownCoins_ = 0;      // the balance the prices were last coloured for
    int shownDiamonds_ = 0;
};
