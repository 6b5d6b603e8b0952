// The car shop and the tuning screen drawn by the real GL renderer into a hidden 1280 x 720
// window (offscreen on Mesa); skipped when no GL 3.3 context can be made. With
// APEX_LOBBY_PICTURES=DIR each picture is also written there.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "content/cars/show_car.hpp"
#include "engine/physics/physics_world.hpp"
#include "game/game_manager.hpp"
#include "lobby/car_shop_item.hpp"
#include "lobby/car_shop_view.hpp"
#include "lobby/tuning_view.hpp"
#include "tests/support/ingame_scene.hpp"
#include "tests/support/picture_checks.hpp"
#include "tests/support/picture_test.hpp"
#include "ui/footer_ui.hpp"
#include "ui/ui_manager.hpp"

namespace {

class ShopRenderTest : public engine::PictureTest<> {
  protected:
    ShopRenderTest() : PictureTest("APEX_LOBBY_PICTURES") {}
    void ShowScreen() override {
        content::InstallCars(*runtime);
        engine::InstallPhysics(*runtime);
        content::LoadIngameScene(*runtime);
        Seconds(0.1f);
        content::CloseOpenPopup();  // the first start's attendance reward
        Seconds(0.1f);
    }
    /// Pixels in a box (top-left origin) that are coloured, not grey.
    [[nodiscard]] int ColouredPixels(int x, int y, int width, int height) const {
        return engine::CountPixels(*frame, {x, y, width, height}, [](engine::Rgb p) {
            return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) > 60;
        });
    }
    static GameManager& game() { return *GameManager::instance(); }
    /// Through the footer's tab, as the player gets there.
    static ShopView& Shop() {
        UIManager::instance()->footerUI->OnClickShop();
        return *dynamic_cast<ShopView*>(UIManager::instance()->GetCurrentView());
    }
};

TEST_F(ShopRenderTest, ShopShowsOwnedAndLockedCarsAndAPurchase) {
    game().user->diamond = 2000;
    UIManager::instance()->UpdateCurrency();
    ShopView& shop = Shop();
    Seconds(0.25f);
    Capture("shop_owned_car");
    EXPECT_TRUE(shop.soldOutObject->activeSelf());

    // The second entry is a diamond car not yet owned: chosen, it shows in full colour in the
    // garage with its price, while its list entry stays grey.
    engine::Node* item = shop.listView.GetItem(3);
    ASSERT_NE(item, nullptr);
    item->GetComponent<ShopCarObject>()->OnClickSelect();
    Seconds(0.25f);
    Capture("shop_locked_car");
    EXPECT_TRUE(shop.buyButton->activeSelf());
    const int diamonds = game().user->diamond;
    shop.OnClickBuy();
    shop.OnClickBuy();  // a double tap buys once
    Seconds(0.3f);
    Capture("shop_purchase");
    EXPECT_EQ(game().user->userCarList.size(), 2u);
    EXPECT_EQ(diamonds - game().user->diamond, shop.selectedCar->unlockRequireCount);
    EXPECT_TRUE(shop.soldOutObject->activeSelf());
}

TEST_F(ShopRenderTest, TuningBeforeAndAfterAnUpgradeAndTwoDecals) {
    game().user->coin = 50000;
    UIManager::instance()->UpdateCurrency();
    UIManager::instance()->footerUI->OnClickTuning();
    auto& view = *dynamic_cast<TuningView*>(UIManager::instance()->GetCurrentView());
    Seconds(0.25f);
    Capture("tuning_before_upgrade");
    const int coloured = ColouredPixels(520, 200, 240, 240);
    EXPECT_GT(coloured, 2000) << "the garage car shows in colour";
    for (int i = 0; i < 10; ++i)
        view.OnClickUpgrade(UpgradeType::SPEED);
    Seconds(0.4f);
    Capture("tuning_after_upgrade");
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::SPEED), 10);

    // The same car in its second paint (previewed, locked) next to its first.
    view.OnClickDecal(1);
    Seconds(0.5f);  // past the paint-change frame's pop
    Capture("tuning_second_decal");
    EXPECT_EQ(game().GetSelectedUserCar()->selectedDecalIndex, 0) << "a locked decal is not kept";
}

}  // namespace
