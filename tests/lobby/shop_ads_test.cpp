// Rewarded ads of the shop and the tuning screen in every ad mode, in a headless game: each
// press counts one ad (an ad that fails or never answers counts too), a second press while the
// ad runs counts nothing more, and the touch cover always comes down.

#include <gtest/gtest.h>

#include <memory>

#include "app/game_host.hpp"
#include "game/game_manager.hpp"
#include "game/static_game_data.hpp"
#include "lobby/car_shop_item.hpp"
#include "lobby/car_shop_view.hpp"
#include "lobby/tuning_view.hpp"
#include "tests/support/headless_game.hpp"
#include "tests/support/temp_directory.hpp"
#include "ui/footer_ui.hpp"
#include "ui/rewarded_ad_request.hpp"
#include "ui/ui_manager.hpp"

namespace {

class ShopAdsTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        apex::Options options = apex::HeadlessOptions(dataDir.path());
        options.ads = GetParam();
        host = std::make_unique<apex::GameHost>(options);
        ASSERT_TRUE(host->ready()) << host->error();
        apex::RunIntoLobby(*host);
    }
    void TearDown() override { host.reset(); }

    static UIManager& ui() { return *UIManager::instance(); }
    static GameManager& game() { return *GameManager::instance(); }
    [[nodiscard]] static bool Covered() {
        engine::Node* cover = ui().touchCover ? ui().touchCover->Find("ObjectRoot") : nullptr;
        return cover && cover->activeSelf();
    }
    /// Long enough for the slowest answer: the load limit, the close and its 0.2 s.
    void WaitForTheAd() {
        host->Run(static_cast<int>((RewardedAdRequest::kLoadSeconds + 2.0f) * 60.0f));
    }

    engine::TempDirectory dataDir;
    std::unique_ptr<apex::GameHost> host;
};

TEST_P(ShopAdsTest, EachPressCountsOneAdAndTheCoverComesDown) {
    ui().footerUI->OnClickShop();
    auto* shop = dynamic_cast<ShopView*>(ui().GetCurrentView());
    ASSERT_NE(shop, nullptr);
    int adCar = 0;
    while (shop->shopCarList[static_cast<std::size_t>(adCar)]->unlockCondition !=
           CarUnlockCondition::SHOW_AD)
        ++adCar;
    shop->listView.SetFocus(adCar, true);
    host->Run(30);
    engine::Node* item = shop->listView.GetItem(adCar);
    ASSERT_NE(item, nullptr);
    item->GetComponent<ShopCarObject>()->OnClickSelect();
    const std::shared_ptr<CarData> car = shop->selectedCar;
    shop->OnClickBuy();
    shop->OnClickBuy();  // a double tap while the ad runs
    WaitForTheAd();
    EXPECT_EQ(car->achieveConditionCount(), 1);
    EXPECT_FALSE(Covered());

    ui().footerUI->OnClickTuning();
    auto* tuning = dynamic_cast<TuningView*>(ui().GetCurrentView());
    ASSERT_NE(tuning, nullptr);
    tuning->OnClickAdUpgrade(UpgradeType::TORQUE);
    tuning->OnClickAdUpgrade(UpgradeType::TORQUE);
    WaitForTheAd();
    EXPECT_EQ(game().GetUpgradeLevel(UpgradeType::TORQUE), 1);
    EXPECT_FALSE(game().user->adUpgradePossible);
    EXPECT_FALSE(Covered());
}

INSTANTIATE_TEST_SUITE_P(AdModes, ShopAdsTest,
                         ::testing::Values("fill", "no-fill", "fail-show", "no-answer"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
