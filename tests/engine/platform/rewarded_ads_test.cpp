#include "engine/platform/rewarded_ads.hpp"
#include "tests/support/run_seconds.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

class RewardedAdsTest : public ::testing::Test {
  protected:
    /// An ad whose events are written to `heard`, loading.
    std::shared_ptr<RewardedAd> Request() {
        auto ad = ads.CreateAd("unit-1");
        // Builds one callback per event name. The callbacks capture the fixture and not the ad, so
        // they do not keep the ad alive in the test that lets it go.
        const auto note = [this](const char* event) {
            return [this, event] { heard.emplace_back(event); };
        };
        // Set before Load so that no event can be missed; the names follow the order of the fields
        // in `events`.
        ad->events = {note("loaded"), note("earned"), note("closed"), note("failedToLoad"),
                      note("failedToShow")};
        ad->Load();
        return ad;
    }
    void Seconds(float seconds) { RunSeconds(runtime, seconds, 10); }

    Runtime runtime;
    // Must come after `runtime`: members are initialised in the order they are declared, and this
    // one calls into it.
    LocalRewardedAds& ads = runtime.AddService<RewardedAdService, LocalRewardedAds>();
    std::vector<std::string> heard;

    void SetUp() override { runtime.AddSystem(ads, 10); }
};

TEST_F(RewardedAdsTest, WatchedToTheEndEarnsThenClosesEachOnce) {
    auto ad = Request();
    Seconds(0.4f);
    EXPECT_FALSE(ad->IsLoaded());
    Seconds(0.1f);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    ASSERT_TRUE(ads.showing());
    EXPECT_EQ(ads.showing()->adUnitId, "unit-1");
    Seconds(4.9f);
    EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
    // 4.9 s shown and 0.1 s left: an ad runs for 5 s, and the reward is not given before that.
    EXPECT_NEAR(ads.showing()->secondsLeft, 0.1f, 1e-3f);
    Seconds(0.1f);
    // Showing or closing an ad that has already finished must add no event, not even a failure to
    // show.
    ad->Show();
    ads.CloseShowingAd();
    Seconds(1.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "earned", "closed"}))
        << "a closed ad says nothing more";
    EXPECT_FALSE(ads.showing());
}

TEST_F(RewardedAdsTest, ClosingBeforeTheEndEarnsNothing) {
    ads.settings().closesItself = false;
    auto ad = Request();
    Seconds(0.5f);
    ad->Show();
    Seconds(2.0f);
    EXPECT_TRUE(heard.back() == "loaded");
    ads.CloseShowingAd();
    EXPECT_EQ(heard.size(), 1u) << "events come with the next frame, not inside the call";
    // Well past the 5 s of a full ad, so a reward still pending after the early close would be
    // heard.
    Seconds(10.0f);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded", "closed"}));
}

TEST_F(RewardedAdsTest, FillSettingDecidesTheFailures) {
    struct Case {
        AdFill fill;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{AdFill::NoFill, {"failedToLoad"}},
                          Case{AdFill::FailShow, {"loaded", "failedToShow"}}}) {
        // Both cases share one fixture, so the words of the previous case have to go first.
        heard.clear();
        ads.settings().fill = c.fill;
        auto ad = Request();
        Seconds(0.5f);
        ad->Show();
        // The second call must stay silent: an ad reports its failure once, whether loading or
        // showing failed.
        ad->Show();
        Seconds(6.0f);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(ads.showing());
    }
}

TEST_F(RewardedAdsTest, ShowingBeforeItLoadedFailsAndInitialiseAnswersOnce) {
    int initialised = 0;
    ads.Initialize([&] { ++initialised; });
    auto ad = Request();
    ad->Show();
    Seconds(1.0f);
    // The early Show fails without cancelling the load, which still completes afterwards.
    EXPECT_EQ(heard, (std::vector<std::string>{"failedToShow", "loaded"}));
    EXPECT_EQ(initialised, 1);
}

TEST_F(RewardedAdsTest, AnAdThatNeverAnswersStaysLoadingSilentlyAndIsDroppedWhenLetGo) {
    ads.settings().fill = AdFill::NoAnswer;
    auto ad = Request();
    // Watches the ad without owning it, so it expires once both the test and the service have let
    // go.
    std::weak_ptr<RewardedAd> watch = ad;
    Seconds(60.0f);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_TRUE(heard.empty());
    ad.reset();
    Seconds(0.1f);
    EXPECT_TRUE(watch.expired()) << "the service keeps no ad nobody waits for";
}

TEST(AdFillTest, ParsesTheCommandLineWords) {
    EXPECT_EQ(ParseAdFill("fill"), AdFill::Fill);
    EXPECT_EQ(ParseAdFill("no-fill"), AdFill::NoFill);
    EXPECT_EQ(ParseAdFill("fail-show"), AdFill::FailShow);
    EXPECT_EQ(ParseAdFill("no-answer"), AdFill::NoAnswer);
    // The words are matched with their case, and an unknown word gives no value rather than a
    // default.
    EXPECT_EQ(ParseAdFill("Fill"), std::nullopt);
}

}  // namespace
}  // namespace engine
