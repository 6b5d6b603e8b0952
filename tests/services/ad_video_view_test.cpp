#include "services/ad_video_view.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/platform/outside_services.hpp"
#include "engine/ui/atlas.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/font_library.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_system.hpp"
#include "services/sdk_manager.hpp"
#include "tests/services/services_test_support.hpp"

namespace {

class AdVideoViewTest : public ::testing::Test, protected SavedGame {
  protected:
    // The members below are initialised before this body runs, so the interface and the services
    // can be used here.
    AdVideoViewTest() {
        auto atlas = std::make_shared<engine::ui::Atlas>(128, 1.0f, "test");
        engine::Texture white(8, 8);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                white.SetPixel(x, y, 0xFFFFFFFF);
        atlas->Add("white", white);
        atlas->Add("button_blue", white);
        ui.SetDefaultAtlas(atlas);
        const auto fonts = engine::ui::LoadInterfaceFonts(engine::ui::FindDataDirectory(), atlas);
        ui.SetFonts(fonts.regular, fonts.bold);
        // The video stays open until its close button is pressed, which lets the tests choose the
        // moment.
        services.rewardedAds.settings().closesItself = false;
    }
    engine::Node* Overlay() { return SdkManager::Instance()->node().Find("AdVideo"); }
    std::string Countdown() {
        // The overlay must be showing: neither lookup is checked for null.
        return Overlay()->Find("Countdown")->GetComponent<engine::ui::Label>()->text();
    }
    /// Requests a rewarded ad and shows it once loaded.
    std::shared_ptr<engine::RewardedAd> ShowAd() {
        auto ad = SdkManager::Instance()->GetLoadedRewardedAd(
            SdkManager::AdUnitIdType::UPGRADE, {}, [this] { heard.push_back("earned"); },
            [this] { heard.push_back("closed"); }, [this] { heard.push_back("failed"); });
        // 30 frames are 0.6 s, enough for the ad to load before Show().
        runtime.RunFrames(30, 0.02);
        ad->Show();
        runtime.RunFrames(2, 0.02);
        return ad;
    }

    engine::ui::UiSystem& ui = engine::ui::InstallUi(runtime);
    engine::OutsideServices services = engine::InstallOutsideServices(runtime, database);
    std::vector<std::string> heard;
};

TEST_F(AdVideoViewTest, CloseButtonEndsTheVideoEarlyWithoutAReward) {
    auto ad = ShowAd();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    runtime.RunFrames(100, 0.02);
    // 102 frames since Show() are 2.04 s, which leaves 2.96 s, shown as 3.
    EXPECT_EQ(Countdown(), "Reward in 3 s");
    Overlay()->Find("CloseButton")->GetComponent<engine::ui::Button>()->OnClick();
    runtime.RunFrames(2, 0.02);
    EXPECT_EQ(Overlay(), nullptr);
    // Closing before the 5 s are over reports the close but no reward.
    EXPECT_EQ(heard, std::vector<std::string>{"closed"});
}

TEST_F(AdVideoViewTest, WatchedVideoSaysTheRewardIsEarnedUntilClosed) {
    auto ad = ShowAd();
    // With the 2 frames of ShowAd() this makes 5.24 s, just past the 5 s countdown.
    runtime.RunFrames(260, 0.02);
    EXPECT_EQ(Countdown(), "Reward earned");
    EXPECT_EQ(heard, std::vector<std::string>{"earned"});
    Overlay()->Find("CloseButton")->GetComponent<engine::ui::Button>()->OnClick();
    runtime.RunFrames(2, 0.02);
    EXPECT_EQ(heard, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_EQ(Overlay(), nullptr);
}

TEST_F(AdVideoViewTest, OfferWallVideoHasACountdownAndNoCloseButton) {
    SdkManager::Instance()->ShowOfferWallRewardAd({}, {});
    // 0.8 s covers loading and still falls within the first second of the countdown.
    runtime.RunFrames(40, 0.02);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->Find("CloseButton"), nullptr);
    EXPECT_EQ(Countdown(), "5 s");
    // Nobody closes this one: after 6.8 s in all it has to be gone by itself.
    runtime.RunFrames(300, 0.02);
    EXPECT_EQ(Overlay(), nullptr);
}

}  // namespace
