/*
 * Starts a gauge on a BoostControl under the fake race, sets or runs its fill, taps, and reads the
 * outcome from the race's records, the driver's boost fields and the control's own nodes. A gauge
 * has to be running for a tap to count, and one gauge yields one boost at the most. Sounds pile up
 * in the fixture until taken, so each sound check covers the time since the last TakeSounds.
 */
#include "race/controls/boost_control.hpp"

#include "engine/core/time.hpp"
#include "game/static_game_data.hpp"
#include "race/controls/corner_enum_helper.hpp"
#include "tests/race/controls/controls_fixture.hpp"

namespace controls_test {
namespace {

class BoostControlTest : public ControlsTest {
  protected:
    BoostControlTest() {
        engine::Node& node = AddNode("BoostControl");
        boost = &node.AddComponent<BoostControl>();
        boost->ingameView = *race;
        boost->needleObject = &node.AddChild("Needle");
        boost->bigButton = &node.AddChild("BigButton");
        boost->smallButton = &node.AddChild("SmallButton");
        boost->effectObject = &node.AddChild("Effect");
        boost->zoneColorSprite = &node.AddChild("Zone").AddComponent<engine::ui::Sprite>();
        // The needle's x is the fill times this value: 0.5 * 400 = 200 at half time.
        boost->maxNeedleMoveX = 400.0f;
        boost->HideAndReset();
        Frames(1);
    }

    BoostControl* boost = nullptr;
};

// The rows pair up around the edges: 0.6199 is still Good, 0.62 already Perfect, and 0.78 falls
// back to Good. The lowest edge differs, as 0.2 itself is None.
TEST_F(BoostControlTest, ZoneEdgesIncludeTheLowerAndExcludeTheUpperBound) {
    const struct {
        float at;
        BoostResult result;
    } cases[] = {
        {0.2f, BoostResult::None},       {0.21f, BoostResult::Bad},
        {0.4699f, BoostResult::Bad},     {0.47f, BoostResult::Good},
        {0.6199f, BoostResult::Good},    {0.62f, BoostResult::Perfect},
        {0.7799f, BoostResult::Perfect}, {0.78f, BoostResult::Good},
        {0.9299f, BoostResult::Good},    {0.93f, BoostResult::Bad},
        {1.0f, BoostResult::Bad},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BoostControl::Classify(c.at), c.result) << c.at;
}

TEST_F(BoostControlTest, TapsGiveTheirForceCounterNitroAndSounds) {
    using Sounds = std::vector<std::string>;
    // The gauge starts with a base force of 100, so the expected force is also the percentage a
    // result earns: Perfect 100, Good 75, Bad 50.
    const struct {
        float at;
        float force;
        float nitro;  // before the race's factor
        int good, perfect;
        Sounds sounds;
        const engine::Vector4* tint;
    } cases[] = {
        {0.62f,
         100.0f,
         20.0f,
         0,
         1,
         {"se_boost_strong", "se_boost_perfect"},
         &StaticGameData::customColor_Green},
        {0.5f,
         75.0f,
         15.0f,
         1,
         0,
         {"se_boost_mid", "se_boost_good"},
         &StaticGameData::customColor_Yellow},
        {0.21f,
         50.0f,
         0.0f,
         0,
         0,
         {"se_boost_low", "se_boost_bad"},
         &StaticGameData::customColor_Gray},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at);
        // Race and control live on through the loop; without this the records of one case would
        // add to the next.
        race->history = {};
        race->nitroCharges.clear();
        race->boostEffects.clear();
        boost->StartBoostGauge(1.0f, 100.0f);
        EXPECT_EQ(TakeSounds(), Sounds{"se_control_ui_pop"});
        EXPECT_EQ(race->history.boostAppearanceCount, 1);
        // Set by hand with no frame in between, so the tap reads exactly this fill.
        boost->gaugefillAmount = c.at;
        boost->OnClickBoost();
        EXPECT_EQ(TakeSounds(), c.sounds);
        EXPECT_EQ(driver->boostForceAmountFromBoostControl, c.force);
        EXPECT_EQ(driver->remainBoostingTime, 1.0f);
        EXPECT_EQ(driver->currentBoostingTimeBase, 1.0f);
        EXPECT_FALSE(driver->manualBoosting);
        ASSERT_EQ(race->boostEffects.size(), 1u);
        EXPECT_EQ(race->boostEffects[0], std::make_pair(c.force, 1.0f));
        EXPECT_EQ(race->history.goodBoostCount, c.good);
        EXPECT_EQ(race->history.perfectBoostCount, c.perfect);
        // A bad tap must not ask for a charge at all; a call with 0 would leave one entry and fail
        // here.
        EXPECT_EQ(race->nitroCharges,
                  c.nitro > 0 ? std::vector<float>{c.nitro} : std::vector<float>{});
        EXPECT_EQ(boost->zoneColorSprite->color(), ToUiColor(*c.tint));
        EXPECT_EQ(boost->effectObject->activeSelf(), c.nitro > 0);
        boost->OnClickBoost();
        EXPECT_EQ(race->boostEffects.size(), 1u) << "one tap per gauge";
        // 29 frames are 0.483 s and 31 are 0.517 s, so the two checks bracket the half second.
        Frames(29, 1.0 / 60.0);
        EXPECT_TRUE(boost->showing()) << "the result shows for 0.5 s";
        Frames(2, 1.0 / 60.0);
        EXPECT_FALSE(boost->showing());
    }
}

TEST_F(BoostControlTest, NeedleRunsInTheReadyTimeAndAMissGivesNothing) {
    boost->StartBoostGauge(2.0f, 60.0f);
    boost->OnClickBoost();  // at once: not past 0.2, ignored and the gauge runs on
    EXPECT_TRUE(boost->boostPossible);
    boost->StartBoostGauge(1.0f, 10.0f);  // a second trigger while one runs
    EXPECT_EQ(race->history.boostAppearanceCount, 1);
    EXPECT_EQ(boost->boostForceAmountBase, 60.0f);
    (void)TakeSounds();
    // One of the two seconds has run, hence 0.5. The tolerance of 0.02 is a little over two
    // frames, and 8 units of needle travel are the same share of 400.
    Frames(60, 1.0 / 60.0);
    EXPECT_NEAR(boost->gaugefillAmount, 0.5f, 0.02f);
    EXPECT_NEAR(boost->needleObject->localPosition().x, 200.0f, 8.0f);
    EXPECT_TRUE(boost->bigButton->activeSelf());
    EXPECT_FALSE(boost->smallButton->activeSelf());
    engine::Time::setTimeScale(0.0f);
    Frames(30, 1.0 / 60.0);
    EXPECT_NEAR(boost->gaugefillAmount, 0.5f, 0.02f) << "stands still while paused";
    // Needed before the next frames, or the gauge would never run out.
    engine::Time::setTimeScale(1.0f);
    // 1.17 s for the second that is left, so the gauge ends without a tap.
    Frames(70, 1.0 / 60.0);
    EXPECT_FALSE(boost->showing());
    EXPECT_EQ(TakeSounds(), std::vector<std::string>{"se_control_fail"});
    EXPECT_TRUE(race->boostEffects.empty());
    EXPECT_EQ(driver->remainBoostingTime, 0.0f);
    boost->StartBoostGauge(1.0f, 10.0f);
    EXPECT_EQ(race->history.boostAppearanceCount, 2) << "a new gauge after the miss";
}

}  // namespace
}  // namespace controls_test
